/*
 * Draws line series in a QCustomPlot held inside a border and a sunken bevel. Each ChartSeries
 * keeps its points sorted by x beside the QCPGraph that shows them. Callers add series and points,
 * then Replot copies the points into the graphs and ResetView fits both axes to the values their
 * scale can show. Axis settings pick a linear or logarithmic ticker whose labels FormatAxisLabel
 * writes. Moving the mouse shows the point under the cursor in a readout label. The context menu
 * saves PNG or PDF or resets the view, and the plot margins follow the widget size as a
 * percentage.
 */
#include "platform/qt/Chart.h"

#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace fermisim {

namespace {

constexpr int BorderWidth = 3;  // px, outside the bevel
constexpr int BevelWidth = 3;   // px, lowered
constexpr int PenWidth = 2;     // px
constexpr int FontPixelSize = 12;
// Below this ratio of upper to lower bound a logarithmic axis holds fewer than two
// decades, too few for labels at the powers of ten alone.
constexpr double NarrowLogRatio = 100;

// Every text of the chart uses this font at a fixed pixel size, so labels do not scale with the
// screen's point size.
QFont ChartFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐ明朝"));
    font.setPixelSize(FontPixelSize);
    return font;
}

// Tick labels in one of the chart's number formats; Default keeps the library's own.
template <class Ticker>
class FormattedTicker : public Ticker {
public:
    explicit FormattedTicker(AxisLabelFormat labelFormat) : format(labelFormat) {}

protected:
    // Only the label text changes; tick positions still come from the Ticker base.
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override
    {
        if (format == AxisLabelFormat::Default)
            return Ticker::getTickLabel(tick, locale, formatChar, precision);
        return FormatAxisLabel(tick, format);
    }

private:
    AxisLabelFormat format;
};

// Logarithmic ticks at powers of ten, every decade or every few decades, with sub ticks
// at 2..9 times a power or at the decades skipped. A view of less than two decades gets
// evenly spaced ticks instead, or it would show one label or none. Powers below the
// smallest subnormal double are left out, so a view reaching down there keeps its labels.
class LogTicker : public FormattedTicker<QCPAxisTicker> {
public:
    using FormattedTicker::FormattedTicker;

protected:
    // Example: 1e10..1e20 spans ten decades; with tickCount() 5, cleanMantissa(2) gives decadeStep
    // 2 and ticks 1e10, 1e12, ..., 1e20.
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override
    {
        // Reset first, so an early return leaves createSubTickVector on the evenly spaced path.
        decadeStep = 0;
        // A zero, negative or NaN bound, or an empty range, yields no ticks rather than a
        // logarithm of a non-positive value.
        if (!(range.lower > 0) || !(range.upper > range.lower))
            return {};
        if (range.upper / range.lower < NarrowLogRatio)
            return QCPAxisTicker::createTickVector(tickStep, range);
        const double decades = std::log10(range.upper / range.lower);
        // At least one decade per step, even when the view spans fewer decades than tickCount().
        decadeStep = std::max(1, static_cast<int>(cleanMantissa(decades / tickCount())));
        QVector<double> ticks;
        // Rounds down to a multiple of decadeStep, so the first tick is at or below the lower
        // bound: lower 3e9 with step 2 gives exponent 8. Floor also makes -2.5 become -3, not -2.
        const int first = static_cast<int>(std::floor(std::log10(range.lower) / decadeStep)) * decadeStep;
        for (int exponent = first;; exponent += decadeStep) {
            const double tick = std::pow(10.0, exponent);
            // The powers past the largest double end the loop instead of appending infinity.
            if (std::isinf(tick))
                break;
            // Exponents low enough for pow to give 0 are skipped; later exponents still yield
            // positive ticks.
            if (tick == 0)
                continue;
            ticks.append(tick);
            // The first tick at or past the upper bound is kept, so the whole view lies between
            // ticks.
            if (tick >= range.upper)
                break;
        }
        return ticks;
    }

