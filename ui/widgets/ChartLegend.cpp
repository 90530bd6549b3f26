// Where the chart's legend stands: inside the axes in a corner or the middle of a side that no
// curve, reference line or label standing in the chart crosses, in as many columns as the
// axes' height asks for; otherwise in a row of its own below the axes, in as many columns as
// the width holds. Its entries carry the full description of their line as a tooltip.

#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <QLabel>
#include <QLineF>

#include <qcustomplot.h>

#include <algorithm>
#include <vector>

namespace fermisim {

using chartparts::Showable;

namespace {

// px between the legend and the axes' frame: clear of the ticks drawn inside the frame.
constexpr int LegendGap = 7;
constexpr double LineClearance = 4;  // px

// Whether the segment from a to b crosses or touches the box.
bool Crosses(const QRectF& box, const QPointF& a, const QPointF& b)
{
    if (box.contains(a) || box.contains(b))
        return true;
    if ((a.x() < box.left() && b.x() < box.left()) || (a.x() > box.right() && b.x() > box.right())
        || (a.y() < box.top() && b.y() < box.top()) || (a.y() > box.bottom() && b.y() > box.bottom()))
        return false;
    const QLineF segment(a, b);
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.bottomLeft(), box.bottomRight()},
                            {box.topLeft(), box.bottomLeft()},
                            {box.topRight(), box.bottomRight()}};
    return std::ranges::any_of(
        edges, [&segment](const QLineF& edge) { return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection; });
}

// The legend's entries in their order. Its grid holds more cells than entries once it is
// wrapped: the last row or column ends in empty cells.
std::vector<QCPAbstractLegendItem*> Entries(const QCPLegend* legend)
{
    std::vector<QCPAbstractLegendItem*> entries;
    for (int i = 0; i < legend->itemCount(); ++i) {
        if (QCPAbstractLegendItem* entry = legend->item(i))
            entries.push_back(entry);
    }
    return entries;
}

// The widest of the entries, px.
int WidestEntry(const std::vector<QCPAbstractLegendItem*>& entries)
{
    int widest = 0;
    for (const QCPAbstractLegendItem* entry : entries)
        widest = std::max(widest, entry->minimumOuterSizeHint().width());
    return widest;
}

// Moves the legend from its row below the axes back into the axes' top right corner.
void PutInsideAxes(QCustomPlot* plot)
{
    QCPLayoutGrid* layout = plot->plotLayout();
    layout->take(plot->legend);
    layout->simplify();
    plot->axisRect()->insetLayout()->addElement(plot->legend, Qt::AlignTop | Qt::AlignRight);
}

} // namespace

void Chart::SetLegendWanted(bool wanted)
{
    legendWanted_ = wanted;
}

Chart::LegendPlace Chart::LegendPlacement() const
{
    return legendPlace_;
}

void Chart::LayOut()
{
    QCPLayoutGrid* layout = plot_->plotLayout();
    layout->update(QCPLayoutElement::upPreparation);
    layout->update(QCPLayoutElement::upMargins);
    layout->update(QCPLayoutElement::upLayout);
}

