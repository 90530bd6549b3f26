#pragma once
// A line chart over QCustomPlot: series addressed by index, each keeping its own points
// sorted by ascending x, thin dashed reference lines beside them, two axes (bottom x, left
// y) that may be logarithmic or inverted, a gradient background inside a lowered bevel, a
// legend placed out of the curves' way, mouse zoom and drag, a readout of the nearest
// point, and a context menu to export the picture (on a white background for printing if
// asked), return to the default view, switch either axis between linear and logarithmic
// scale, or show a copy of the chart in a window of its own.

#include <QBrush>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCPGraph;
class QCPTextElement;
class QCustomPlot;
class QLabel;
class QMenu;

namespace fermisim {

enum class AxisScale { Linear, Logarithmic };

enum class AxisLabelFormat {
    Default,           // plain decimals, '.' as decimal mark
    Scientific,        // "0.###e-###": 1e16, 2.5e-7, 1.234e3
    GroupedScientific  // "#,##0.###e-###": as Scientific, the mantissa with digit grouping
};

// Text of one tick label in the given format, the same under every process locale.
QString FormatAxisLabel(double value, AxisLabelFormat format);

struct AxisSettings {
    QString title{};
    AxisScale scale = AxisScale::Linear;
    bool inverted = false;  // largest value on the left (x) or at the bottom (y)
    AxisLabelFormat labels = AxisLabelFormat::Default;
    // Logarithmic axis: the default view reaches at most this many decades below the
    // largest value, so that values near the smallest double do not squeeze the rest.
    int defaultDecades = 30;
    // The readout: the quantity on the bottom axis and its unit ("T", "K"); with the
    // Default label format, values are shown with this many decimals.
    QString symbol = QStringLiteral("x");
    QString unit{};
    int readoutDecimals = 3;
};

// The readout's text for one value of an axis: the tick labels' format, or for Default
// labels the given decimals.
QString FormatReadoutValue(double value, const AxisSettings& axis);

struct ChartPoint {
    double x;
    double y;
};

// How a series is named and drawn.
struct SeriesLook {
    QString legend{};  // its short line in the legend; empty: not listed
    // The full description in the readout and the legend entry's tooltip (e.g. the
    // parameters of a result); empty: the legend line.
    QString detail{};
    QString symbol = QStringLiteral("y");  // the quantity of its y values in the readout
    QString unit{};    // their unit
    bool dashed = false;  // a thin dashed reference line instead of a 2 px solid line
    bool markers = false;  // each point a marker, not joined by lines (measured points)
};

// The smallest and largest x and y of a series' points that the axes can show; low > high
// when there is none.
struct ShownExtent {
    double xLow;
    double xHigh;
    double yLow;
    double yHigh;
};

class ChartSeries {
public:
    ChartSeries(QString name, SeriesLook look, QCPGraph* graph);

    // Inserts the point after every point whose x is not greater, so a non-decreasing x
    // is an append at the end. Returns the index the point was placed at.
    int AddPoint(double x, double y);
    void Clear();
    int Count() const;
    const std::vector<ChartPoint>& Points() const;
    const QString& Name() const;
    const SeriesLook& Look() const;
    QCPGraph* Graph() const;

    // Hands the points to the graph when they changed since the last time (or when force
    // is set, as after a change of the axes' scales): a value an axis of the given scales
    // cannot show becomes a gap.
    void HandToGraph(AxisScale xScale, AxisScale yScale, bool force);
    // Of the points last handed to the graph.
    const ShownExtent& Extent() const;

private:
    QString name_;
    SeriesLook look_;
    QCPGraph* graph_;
    std::vector<ChartPoint> points_;
    bool changed_ = true;
    ShownExtent extent_{};
};

class Chart : public QWidget {
    Q_OBJECT

public:
    // Asks for the path of an export; an empty result cancels it.
    using FileChooser = std::function<QString(const QString& caption, const QString& proposedPath, const QString& filter)>;
    // Tells the user that an export failed; the text names the file and the cause.
    using FailureReport = std::function<void(const QString& text)>;

    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    void SetTitle(const QString& title);
    QString Title() const;
    void SetBottomAxis(const AxisSettings& settings);
    void SetLeftAxis(const AxisSettings& settings);
    // Background gradient from the bottom-left corner to the top-right corner.
    void SetGradient(const QColor& bottomLeft, const QColor& topRight);
    // Exports on a plain white background instead of the gradient, for printing. Off at
    // the start; the menu's tick shows it.
    void SetWhiteExportBackground(bool white);
    bool WhiteExportBackground() const;
    // Switches one axis between linear and logarithmic scale and redraws in the default
    // view; the rest of the axis' settings stay. The menu's ticks show the scales in force.
    void SetBottomScale(AxisScale scale);
    void SetLeftScale(AxisScale scale);
    AxisScale BottomScale() const;
    AxisScale LeftScale() const;
    // Space around the plot, in per cent of the chart's width (left, right) and height
    // (top, bottom).
    void SetMarginPercent(int percent);

    ChartSeries& AddSeries(const QString& name, const QColor& colour, const SeriesLook& look = {});
    ChartSeries& Series(int index);
    const ChartSeries& Series(int index) const;
    int SeriesCount() const;
    // Removes the series from this index on, with their graphs.
    void RemoveSeriesFrom(int index);

    // Reference lines: drawn, listed in the legend and read out like series, kept apart
    // from the indexed series.
    ChartSeries& AddReferenceLine(const QString& name, const QColor& colour, const SeriesLook& look);
    int ReferenceLineCount() const;
    const ChartSeries& ReferenceLine(int index) const;
    void RemoveReferenceLines();

