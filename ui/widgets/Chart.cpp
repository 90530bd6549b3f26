#include "ui/widgets/Chart.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace fermisim {

namespace {

constexpr int BorderWidth = 3;  // px, outside the bevel
constexpr int BevelWidth = 3;   // px, lowered
constexpr int PenWidth = 2;     // px
constexpr int ReferencePenWidth = 1;  // px
constexpr double ExportScale = 3;     // a PNG holds three pixels for every pixel on the screen
// The readout first looks for points within this many pixels of the pointer along x.
constexpr double ReadoutReach = 32;
constexpr int ReadoutGap = 10;    // px between the point and the readout
constexpr int MarkerSize = 9;     // px, the ring around the point read out
// Points of one series tried when the legend looks for a free corner.
constexpr int LegendSamples = 400;
constexpr int FontPixelSize = 12;
// Below this ratio of upper to lower bound a logarithmic axis holds fewer than two
// decades, too few for labels at the powers of ten alone.
constexpr double NarrowLogRatio = 100;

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
    QString getTickLabel(double tick, const QLocale& /*locale*/, QChar formatChar, int precision) override
    {
        // The plot's locale follows the process; the labels do not.
        if (format == AxisLabelFormat::Default)
            return Ticker::getTickLabel(tick, QLocale::c(), formatChar, precision);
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
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override
    {
        decadeStep = 0;
        if (!(range.lower > 0) || !(range.upper > range.lower))
            return {};
        if (range.upper / range.lower < NarrowLogRatio)
            return QCPAxisTicker::createTickVector(tickStep, range);
        const double decades = std::log10(range.upper / range.lower);
        decadeStep = std::max(1, static_cast<int>(cleanMantissa(decades / tickCount())));
        QVector<double> ticks;
        const int first = static_cast<int>(std::floor(std::log10(range.lower) / decadeStep)) * decadeStep;
        for (int exponent = first;; exponent += decadeStep) {
            const double tick = std::pow(10.0, exponent);
            if (std::isinf(tick))
                break;
            if (tick == 0)
                continue;
            ticks.append(tick);
            if (tick >= range.upper)
                break;
        }
        return ticks;
    }

    // Called after createTickVector for the same range.
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override
    {
        if (decadeStep == 0)
            return QCPAxisTicker::createSubTickVector(subTickCount, ticks);
        QVector<double> subTicks;
        for (qsizetype i = 0; i + 1 < ticks.size(); ++i) {
            if (decadeStep == 1) {
                for (int factor = 2; factor <= 9; ++factor)
                    subTicks.append(ticks[i] * factor);
            } else {
                for (int decade = 1; decade < decadeStep; ++decade)
                    subTicks.append(ticks[i] * std::pow(10.0, decade));
            }
        }
        return subTicks;
    }

private:
    int decadeStep = 0;  // 0: evenly spaced ticks
};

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
    if (lowest > highest)
        return EmptyRange(settings.scale);
    if (settings.scale == AxisScale::Linear) {
        if (lowest == highest) {
            const double half = lowest == 0 ? 1 : std::abs(lowest) / 10;
            return QCPRange(lowest - half, highest + half);
        }
        return QCPRange(lowest, highest);
    }
    if (lowest == highest)
        return QCPRange(lowest / 10, highest * 10);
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

namespace {

// A ring around the point the readout describes.
class PointMarker : public QWidget {
public:
    explicit PointMarker(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(MarkerSize, MarkerSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// A file name from free text: the characters no file system takes become '_'.
QString FileNamePart(QString text)
{
    static const QString Forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : text) {
        if (Forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return text.trimmed();
}

QString DefaultChooser(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
}

} // namespace

QString FormatAxisLabel(double value, AxisLabelFormat format)
{
    if (format == AxisLabelFormat::Default || !std::isfinite(value))
        return QString::number(value, 'g');
    // Mantissa with one integer digit and at most three decimals, exponent without '+' or
    // leading zeros. The mantissa's single integer digit leaves nothing to group, so both
    // scientific formats read the same. QString::number always writes '.'.
    const QString text = QString::number(value, 'e', 3);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    const int exponent = text.mid(e + 1).toInt();
    return mantissa + QLatin1Char('e') + QString::number(exponent);
}

QString FormatReadoutValue(double value, const AxisSettings& axis)
{
    if (axis.labels == AxisLabelFormat::Default)
        return QString::number(value, 'f', axis.readoutDecimals);
    return FormatAxisLabel(value, axis.labels);
}

ChartSeries::ChartSeries(QString name, SeriesLook look, QCPGraph* graph)
    : name_(std::move(name)), look_(std::move(look)), graph_(graph)
{
}

int ChartSeries::AddXY(double x, double y)
{
    changed_ = true;
    if (points_.empty() || x >= points_.back().x) {
        points_.push_back({x, y});
        return static_cast<int>(points_.size()) - 1;
    }
    const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                     [](double value, const ChartPoint& point) { return value < point.x; });
    const auto index = at - points_.begin();
    points_.insert(at, {x, y});
    return static_cast<int>(index);
}

void ChartSeries::Clear()
{
    changed_ = true;
    points_.clear();
}

void ChartSeries::HandToGraph(AxisScale xScale, AxisScale yScale, bool force)
{
    if (!changed_ && !force)
        return;
    constexpr double Gap = std::numeric_limits<double>::quiet_NaN();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    extent_ = {Infinity, -Infinity, Infinity, -Infinity};
    QVector<QCPGraphData> data;
    data.reserve(Count());
    for (const ChartPoint& point : points_) {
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

    plot_->axisRect()->setBackground(Qt::NoBrush);
    plot_->setInteractions(QCP::iRangeZoom | QCP::iRangeDrag);
    // 2 px curves of thousands of points: segments without computed joins cost a fraction
    // of a stroked polyline and look the same at this width.
    plot_->setPlottingHint(QCP::phFastPolylines, true);
    StyleAxis(plot_->xAxis);
    StyleAxis(plot_->yAxis);
    SetBottomAxis(bottomAxis_);
    SetLeftAxis(leftAxis_);

    plot_->legend->setFont(ChartFont());
    plot_->legend->setTextColor(Qt::black);
    plot_->legend->setBrush(QColor(255, 255, 255, 210));
    plot_->legend->setBorderPen(QPen(Qt::gray));
    plot_->legend->setVisible(false);
    plot_->legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
    // Placed once the axes have their size for the picture being drawn.
    connect(plot_, &QCustomPlot::afterLayout, this, &Chart::PlaceLegend);

    readout_ = new QLabel(plot_);
    readout_->setFont(ChartFont());
    readout_->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 220); padding: 1px 3px;"));
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->hide();
    marker_ = new PointMarker(plot_);
    marker_->hide();
    plot_->setMouseTracking(true);
    plot_->installEventFilter(this);
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) { ShowReadout(event->position()); });

