// Where the chart's legend stands: in the corner or the middle of a side of the axes where it
// covers the least of the curves, clear of the labels standing in the chart, in as many
// columns as the axes' height asks for.

#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <QLabel>

#include <qcustomplot.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace fermisim {

using chartparts::BorderWidth;
using chartparts::Showable;

namespace {

// Points of one series tried when the legend looks for a free corner.
constexpr int LegendSamples = 400;

} // namespace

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

} // namespace fermisim
