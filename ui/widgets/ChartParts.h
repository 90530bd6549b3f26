#pragma once
// What the files of the chart share among themselves, for ui/widgets alone: the chart's
// font and border, which values an axis can show, how an axis is set up and fitted, the
// readout's marker ring and the export's default file chooser.

#include "ui/widgets/Chart.h"

#include <QFont>
#include <QString>

class QCPAxis;
class QCPRange;
class QWidget;

namespace fermisim::chartparts {

inline constexpr int BorderWidth = 3;  // px, outside the bevel

// The chart's text: titles, tick labels, the legend and the readout.
QFont ChartFont();

// Whether an axis of this scale can show the value: finite, and above zero on a
// logarithmic axis.
bool Showable(double value, AxisScale scale);

// The default range of one axis over the values it can show.
QCPRange FittedRange(double lowest, double highest, const AxisSettings& settings);

// Title, direction, scale, ticker and number format of the axis from the settings, with the
// range of an axis without values.
void ApplyAxis(QCPAxis* axis, const AxisSettings& settings);

// The chart's font and black text for the axis' title and tick labels.
void StyleAxis(QCPAxis* axis);

// A ring around the point the readout describes, hidden from the mouse.
QWidget* NewPointMarker(QWidget* parent);

// The file chooser a chart starts with: Qt's save dialog over the parent.
QString AskWithSaveDialog(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter);

} // namespace fermisim::chartparts