    fileChooser_ = [this](const QString& caption, const QString& proposedPath, const QString& filter) {
        return DefaultChooser(this, caption, proposedPath, filter);
    };
    menu_->addAction(QStringLiteral("PNG で保存…"), this, [this] { ExportAs(false); });
    menu_->addAction(QStringLiteral("PDF で保存…"), this, [this] { ExportAs(true); });
    menu_->addAction(QStringLiteral("表示を元に戻す"), this, &Chart::ResetView);
    plot_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { menu_->popup(plot_->mapToGlobal(position)); });
}

Chart::~Chart() = default;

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

void Chart::SetBottomAxis(const AxisSettings& settings)
{
    bottomAxis_ = settings;
    scalesChanged_ = true;
    ApplyAxis(plot_->xAxis, settings);
}

void Chart::SetLeftAxis(const AxisSettings& settings)
{
    leftAxis_ = settings;
    scalesChanged_ = true;
    ApplyAxis(plot_->yAxis, settings);
}

void Chart::SetGradient(const QColor& bottomLeft, const QColor& topRight)
{
    QLinearGradient gradient(0, 1, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, bottomLeft);
    gradient.setColorAt(1, topRight);
    plot_->setBackground(QBrush(gradient));
}

void Chart::SetMarginPercent(int percent)
{
    marginPercent_ = percent;
    ApplyMargins();
}

namespace {

std::unique_ptr<ChartSeries> MakeSeries(QCustomPlot* plot, const QString& name, const QColor& colour,
                                        const SeriesLook& look)
{
    QCPGraph* graph = plot->addGraph();
    graph->setName(look.legend);
    graph->setPen(look.dashed ? QPen(colour, ReferencePenWidth, Qt::DashLine) : QPen(colour, PenWidth));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    graph->removeFromLegend();
    return std::make_unique<ChartSeries>(name, look, graph);
}

} // namespace

ChartSeries& Chart::AddSeries(const QString& name, const QColor& colour, const SeriesLook& look)
{
    series_.push_back(MakeSeries(plot_, name, colour, look));
    return *series_.back();
}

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

void Chart::RemoveSeriesFrom(int index)
{
    while (static_cast<int>(series_.size()) > index) {
        plot_->removeGraph(series_.back()->Graph());
        series_.pop_back();
    }
}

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

void Chart::RemoveReferenceLines()
{
    for (const auto& line : referenceLines_)
        plot_->removeGraph(line->Graph());
    referenceLines_.clear();
}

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
    for (ChartSeries* one : AllLines()) {
        one->HandToGraph(bottomAxis_.scale, leftAxis_.scale, scalesChanged_);
        // Listed in the legend while it holds a point the axes can show.
        const ShownExtent& extent = one->Extent();
        if (!one->Look().legend.isEmpty() && extent.xLow <= extent.xHigh && extent.yLow <= extent.yHigh)
            one->Graph()->addToLegend();
        else
            one->Graph()->removeFromLegend();
    }
    scalesChanged_ = false;
    plot_->legend->setVisible(plot_->legend->itemCount() > 0);
    ResetView();
}