void Chart::ArrangeLegend()
{
    QCPLegend* legend = plot_->legend;
    QCPLayoutGrid* layout = plot_->plotLayout();
    QCPLayoutInset* inset = plot_->axisRect()->insetLayout();
    // Every picture starts from the legend inside the axes, so the choice depends on the
    // plot's size and view alone.
    if (legendPlace_ == LegendPlace::Below) {
        PutInsideAxes(plot_);
        LayOut();
    }
    legend->setVisible(legendListed_);
    const std::vector<QCPAbstractLegendItem*> entries = Entries(legend);
    if (!legendListed_ || entries.empty()) {
        legendPlace_ = LegendPlace::Hidden;
        return;
    }

    const QRect area = plot_->axisRect()->rect();
    const QRect room = area.adjusted(LegendGap, LegendGap, -LegendGap, -LegendGap);
    // A legend taller than the axes continues in a further column.
    const QMargins margins = legend->margins();
    const int entryHeight = entries.front()->minimumOuterSizeHint().height() + legend->rowSpacing();
    const int rows = std::max(1, (room.height() - margins.top() - margins.bottom()) / std::max(1, entryHeight));
    // The entries are taken in the order they stand in and put back in the new one.
    legend->setWrap(static_cast<int>(entries.size()) > rows ? rows : 0);
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
    const QSize size = legend->minimumOuterSizeHint();

    // What the legend must leave uncovered: the labels standing in the chart and every
    // drawn stretch of every line, as pixel segments of the current view.
    std::vector<QRect> labels;
    for (const QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->isHidden())
            labels.emplace_back(plot_->mapFrom(this, label->pos()), label->size());
    }
    std::vector<std::pair<QPointF, QPointF>> segments;
    for (const ChartSeries* one : AllLines()) {
        bool previousShown = false;
        QPointF previous;
        for (const ChartPoint& point : one->Points()) {
            if (!Showable(point.x, bottomAxis_.scale) || !Showable(point.y, leftAxis_.scale)) {
                previousShown = false;  // a gap in the line
                continue;
            }
            const QPointF pixel = one->Graph()->coordsToPixels(point.x, point.y);
            if (!previousShown)
                segments.emplace_back(pixel, pixel);
            else if ((pixel - previous).manhattanLength() >= 1)
                segments.emplace_back(previous, pixel);
            else
                continue;  // within a pixel of the last one kept
            previous = pixel;
            previousShown = true;
        }
    }

    const Qt::Alignment places[] = {
        Qt::AlignTop | Qt::AlignRight,    Qt::AlignTop | Qt::AlignLeft,     Qt::AlignBottom | Qt::AlignRight,
        Qt::AlignBottom | Qt::AlignLeft,  Qt::AlignVCenter | Qt::AlignRight, Qt::AlignVCenter | Qt::AlignLeft,
        Qt::AlignTop | Qt::AlignHCenter,  Qt::AlignBottom | Qt::AlignHCenter};
    const bool fits = size.width() <= room.width() && size.height() <= room.height();
    for (Qt::Alignment alignment : places) {
        if (!fits)
            break;
        QRect place(QPoint(), size);
        if (alignment & Qt::AlignLeft)
            place.moveLeft(room.left());
        else if (alignment & Qt::AlignRight)
            place.moveRight(room.right());
        else
            place.moveLeft(room.center().x() - size.width() / 2);
        if (alignment & Qt::AlignTop)
            place.moveTop(room.top());
        else if (alignment & Qt::AlignBottom)
            place.moveBottom(room.bottom());
        else
            place.moveTop(room.center().y() - size.height() / 2);
        // A line passing within a few pixels would seem to run under the legend's frame.
        const QRectF box = QRectF(place).adjusted(-LineClearance, -LineClearance, LineClearance, LineClearance);
        const bool free = std::ranges::none_of(labels, [&place](const QRect& label) { return place.intersects(label); })
            && std::ranges::none_of(segments, [&box](const auto& segment) {
                   return Crosses(box, segment.first, segment.second);
               });
        if (free) {
            // The free rectangle is a fraction of the inset layout's own rectangle, which
            // stands a margin inside the axes; the half pixel keeps the plot's truncation
            // of fraction × width on the pixel chosen.
            const QRect frame = inset->rect();
            inset->setInsetPlacement(0, QCPLayoutInset::ipFree);
            inset->setInsetRect(0, QRectF((place.left() - frame.left() + 0.5) / frame.width(),
                                          (place.top() - frame.top() + 0.5) / frame.height(),
                                          (place.width() + 0.5) / frame.width(), (place.height() + 0.5) / frame.height()));
            LayOut();
            legendPlace_ = LegendPlace::Inside;
            return;
        }
    }

    // No free place inside: a row of its own below the axes, filled line by line.
    inset->take(legend);
    const int available = layout->rect().width() - margins.left() - margins.right() - 2;
    const int spacing = legend->columnSpacing();
    const int columns = std::max(1, (available + spacing) / (WidestEntry(entries) + spacing));
    legend->setWrap(columns);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    const int row = layout->rowCount();
    layout->addElement(row, 0, legend);
    layout->setRowStretchFactor(row, 0.001);
    LayOut();
    // It stays there when it has its whole size and leaves the axes at least as tall as
    // itself; a chart too small for that shows the curves alone, named by the readout.
    const QSize whole = legend->minimumOuterSizeHint();
    const QRect below = legend->outerRect();
    if (below.width() >= whole.width() && below.height() >= whole.height()
        && plot_->axisRect()->rect().height() >= below.height()) {
        legendPlace_ = LegendPlace::Below;
        return;
    }
    PutInsideAxes(plot_);
    legend->setVisible(false);
    LayOut();
    legendPlace_ = LegendPlace::Hidden;
}

QString Chart::LegendToolTip(const QPoint& position) const
{
    const QCPLegend* legend = plot_->legend;
    if (legendPlace_ == LegendPlace::Hidden)
        return {};
    for (QCPAbstractLegendItem* entry : Entries(legend)) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(entry);
        if (!item || !item->outerRect().contains(position))
            continue;
        for (const ChartSeries* one : AllLines()) {
            if (one->Graph() == item->plottable())
                return one->Look().detail.isEmpty() ? one->Look().legend : one->Look().detail;
        }
    }
    return {};
}

} // namespace fermisim
