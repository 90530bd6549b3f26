// The chart itself: the bevelled frame around the plot, the series and reference lines, the
// axes' settings, the default view and the redraw. Its axes' ticks, the legend's place, the
// exports and the readout stand in files of their own beside this one.

#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace fermisim {

using chartparts::ApplyAxis;
using chartparts::BorderWidth;
using chartparts::ChartFont;
using chartparts::FittedRange;
using chartparts::Showable;
using chartparts::StyleAxis;

namespace {

// Width of the sunken frame's line, and also the inner margin, so the plot starts just inside the
// bevel rather than over it.
constexpr int BevelWidth = 3;         // px, lowered
constexpr int PenWidth = 2;           // px
constexpr int ReferencePenWidth = 1;  // px
constexpr double MarkerSize = 7;      // px, the diameter of a measured point's ring
constexpr int FontPixelSize = 12;

} // namespace

namespace chartparts {

// Every text of the chart uses this font: the axes, the legend, the readout and, in bold, the
// title. It is sized in pixels, so it does not follow the screen's dots per inch.
QFont ChartFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐ明朝"));
    font.setPixelSize(FontPixelSize);
    return font;
}

} // namespace chartparts

ChartSeries::ChartSeries(QString name, SeriesLook look, QCPGraph* graph)
    : name_(std::move(name)), look_(std::move(look)), graph_(graph)
{
}

int ChartSeries::AddPoint(double x, double y)
{
    // Any call marks the series changed, so the next HandToGraph rebuilds the graph's data even
    // when the new point cannot be shown.
    changed_ = true;
    // Points arriving in non-decreasing x, as a sweep produces them, are appended without a
    // search. An equal x also appends, which matches the insertion rule below.
    if (points_.empty() || x >= points_.back().x) {
        points_.push_back({x, y});
        return static_cast<int>(points_.size()) - 1;
    }
    // upper_bound gives the first point whose x exceeds the new one, so the point goes after its
    // equals: for xs 1, 2, 2, 5 and a new x of 2, it lands at index 3.
    const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                     [](double value, const ChartPoint& point) { return value < point.x; });
    const auto index = at - points_.begin();
    points_.insert(at, {x, y});
    return static_cast<int>(index);
}

// The graph keeps its old data until the next HandToGraph, which then hands it an empty set.
void ChartSeries::Clear()
{
    changed_ = true;
    points_.clear();
}

// Which values count as showable depends on the scales. After an axis change the caller passes
// force, so unchanged points are judged again.
void ChartSeries::HandToGraph(AxisScale xScale, AxisScale yScale, bool force)
{
    if (!changed_ && !force)
        return;
    constexpr double Gap = std::numeric_limits<double>::quiet_NaN();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Starts inverted (low +∞, high −∞): with no showable value, low stays above high, and Replot
    // and ResetView read that as empty.
    extent_ = {Infinity, -Infinity, Infinity, -Infinity};
    QVector<QCPGraphData> data;
    data.reserve(Count());
    for (const ChartPoint& point : points_) {
        // x and y are judged separately. On a logarithmic y axis, the point (3, −1) still widens
        // the x extent but not the y extent, and it is drawn as a gap.
        const bool xShown = Showable(point.x, xScale);
        const bool yShown = Showable(point.y, yScale);
        if (xShown) {
            extent_.xLow = std::min(extent_.xLow, point.x);
            extent_.xHigh = std::max(extent_.xHigh, point.x);
        }
        if (yShown) {
            extent_.yLow = std::min(extent_.yLow, point.y);
            extent_.yHigh = std::max(extent_.yHigh, point.y);
        }
        // A value the axis cannot show becomes NaN: a gap in the line, nothing else hidden.
        data.append(QCPGraphData(point.x, xShown && yShown ? point.y : Gap));
    }
    // The second argument tells QCustomPlot that the keys are already sorted, which AddPoint's
    // ordering provides, so it does not sort them again.
    graph_->data()->set(data, true);
    changed_ = false;
}

const ShownExtent& ChartSeries::Extent() const
{
    return extent_;
}