void Chart::ResetView()
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    ShownExtent all{Infinity, -Infinity, Infinity, -Infinity};
    for (const ChartSeries* one : AllLines()) {
        const ShownExtent& extent = one->Extent();
        all = {std::min(all.xLow, extent.xLow), std::max(all.xHigh, extent.xHigh), std::min(all.yLow, extent.yLow),
               std::max(all.yHigh, extent.yHigh)};
    }
    HideReadout();
    plot_->xAxis->setRange(FittedRange(all.xLow, all.xHigh, bottomAxis_));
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

void Chart::PlaceLegend()
{
    QCPLegend* legend = plot_->legend;
    if (!legend->visible() || legend->itemCount() == 0)
        return;
    const QRect area = plot_->axisRect()->rect();
    // A legend taller than the axes continues in a further column.
    const QMargins margins = legend->margins();
    const int itemHeight = legend->item(0)->minimumOuterSizeHint().height() + legend->rowSpacing();
    const int rows = std::max(1, (area.height() - margins.top() - margins.bottom() - 2 * BorderWidth) / std::max(1, itemHeight));
    const int wrap = legend->itemCount() > rows ? rows : 0;
    bool changed = false;
    if (legend->wrap() != wrap) {
        legend->setWrap(wrap);
        legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
        changed = true;
    }
    const QSize size = legend->minimumOuterSizeHint();
    // Pixels of the labels standing in the chart, in the plot's coordinates.
    std::vector<QRect> labels;
    for (const QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->isHidden())
            labels.emplace_back(plot_->mapFrom(this, label->pos()), label->size());
    }
    // Sampled pixels of every curve, once for all candidate corners.
    // A result's curve counts more than a reference line: the legend may cover a stretch of
    // a straight dashed line sooner than a stretch of data.
    constexpr long DataWeight = 5;
    struct Sample {
        QPoint pixel;
        long weight;
    };
    std::vector<Sample> samples;
    for (const ChartSeries* one : AllLines()) {
        const long weight = one->Look().dashed ? 1 : DataWeight;
        const std::size_t step = std::max<std::size_t>(1, one->Points().size() / LegendSamples);
        for (std::size_t i = 0; i < one->Points().size(); i += step) {
            const ChartPoint& point = one->Points()[i];
            if (Showable(point.x, bottomAxis_.scale) && Showable(point.y, leftAxis_.scale))
                samples.push_back({one->Graph()->coordsToPixels(point.x, point.y).toPoint(), weight});
        }
    }
    const Qt::Alignment places[] = {
        Qt::AlignTop | Qt::AlignRight,    Qt::AlignTop | Qt::AlignLeft,     Qt::AlignBottom | Qt::AlignRight,
        Qt::AlignBottom | Qt::AlignLeft,  Qt::AlignVCenter | Qt::AlignRight, Qt::AlignVCenter | Qt::AlignLeft,
        Qt::AlignTop | Qt::AlignHCenter,  Qt::AlignBottom | Qt::AlignHCenter};
    constexpr long LabelPenalty = 1'000'000;  // covering a label is worse than covering curves
    Qt::Alignment best = places[0];
    long bestScore = std::numeric_limits<long>::max();
    for (Qt::Alignment alignment : places) {
        QRect place(QPoint(), size);
        if (alignment & Qt::AlignLeft)
            place.moveLeft(area.left());
        else if (alignment & Qt::AlignRight)
            place.moveRight(area.right());
        else
            place.moveLeft(area.center().x() - size.width() / 2);
        if (alignment & Qt::AlignTop)
            place.moveTop(area.top());
        else if (alignment & Qt::AlignBottom)
            place.moveBottom(area.bottom());
        else
            place.moveTop(area.center().y() - size.height() / 2);
        long score = 0;
        for (const QRect& label : labels)
            score += place.intersects(label) ? LabelPenalty : 0;
        for (const Sample& sample : samples)
            score += place.contains(sample.pixel) ? sample.weight : 0;
        if (score < bestScore) {
            bestScore = score;
            best = alignment;
        }
    }
    QCPLayoutInset* inset = plot_->axisRect()->insetLayout();
    if (inset->insetAlignment(0) != best) {
        inset->setInsetAlignment(0, best);
        changed = true;
    }
    // The picture being drawn was laid out before: the next one shows the new place.
    if (changed)
        plot_->replot(QCustomPlot::rpQueuedReplot);
}