    // Whether the legend is wanted at all; it shows when wanted and a listed series holds
    // a point. On by default.
    void SetLegendWanted(bool wanted);
    // Where the legend stands: inside the axes in a corner free of curves and labels, or in
    // a row of its own below the axes when no corner is free or it does not fit there;
    // hidden when nothing is listed or the chart is too small to show it whole below.
    enum class LegendPlace { Hidden, Inside, Below };
    LegendPlace LegendPlacement() const;

    // Hands every series' points to the plot in one go, returns to the default view and
    // redraws. Callers add all their points first and replot once.
    void Replot();
    // The default view: x fits the data; y fits the data, a logarithmic y axis reaching
    // down at most AxisSettings::defaultDecades below its largest value.
    void ResetView();

    // The picture as seen (title, curves, legend, the labels standing in the chart): a PNG
    // at three times the size on the screen, or a PDF page of that size in points. Returns
    // an empty text on success, else the cause.
    QString ExportPng(const QString& path);
    QString ExportPdf(const QString& path);
    // The first part of the file name an export proposes, e.g. the sample name; the
    // chart's title follows it.
    void SetExportName(const QString& name);
    QString ProposedFileName(const QString& suffix) const;
    void SetFileChooser(FileChooser chooser);
    // Asks the file chooser for a path; empty when cancelled.
    QString ChooseFile(const QString& caption, const QString& proposedPath, const QString& filter) const;
    void SetFailureReport(FailureReport report);
    // Asks for a path with the file chooser, exports, and reports a failure. pdf: a PDF,
    // else a PNG.
    void ExportAs(bool pdf);

    // Readout of the point nearest to a position over the plot (pixels of Plot()), among
    // every series and reference line, by screen distance: shows its name and both values
    // with their units beside the point. Outside the axes it hides the readout.
    void ShowReadout(const QPointF& position);
    // Text of the readout; empty when it is hidden.
    QString ReadoutText() const;
    QRect ReadoutGeometry() const;
    // The ring around the point read out, centred on its pixel; it follows zoom and drag.
    QRect ReadoutMarkerGeometry() const;

    QCustomPlot* Plot() const;
    QMenu* ContextMenu() const;

    // A copy of the chart in a resizable window of its own that can fill the screen: it
    // follows every later drawing and clearing of this chart, and closes with it. A second
    // call brings the open copy to the front. Returns the window.
    QWidget* OpenCopyWindow();
    // Text of the title, the axes, the legend and the readout at this multiple of its size
    // (1 at the start), for a chart shown larger than its designed size.
    void SetTextScale(double scale);
    // Takes everything drawn in the source: title, axes, background, series and reference
    // lines with their points, looks and colours; withScales also takes the source's
    // scales, else the axes keep their own. Then replots.
    void CopyFrom(const Chart& source, bool withScales);

signals:
    // After every Replot: the series, reference lines or axes may have changed.
    void Replotted();
    // The menu's tick for white export backgrounds was changed by the user.
    void WhiteExportBackgroundChosen(bool white);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Redraws now when the chart is on the screen, else once it is shown.
    void Redraw();
    void HideReadout();
    // Lays the legend out for the picture being drawn, after the plot's layout and before
    // its drawing: in a corner or the middle of a side of the axes that no curve, reference
    // line or label standing in the chart crosses, in as many columns as the axes' height
    // asks for; where there is no such place, below the axes in as many columns as the
    // width holds, when it gets its whole size there and leaves the axes at least as tall
    // as itself; else not at all. The decision is made afresh for every picture from the
    // plot's size and view, so on the screen and in every export it is the same.
    void ArrangeLegend();
    // Lays out the plot again after the legend moved.
    void LayOut();
    // Places the readout's label and marker at the point read, for the current view.
    void PlaceReadout();
    // The legend entry's tooltip at a position over the plot, or "".
    QString LegendToolTip(const QPoint& position) const;
    void ApplyMargins();
    std::vector<ChartSeries*> AllLines() const;
    // Draws the labels standing in the chart over a picture of the plot.
    void PaintLabels(QPainter& painter) const;
    // The context menu's own items: exports, view, scales and the copy window.
    void BuildMenu();
    // The background of the picture being drawn: for an export or the screen.
    void UseExportBackground(bool exporting);

    QCustomPlot* plot_;
    QCPTextElement* title_ = nullptr;
    QLabel* readout_;
    QWidget* marker_;
    QMenu* menu_;
    QAction* whiteExportAction_ = nullptr;
    QAction* logBottomAction_ = nullptr;
    QAction* logLeftAction_ = nullptr;
    QBrush background_{Qt::white};
    bool whiteExport_ = false;
    QPointer<QWidget> copyWindow_;
    // The point the readout describes, kept so it follows zoom and drag.
    const ChartSeries* readSeries_ = nullptr;
    ChartPoint readPoint_{};
    bool legendWanted_ = true;
    // Wanted and naming a line: the legend shows wherever the chart's size leaves room for it.
    bool legendListed_ = false;
    LegendPlace legendPlace_ = LegendPlace::Hidden;
    std::vector<std::unique_ptr<ChartSeries>> series_;
    std::vector<std::unique_ptr<ChartSeries>> referenceLines_;
    AxisSettings bottomAxis_;
    AxisSettings leftAxis_;
    int marginPercent_ = 0;
    bool scalesChanged_ = true;  // every series must be handed to its graph again
    bool redrawPending_ = false;
    QString exportName_;
    FileChooser fileChooser_;
    FailureReport failureReport_;
};

} // namespace fermisim
