// The chart's readout: the point nearest to the mouse pointer among every line, marked by a
// ring, and a label beside it with the line's name and both values in their units.

#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QPainter>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fermisim {

using chartparts::Showable;

namespace {

// The readout first looks for points within this many pixels of the pointer along x.
constexpr double ReadoutReach = 32;
constexpr int ReadoutGap = 10;  // px between the point and the readout
constexpr int MarkerSize = 9;   // px, the ring around the point read out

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

} // namespace

namespace chartparts {

QWidget* NewPointMarker(QWidget* parent)
{
    return new PointMarker(parent);
}

} // namespace chartparts

void Chart::ShowReadout(const QPointF& position)
{
    const QRect area = plot_->axisRect()->rect();
    if (!area.contains(position.toPoint())) {
        HideReadout();
        return;
    }
    const ChartSeries* nearest = nullptr;
    ChartPoint nearestPoint{};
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
    readSeries_ = nearest;
    readPoint_ = nearestPoint;
    PlaceReadout();
}

void Chart::PlaceReadout()
{
    if (!readSeries_)
        return;
    const QRect area = plot_->axisRect()->rect();
    if (!plot_->xAxis->range().contains(readPoint_.x) || !plot_->yAxis->range().contains(readPoint_.y)) {
        // Out of the view for now; back in place when zoom or drag bring the point back.
        readout_->hide();
        marker_->hide();
        return;
    }
    const SeriesLook& look = readSeries_->Look();
    const QString name = !look.detail.isEmpty() ? look.detail : !look.legend.isEmpty() ? look.legend : readSeries_->Name();
    const auto quantity = [](const QString& symbol, const QString& value, const QString& unit) {
        return unit.isEmpty() ? QStringLiteral("%1 = %2").arg(symbol, value)
                              : QStringLiteral("%1 = %2 %3").arg(symbol, value, unit);
    };
    readout_->setText(QStringLiteral("%1  %2  %3")
                          .arg(name,
                               quantity(bottomAxis_.symbol, FormatReadoutValue(readPoint_.x, bottomAxis_),
                                        bottomAxis_.unit),
                               quantity(look.symbol, FormatReadoutValue(readPoint_.y, leftAxis_), look.unit)));
    readout_->adjustSize();

    // Beside the point, towards the larger free side of the plot, never over the point.
    const QPoint point = readSeries_->Graph()->coordsToPixels(readPoint_.x, readPoint_.y).toPoint();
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
    readSeries_ = nullptr;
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

QRect Chart::ReadoutMarkerGeometry() const
{
    return marker_->geometry();
}

// The readout goes when the pointer leaves the plot; over a legend entry the full description
// of its line shows as a tooltip.
bool Chart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot_ && event->type() == QEvent::Leave)
        HideReadout();
    if (watched == plot_ && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = LegendToolTip(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, plot_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace fermisim