int ChartSeries::Count() const
{
    return static_cast<int>(points_.size());
}

const std::vector<ChartPoint>& ChartSeries::Points() const
{
    return points_;
}

const QString& ChartSeries::Name() const
{
    return name_;
}

const SeriesLook& ChartSeries::Look() const
{
    return look_;
}

QCPGraph* ChartSeries::Graph() const
{
    return graph_;
}

Chart::Chart(QWidget* parent)
    : QWidget(parent), plot_(nullptr), readout_(nullptr), marker_(nullptr), menu_(new QMenu(this))
{
    // Two layers: the outer layout leaves BorderWidth around the bevelled frame, and the inner one
    // keeps the plot BevelWidth inside it.
    auto* border = new QVBoxLayout(this);
    border->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(BevelWidth);
    border->addWidget(bevel);
    auto* inside = new QVBoxLayout(bevel);
    inside->setContentsMargins(BevelWidth, BevelWidth, BevelWidth, BevelWidth);
    plot_ = new QCustomPlot(bevel);
    // The plot's background brush covers all of it, so what lies behind is never painted.
    plot_->setAttribute(Qt::WA_OpaquePaintEvent);
    inside->addWidget(plot_);

    // A transparent axis rect lets the gradient that SetGradient puts on the whole plot show
    // behind the curves.
    plot_->axisRect()->setBackground(Qt::NoBrush);
    plot_->setInteractions(QCP::iRangeZoom | QCP::iRangeDrag);
    // 2 px curves of thousands of points: segments without computed joins cost a fraction
    // of a stroked polyline and look the same at this width.
    plot_->setPlottingHint(QCP::phFastPolylines, true);
    StyleAxis(plot_->xAxis);
    StyleAxis(plot_->yAxis);
    // Gives both axes their tickers, labels and a starting range before any series exists. The
    // menu's actions are still null here, so the setters leave the ticks alone.
    SetBottomAxis(bottomAxis_);
    SetLeftAxis(leftAxis_);

    plot_->legend->setFont(ChartFont());
    plot_->legend->setTextColor(Qt::black);
    plot_->legend->setBrush(QColor(255, 255, 255, 210));
    plot_->legend->setBorderPen(QPen(Qt::gray));
    plot_->legend->setVisible(false);
    plot_->legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
    // Placed once the axes have their size for the picture being drawn.
    connect(plot_, &QCustomPlot::afterLayout, this, &Chart::ArrangeLegend);

    // A child of the plot, so it is placed in plot pixels. It ignores the mouse, so hovering over
    // the label still reaches the plot for the readout and for dragging.
    readout_ = new QLabel(plot_);
    readout_->setFont(ChartFont());
    readout_->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 220); padding: 1px 3px;"));
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->hide();
    marker_ = chartparts::NewPointMarker(plot_);
    marker_->hide();
    plot_->setMouseTracking(true);
    plot_->installEventFilter(this);
    // With tracking on, moves arrive without a button held, and each one picks the nearest point
    // anew.
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) { ShowReadout(event->position()); });
    // Zoom and drag move the point read: its marker and label go with it at once.
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis})
        connect(axis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] { PlaceReadout(); });

    // The default chooser is a save dialog; SetFileChooser replaces it.
    fileChooser_ = [this](const QString& caption, const QString& proposedPath, const QString& filter) {
        return chartparts::AskWithSaveDialog(this, caption, proposedPath, filter);
    };
    BuildMenu();
    plot_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { menu_->popup(plot_->mapToGlobal(position)); });
}

Chart::~Chart() = default;

// The first call inserts a new top row into the plot's layout for the title. Later calls only
// change the text, so the row is never added twice.
void Chart::SetTitle(const QString& text)
{
    if (!title_) {
        plot_->plotLayout()->insertRow(0);
        QFont font = ChartFont();
        font.setBold(true);
        title_ = new QCPTextElement(plot_, text, font);
        title_->setTextColor(Qt::black);
        plot_->plotLayout()->addElement(0, 0, title_);
    }
    title_->setText(text);
}

