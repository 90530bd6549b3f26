#pragma once
// A line chart over QCustomPlot: series addressed by index, each keeping its own points
// sorted by ascending x, two axes (bottom x, left y) that may be logarithmic or inverted,
// a gradient background inside a lowered bevel, mouse zoom and drag, a context menu to
// save the picture or return to the default view, and a readout of the nearest point.

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QCPGraph;
class QCPTextElement;
class QCustomPlot;
class QLabel;
class QMenu;

namespace fermisim {

enum class AxisScale { Linear, Logarithmic };

enum class AxisLabelFormat {
    Default,           // the plot library's own numbers
    Scientific,        // "0.###e-###": 1e16, 2.5e-7, 1.234e3
    GroupedScientific  // "#,##0.###e-###": as Scientific, the mantissa with digit grouping
};

// Text of one tick label in the given format.
QString FormatAxisLabel(double value, AxisLabelFormat format);

struct AxisSettings {
    QString title{};
    AxisScale scale = AxisScale::Linear;
    bool inverted = false;  // largest value on the left (x) or at the bottom (y)
    AxisLabelFormat labels = AxisLabelFormat::Default;
    // Logarithmic axis: the default view reaches at most this many decades below the
    // largest value, so that values near the smallest double do not squeeze the rest.
    int defaultDecades = 30;
};

struct ChartPoint {
    double x;
    double y;
};

class ChartSeries {
public:
    ChartSeries(QString seriesName, QCPGraph* seriesGraph);

    // Inserts the point after every point whose x is not greater, so a non-decreasing x
    // is an append at the end. Returns the index the point was placed at.
    int AddXY(double x, double y);
    void Clear();
    int Count() const;
    const std::vector<ChartPoint>& Points() const;
    const QString& Name() const;
    QCPGraph* Graph() const;

private:
    QString name;
    QCPGraph* graph;
    std::vector<ChartPoint> points;
};

class Chart : public QWidget {
    Q_OBJECT

public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    void SetTitle(const QString& title);
    void SetBottomAxis(const AxisSettings& settings);
    void SetLeftAxis(const AxisSettings& settings);
    // Background gradient from the bottom-left corner to the top-right corner.
    void SetGradient(const QColor& bottomLeft, const QColor& topRight);
    // Space around the plot, in per cent of the chart's width (left, right) and height
    // (top, bottom).
    void SetMarginPercent(int percent);

    ChartSeries& AddSeries(const QString& name, const QColor& colour);
    ChartSeries& Series(int index);
    const ChartSeries& Series(int index) const;
    int SeriesCount() const;

    // Hands every series' points to the plot in one go, returns to the default view and
    // redraws. Callers add all their points first and replot once.
    void Replot();
    // The default view: x fits the data; y fits the data, a logarithmic y axis reaching
    // down at most AxisSettings::defaultDecades below its largest value.
    void ResetView();

    bool SavePng(const QString& path);
    bool SavePdf(const QString& path);

    // Text of the nearest-point readout; empty when the mouse is near no point.
    QString ReadoutText() const;

    QCustomPlot* Plot() const;
    QMenu* ContextMenu() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowReadout(const QPointF& position);
    void HideReadout();
    void SaveAs(const QString& caption, const QString& filter, const QString& suffix, bool pdf);
    void ApplyMargins();

    QCustomPlot* plot;
    QCPTextElement* title = nullptr;
    QLabel* readout;
    QMenu* menu;
    std::vector<std::unique_ptr<ChartSeries>> series;
    AxisSettings bottomAxis;
    AxisSettings leftAxis;
    int marginPercent = 0;
};

} // namespace fermisim