QString Chart::ExportPng(const QString& path)
{
    QImage image = plot_->toPixmap(plot_->width(), plot_->height(), ExportScale).toImage();
    {
        QPainter painter(&image);
        painter.scale(ExportScale, ExportScale);
        PaintLabels(painter);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!image.save(&file, "PNG")) {
        const QString cause = file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : QStringLiteral("PNG 画像を作れませんでした");
        file.cancelWriting();
        return cause;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString Chart::ExportPdf(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const int width = plot_->width();
    const int height = plot_->height();
    {
        // One point per pixel on the screen, as the plot library's own PDF export does.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("fermisim"));
        writer.setTitle(Title());
        QPageLayout page;
        page.setMode(QPageLayout::FullPageMode);
        page.setOrientation(QPageLayout::Portrait);
        page.setMargins(QMarginsF(0, 0, 0, 0));
        page.setPageSize(QPageSize(QSize(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageLayout(page);
        QCPPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QStringLiteral("PDF を作れませんでした");
        }
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        painter.setWindow(0, 0, width, height);
        plot_->toPainter(&painter, width, height);
        PaintLabels(painter);
        painter.end();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

void Chart::PaintLabels(QPainter& painter) const
{
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->isHidden())
            continue;
        painter.save();
        painter.translate(plot_->mapFrom(this, label->pos()));
        label->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
}

void Chart::SetExportName(const QString& name)
{
    exportName_ = name;
}

QString Chart::ProposedFileName(const QString& suffix) const
{
    QStringList parts;
    for (const QString& part : {FileNamePart(exportName_), FileNamePart(Title())}) {
        if (!part.isEmpty())
            parts << part;
    }
    if (parts.isEmpty())
        parts << QStringLiteral("chart");
    return parts.join(QLatin1Char('_')) + QLatin1Char('.') + suffix;
}

void Chart::SetFileChooser(FileChooser chooser)
{
    fileChooser_ = std::move(chooser);
}

QString Chart::ChooseFile(const QString& caption, const QString& proposedPath, const QString& filter) const
{
    return fileChooser_(caption, proposedPath, filter);
}

void Chart::SetFailureReport(FailureReport report)
{
    failureReport_ = std::move(report);
}

void Chart::ExportAs(bool pdf)
{
    const QString suffix = pdf ? QStringLiteral("pdf") : QStringLiteral("png");
    const QString path = ChooseFile(pdf ? QStringLiteral("PDF で保存") : QStringLiteral("PNG で保存"),
                                    QDir::current().filePath(ProposedFileName(suffix)),
                                    pdf ? QStringLiteral("PDF 文書 (*.pdf)") : QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    const QString cause = pdf ? ExportPdf(path) : ExportPng(path);
    if (!cause.isEmpty() && failureReport_)
        failureReport_(QStringLiteral("%1 に書き出せませんでした。\n%2").arg(QDir::toNativeSeparators(path), cause));
}

void Chart::ShowReadout(const QPointF& position)
{
    const QRect area = plot_->axisRect()->rect();
    if (!area.contains(position.toPoint())) {
        HideReadout();
        return;
    }
    const ChartSeries* nearest = nullptr;
    ChartPoint nearestPoint{};
    QPointF nearestPixel;
    double nearestDistance = std::numeric_limits<double>::infinity();
    // Points are sorted by x and the pixel column follows x one way or the other, so the
    // points within `reach` pixels along x form one run of each series. A point outside
    // the run lies farther than `reach`: the whole series is searched only when nothing
    // nearer turned up.
    const auto search = [&](double reach) {
        const double a = plot_->xAxis->pixelToCoord(position.x() - reach);
        const double b = plot_->xAxis->pixelToCoord(position.x() + reach);
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        for (const ChartSeries* one : AllLines()) {
            const auto& points = one->Points();
            auto at = std::lower_bound(points.begin(), points.end(), low,
                                       [](const ChartPoint& point, double x) { return point.x < x; });
            for (; at != points.end() && at->x <= high; ++at) {
                if (!Showable(at->x, bottomAxis_.scale) || !Showable(at->y, leftAxis_.scale))
                    continue;
                if (!plot_->xAxis->range().contains(at->x) || !plot_->yAxis->range().contains(at->y))
                    continue;
                const QPointF pixel = one->Graph()->coordsToPixels(at->x, at->y);
                const double distance = std::hypot(pixel.x() - position.x(), pixel.y() - position.y());
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = one;
                    nearestPoint = *at;
                    nearestPixel = pixel;
                }
            }
        }
    };
    search(ReadoutReach);
    if (nearestDistance > ReadoutReach)
        search(std::numeric_limits<double>::infinity());
    if (!nearest) {
        HideReadout();
        return;
    }
    const SeriesLook& look = nearest->Look();
    const QString name = look.legend.isEmpty() ? nearest->Name() : look.legend;
    const auto quantity = [](const QString& symbol, const QString& value, const QString& unit) {
        return unit.isEmpty() ? QStringLiteral("%1 = %2").arg(symbol, value)
                              : QStringLiteral("%1 = %2 %3").arg(symbol, value, unit);
    };
    readout_->setText(QStringLiteral("%1  %2  %3")
                          .arg(name,
                               quantity(bottomAxis_.symbol, FormatReadoutValue(nearestPoint.x, bottomAxis_),
                                        bottomAxis_.unit),
                               quantity(look.symbol, FormatReadoutValue(nearestPoint.y, leftAxis_), look.unit)));
    readout_->adjustSize();

    // Beside the point, towards the larger free side of the plot, never over the point.
    const QPoint point = nearestPixel.toPoint();
    QRect place(QPoint(), readout_->size());
    if (point.x() > area.center().x())
        place.moveRight(point.x() - ReadoutGap);
    else
        place.moveLeft(point.x() + ReadoutGap);
    if (point.y() > area.center().y())
        place.moveBottom(point.y() - ReadoutGap);
    else
        place.moveTop(point.y() + ReadoutGap);
    place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - place.width())));
    place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() - place.height())));
    readout_->move(place.topLeft());
    readout_->show();
    readout_->raise();
    marker_->move(point - QPoint(MarkerSize / 2, MarkerSize / 2));
    marker_->show();
    marker_->raise();
}

void Chart::HideReadout()
{
    readout_->hide();
    marker_->hide();
}

QString Chart::ReadoutText() const
{
    return readout_->isHidden() ? QString() : readout_->text();
}

QRect Chart::ReadoutGeometry() const
{
    return readout_->geometry();
}

QCustomPlot* Chart::Plot() const
{
    return plot_;
}

QMenu* Chart::ContextMenu() const
{
    return menu_;
}

bool Chart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot_ && event->type() == QEvent::Leave)
        HideReadout();
    return QWidget::eventFilter(watched, event);
}

void Chart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyMargins();
}

void Chart::ApplyMargins()
{
    const int horizontal = width() * marginPercent_ / 100;
    const int vertical = height() * marginPercent_ / 100;
    plot_->plotLayout()->setMargins(QMargins(horizontal, vertical, horizontal, vertical));
}

} // namespace fermisim