    // Called after createTickVector for the same range.
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override
    {
        // Sub ticks use decadeStep as left by the createTickVector call for the same range.
        if (decadeStep == 0)
            return QCPAxisTicker::createSubTickVector(subTickCount, ticks);
        QVector<double> subTicks;
        for (qsizetype i = 0; i + 1 < ticks.size(); ++i) {
            // One decade per tick: sub ticks at 2..9 times each tick, e.g. 2e10..9e10 after 1e10.
            if (decadeStep == 1) {
                for (int factor = 2; factor <= 9; ++factor)
                    subTicks.append(ticks[i] * factor);
            } else {
                // Several decades per tick: one sub tick at each skipped power, e.g. 1e11 between
                // 1e10 and 1e12.
                for (int decade = 1; decade < decadeStep; ++decade)
                    subTicks.append(ticks[i] * std::pow(10.0, decade));
            }
        }
        return subTicks;
    }

private:
    int decadeStep = 0;  // 0: evenly spaced ticks
};

// A logarithmic axis cannot place zero or a negative value; no axis can place NaN or infinity.
bool Showable(double value, AxisScale scale)
{
    return std::isfinite(value) && (scale == AxisScale::Linear || value > 0);
}

QCPRange EmptyRange(AxisScale scale)
{
    return scale == AxisScale::Linear ? QCPRange(0, 1) : QCPRange(1, 10);
}

// The default range of one axis over the values it can show.
QCPRange FittedRange(double lowest, double highest, const AxisSettings& settings)
{
    // Happens when no point was showable: lowest stays +infinity and highest -infinity.
    if (lowest > highest)
        return EmptyRange(settings.scale);
    if (settings.scale == AxisScale::Linear) {
        if (lowest == highest) {
            // A single value gets a tenth of its size on each side: 50 gives 45..55, -20 gives
            // -22..-18, and 0 gives -1..1.
            const double half = lowest == 0 ? 1 : std::abs(lowest) / 10;
            return QCPRange(lowest - half, highest + half);
        }
        return QCPRange(lowest, highest);
    }
    if (lowest == highest)
        return QCPRange(lowest / 10, highest * 10);
    // The view reaches at most defaultDecades below the highest value: highest 1e18, six decades
    // and lowest 1e3 give 1e12..1e18.
    return QCPRange(std::max(lowest, highest / std::pow(10.0, settings.defaultDecades)), highest);
}

void ApplyAxis(QCPAxis* axis, const AxisSettings& settings)
{
    axis->setLabel(settings.title);
    axis->setRangeReversed(settings.inverted);
    if (settings.scale == AxisScale::Logarithmic) {
        axis->setScaleType(QCPAxis::stLogarithmic);
        axis->setTicker(QSharedPointer<LogTicker>::create(settings.labels));
    } else {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(QSharedPointer<FormattedTicker<QCPAxisTicker>>::create(settings.labels));
    }
    // The library draws any label holding an 'e' as a power of ten unless told not to.
    axis->setNumberFormat(settings.labels == AxisLabelFormat::Default ? QStringLiteral("gbd") : QStringLiteral("g"));
    // Starts from the empty range until ResetView fits the data.
    axis->setRange(EmptyRange(settings.scale));
}

void StyleAxis(QCPAxis* axis)
{
    const QFont font = ChartFont();
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
    axis->setLabelColor(Qt::black);
    axis->setTickLabelColor(Qt::black);
}

} // namespace

QString FormatAxisLabel(double value, AxisLabelFormat format)
{
    if (format == AxisLabelFormat::Default || !std::isfinite(value))
        return QString::number(value, 'g');
    // Mantissa with one integer digit and at most three decimals, exponent without '+' or
    // leading zeros. The mantissa's single integer digit leaves nothing to group, so both
    // scientific formats read the same.
    char buffer[32];
    // The exponent from %e is at least two digits with a sign, e.g. 1500 prints as 1.500e+03.
    std::snprintf(buffer, sizeof buffer, "%.3e", value);
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    // atoi reads the sign and drops leading zeros: "+03" gives 3, "-05" gives -5, so 1500 ends as
    // 1.5e3.
    const int exponent = std::atoi(buffer + e + 1);
    return mantissa + QLatin1Char('e') + QString::number(exponent);
}

ChartSeries::ChartSeries(QString seriesName, QCPGraph* seriesGraph) : name(std::move(seriesName)), graph(seriesGraph) {}

// Keeps points sorted by x. A point with an x equal to existing ones goes after them, because
// upper_bound skips equal keys. Example: x 1, 3, 5, then 3 is inserted at index 2. The returned
// value is the point's index.
int ChartSeries::AddXY(double x, double y)
{
    if (points.empty() || x >= points.back().x) {
        points.push_back({x, y});
        return static_cast<int>(points.size()) - 1;
    }
    const auto at = std::upper_bound(points.begin(), points.end(), x,
                                     [](double value, const ChartPoint& point) { return value < point.x; });
    const auto index = at - points.begin();
    points.insert(at, {x, y});
    return static_cast<int>(index);
}