QString Chart::Title() const
{
    return title_ ? title_->text() : QString();
}

// Flags the scales as changed, so the next Replot hands every line to its graph again. The menu's
// logarithmic tick follows the new scale once the menu exists.
void Chart::SetBottomAxis(const AxisSettings& settings)
{
    bottomAxis_ = settings;
    scalesChanged_ = true;
    ApplyAxis(plot_->xAxis, settings);
    if (logBottomAction_)
        logBottomAction_->setChecked(settings.scale == AxisScale::Logarithmic);
}

// As SetBottomAxis, for the left (y) axis.
void Chart::SetLeftAxis(const AxisSettings& settings)
{
    leftAxis_ = settings;
    scalesChanged_ = true;
    ApplyAxis(plot_->yAxis, settings);
    if (logLeftAction_)
        logLeftAction_->setChecked(settings.scale == AxisScale::Logarithmic);
}

// In object bounding mode, (0, 1) to (1, 0) runs from the plot's bottom-left corner to its
// top-right corner at any size. The brush is also kept in background_.
void Chart::SetGradient(const QColor& bottomLeft, const QColor& topRight)
{
    QLinearGradient gradient(0, 1, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, bottomLeft);
    gradient.setColorAt(1, topRight);
    background_ = QBrush(gradient);
    plot_->setBackground(background_);
}

// Stored, so that resizeEvent can recompute the pixel margins for each new size.
void Chart::SetMarginPercent(int percent)
{
    marginPercent_ = percent;
    ApplyMargins();
}

namespace {

// Builds the graph shared by series and reference lines; the plot owns it, and the ChartSeries
// only points to it. It is taken out of the legend at once, and Replot adds it back only when it
// has legend text and a showable point.
std::unique_ptr<ChartSeries> MakeSeries(QCustomPlot* plot, const QString& name, const QColor& colour,
                                        const SeriesLook& look)
{
    QCPGraph* graph = plot->addGraph();
    // The graph's name, which the legend shows, is the look's legend text; the series' own name
    // stays in ChartSeries.
    graph->setName(look.legend);
    // Dashed looks get the 1 px dashed pen, and all others the 2 px solid pen, in the given
    // colour.
    graph->setPen(look.dashed ? QPen(colour, ReferencePenWidth, Qt::DashLine) : QPen(colour, PenWidth));
    if (look.markers) {
        graph->setLineStyle(QCPGraph::lsNone);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, colour, MarkerSize));
    } else {
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    graph->removeFromLegend();
    return std::make_unique<ChartSeries>(name, look, graph);
}

} // namespace

// The new series has index SeriesCount() − 1. The returned reference stays valid as the vector
// grows, since each series sits behind its own unique_ptr.
ChartSeries& Chart::AddSeries(const QString& name, const QColor& colour, const SeriesLook& look)
{
    series_.push_back(MakeSeries(plot_, name, colour, look));
    return *series_.back();
}

// at() throws std::out_of_range for an index outside 0..SeriesCount() − 1; a negative index turns
// into a huge size_t and throws as well.
ChartSeries& Chart::Series(int index)
{
    return *series_.at(static_cast<std::size_t>(index));
}

const ChartSeries& Chart::Series(int index) const
{
    return *series_.at(static_cast<std::size_t>(index));
}

int Chart::SeriesCount() const
{
    return static_cast<int>(series_.size());
}

// The readout is hidden first, since it may describe a series about to go. Removal runs from the
// back down to index: 0 removes all, and an index at or above the count removes nothing.
void Chart::RemoveSeriesFrom(int index)
{
    HideReadout();
    while (static_cast<int>(series_.size()) > index) {
        plot_->removeGraph(series_.back()->Graph());
        series_.pop_back();
    }
}

// Kept in a vector of their own, so adding or removing reference lines never shifts the series'
// indices.
ChartSeries& Chart::AddReferenceLine(const QString& name, const QColor& colour, const SeriesLook& look)
{
    referenceLines_.push_back(MakeSeries(plot_, name, colour, look));
    return *referenceLines_.back();
}

int Chart::ReferenceLineCount() const
{
    return static_cast<int>(referenceLines_.size());
}