void ChartSeries::Clear()
{
    points.clear();
}

int ChartSeries::Count() const
{
    return static_cast<int>(points.size());
}

const std::vector<ChartPoint>& ChartSeries::Points() const
{
    return points;
}

const QString& ChartSeries::Name() const
{
    return name;
}

QCPGraph* ChartSeries::Graph() const
{
    return graph;
}

Chart::Chart(QWidget* parent)
    : QWidget(parent), plot(nullptr), readout(nullptr), menu(new QMenu(this))
{
    // The outer layout's margins are the border around the bevel; the inner layout's margins keep
    // the plot off the bevel.
    auto* border = new QVBoxLayout(this);
    border->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(BevelWidth);
    border->addWidget(bevel);
    auto* inside = new QVBoxLayout(bevel);
    inside->setContentsMargins(BevelWidth, BevelWidth, BevelWidth, BevelWidth);
    plot = new QCustomPlot(bevel);
    inside->addWidget(plot);

    plot->axisRect()->setBackground(Qt::NoBrush);
    plot->legend->setVisible(false);
    plot->setInteractions(QCP::iRangeZoom | QCP::iRangeDrag);
    StyleAxis(plot->xAxis);
    StyleAxis(plot->yAxis);
    // Applies the default axis settings held in the members, so each axis has a ticker and a range
    // before any data arrives.
    SetBottomAxis(bottomAxis);
    SetLeftAxis(leftAxis);

    readout = new QLabel(plot);
    readout->setFont(ChartFont());
    readout->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 200); padding: 1px 3px;"));
    readout->hide();
    plot->setMouseTracking(true);
    // The filter catches the plot's Leave event, which hides the readout.
    plot->installEventFilter(this);
    connect(plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) { ShowReadout(event->position()); });

    menu->addAction(QStringLiteral("PNG で保存…"), this, [this] {
        SaveAs(QStringLiteral("PNG で保存"), QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("png"), false);
    });
    menu->addAction(QStringLiteral("PDF で保存…"), this, [this] {
        SaveAs(QStringLiteral("PDF で保存"), QStringLiteral("PDF 文書 (*.pdf)"), QStringLiteral("pdf"), true);
    });
    // Resetting refits the ranges to the data after zooming or dragging.
    menu->addAction(QStringLiteral("表示を元に戻す"), this, &Chart::ResetView);
    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { menu->popup(plot->mapToGlobal(position)); });
}

Chart::~Chart() = default;

void Chart::SetTitle(const QString& text)
{
    // The title row is inserted only once; later calls only change its text.
    if (!title) {
        plot->plotLayout()->insertRow(0);
        QFont font = ChartFont();
        font.setBold(true);
        title = new QCPTextElement(plot, text, font);
        title->setTextColor(Qt::black);
        plot->plotLayout()->addElement(0, 0, title);
    }
    title->setText(text);
}

void Chart::SetBottomAxis(const AxisSettings& settings)
{
    bottomAxis = settings;
    ApplyAxis(plot->xAxis, settings);
}

void Chart::SetLeftAxis(const AxisSettings& settings)
{
    leftAxis = settings;
    ApplyAxis(plot->yAxis, settings);
}

void Chart::SetGradient(const QColor& bottomLeft, const QColor& topRight)
{
    // In object bounding mode the line runs from (0,1) to (1,0) of the plot's area, bottom-left to
    // top-right.
    QLinearGradient gradient(0, 1, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, bottomLeft);
    gradient.setColorAt(1, topRight);
    plot->setBackground(QBrush(gradient));
}

void Chart::SetMarginPercent(int percent)
{
    marginPercent = percent;
    ApplyMargins();
}

ChartSeries& Chart::AddSeries(const QString& name, const QColor& colour)
{
    QCPGraph* graph = plot->addGraph();
    graph->setName(name);
    graph->setPen(QPen(colour, PenWidth));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    graph->removeFromLegend();
    // Each series lives in its own heap object, so a returned reference stays valid when later
    // series are added.
    series.push_back(std::make_unique<ChartSeries>(name, graph));
    return *series.back();
}

ChartSeries& Chart::Series(int index)
{
    // at throws for a bad index; a negative one turns into a huge size and throws too.
    return *series.at(static_cast<std::size_t>(index));
}

const ChartSeries& Chart::Series(int index) const
{
    return *series.at(static_cast<std::size_t>(index));
}

int Chart::SeriesCount() const
{
    return static_cast<int>(series.size());
}

void Chart::Replot()
{
    constexpr double Gap = std::numeric_limits<double>::quiet_NaN();
    for (const auto& one : series) {
        QVector<QCPGraphData> graphData;
        graphData.reserve(one->Count());
        // A value the axis cannot show becomes NaN: a gap in the line, nothing else hidden.
        for (const ChartPoint& point : one->Points()) {
            const bool shown = Showable(point.x, bottomAxis.scale) && Showable(point.y, leftAxis.scale);
            graphData.append(QCPGraphData(point.x, shown ? point.y : Gap));
        }
        // Passed as already sorted, which AddXY guarantees by keeping points in x order.
        one->Graph()->data()->set(graphData, true);
    }
    // Each replot refits the view, so any zoom or drag is lost.
    ResetView();
}

void Chart::ResetView()
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Bounds start inverted; with no showable point FittedRange sees lowest above highest.
    double xLow = Infinity, xHigh = -Infinity, yLow = Infinity, yHigh = -Infinity;
    for (const auto& one : series) {
        for (const ChartPoint& point : one->Points()) {
            if (Showable(point.x, bottomAxis.scale)) {
                xLow = std::min(xLow, point.x);
                xHigh = std::max(xHigh, point.x);
            }
            if (Showable(point.y, leftAxis.scale)) {
                yLow = std::min(yLow, point.y);
                yHigh = std::max(yHigh, point.y);
            }
        }
    }
    // The readout's point may be off the new view, so it is hidden.
    HideReadout();
    plot->xAxis->setRange(FittedRange(xLow, xHigh, bottomAxis));
    plot->yAxis->setRange(FittedRange(yLow, yHigh, leftAxis));
    plot->replot();
}

bool Chart::SavePng(const QString& path)
{
    return plot->savePng(path);
}

bool Chart::SavePdf(const QString& path)
{
    return plot->savePdf(path);
}

QString Chart::ReadoutText() const
{
    // An empty text while the readout is hidden, so callers see no stale value.
    return readout->isHidden() ? QString() : readout->text();
}

QCustomPlot* Chart::Plot() const
{
    return plot;
}

QMenu* Chart::ContextMenu() const
{
    return menu;
}

bool Chart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot && event->type() == QEvent::Leave)
        HideReadout();
    // Events still go on to the plot; the filter never consumes them.
    return QWidget::eventFilter(watched, event);
}

void Chart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Margins are a share of the size, so each resize must recompute them.
    ApplyMargins();
}

void Chart::ShowReadout(const QPointF& position)
{
    int index = -1;
    // The library fills index with the data index of the point nearest the cursor on the graph
    // found.
    const QCPGraph* graph = plot->plottableAt<QCPGraph>(position, false, &index);
    const auto owner = std::find_if(series.begin(), series.end(),
                                    [graph](const auto& one) { return one->Graph() == graph; });
    // The graph must belong to a series here and the index must fit its points, since the points
    // read below come from the series, not the graph.
    if (!graph || owner == series.end() || index < 0 || index >= (*owner)->Count()) {
        HideReadout();
        return;
    }
    const ChartPoint& point = (*owner)->Points()[static_cast<std::size_t>(index)];
    readout->setText(QStringLiteral("x = %1   y = %2")
                         .arg(QString::number(point.x, 'g', 6), QString::number(point.y, 'g', 6)));
    readout->adjustSize();
    const QRect area = plot->axisRect()->rect();
    // Places the readout in the bottom-right corner of the axis area, 4 px inside.
    readout->move(area.right() - readout->width() - 4, area.bottom() - readout->height() - 4);
    readout->show();
}

void Chart::HideReadout()
{
    readout->hide();
}

void Chart::SaveAs(const QString& caption, const QString& filter, const QString& suffix, bool pdf)
{
    QFileDialog dialog(this, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // A cancelled dialog, or one with no file chosen, saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (pdf)
        SavePdf(path);
    else
        SavePng(path);
}

void Chart::ApplyMargins()
{
    // Example: width 400 at 5 percent gives 20 px left and right.
    const int horizontal = width() * marginPercent / 100;
    const int vertical = height() * marginPercent / 100;
    plot->plotLayout()->setMargins(QMargins(horizontal, vertical, horizontal, vertical));
}

} // namespace fermisim