const ChartSeries& Chart::ReferenceLine(int index) const
{
    return *referenceLines_.at(static_cast<std::size_t>(index));
}

// As in RemoveSeriesFrom, the readout is hidden before the lines and their graphs go.
void Chart::RemoveReferenceLines()
{
    HideReadout();
    for (const auto& line : referenceLines_)
        plot_->removeGraph(line->Graph());
    referenceLines_.clear();
}

// Series first, then reference lines. The pointers stay valid until a line is removed.
std::vector<ChartSeries*> Chart::AllLines() const
{
    std::vector<ChartSeries*> lines;
    for (const auto& one : series_)
        lines.push_back(one.get());
    for (const auto& one : referenceLines_)
        lines.push_back(one.get());
    return lines;
}

void Chart::Replot()
{
    // The legend lists the lines in their order: results first, then reference lines.
    plot_->legend->clearItems();
    for (ChartSeries* one : AllLines()) {
        // After a change of scale, every line rebuilds its data; otherwise only the lines whose
        // points changed do.
        one->HandToGraph(bottomAxis_.scale, leftAxis_.scale, scalesChanged_);
        // Listed in the legend while it holds a point the axes can show.
        const ShownExtent& extent = one->Extent();
        // low ≤ high on both axes means at least one point had both a showable x and a showable y,
        // since HandToGraph leaves an empty extent inverted.
        if (!one->Look().legend.isEmpty() && extent.xLow <= extent.xHigh && extent.yLow <= extent.yHigh)
            one->Graph()->addToLegend();
    }
    // Cleared only after every line has taken the new scales.
    scalesChanged_ = false;
    // Listed is not yet placed: ArrangeLegend may still hide the legend when the chart is too
    // small.
    legendListed_ = legendWanted_ && plot_->legend->itemCount() > 0;
    plot_->legend->setVisible(legendListed_);
    // Every Replot returns to the default view, so any zoom or drag is dropped.
    ResetView();
    emit Replotted();
}

void Chart::ResetView()
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    ShownExtent all{Infinity, -Infinity, Infinity, -Infinity};
    // The union of all extents. An empty line keeps +∞/−∞ and changes nothing; with no showable
    // point at all, FittedRange falls back to 0..1 (linear) or 1..10 (logarithmic).
    for (const ChartSeries* one : AllLines()) {
        const ShownExtent& extent = one->Extent();
        all = {std::min(all.xLow, extent.xLow), std::max(all.xHigh, extent.xHigh), std::min(all.yLow, extent.yLow),
               std::max(all.yHigh, extent.yHigh)};
    }
    HideReadout();
    plot_->xAxis->setRange(FittedRange(all.xLow, all.xHigh, bottomAxis_));
    // On a logarithmic y axis with data from 1e-300 to 1e5 and 30 default decades, the range
    // becomes max(1e-300, 1e5 / 1e30) = 1e-25 up to 1e5.
    plot_->yAxis->setRange(FittedRange(all.yLow, all.yHigh, leftAxis_));
    Redraw();
}

void Chart::Redraw()
{
    // The chart pages not in front are drawn when they come to the front.
    if (!isVisible()) {
        redrawPending_ = true;
        return;
    }
    redrawPending_ = false;
    // The picture is drawn now; the widget shows it when the event loop next paints.
    plot_->replot(QCustomPlot::rpQueuedRefresh);
}

void Chart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (redrawPending_)
        Redraw();
}

QCustomPlot* Chart::Plot() const
{
    return plot_;
}

QMenu* Chart::ContextMenu() const
{
    return menu_;
}

// The margins are a share of the size, so each resize must recompute them.
void Chart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyMargins();
}

// Integer division rounds down: 5 % of a 630 px width gives 31 px on the left and on the right.
void Chart::ApplyMargins()
{
    const int horizontal = width() * marginPercent_ / 100;
    const int vertical = height() * marginPercent_ / 100;
    plot_->plotLayout()->setMargins(QMargins(horizontal, vertical, horizontal, vertical));
}

} // namespace fermisim
