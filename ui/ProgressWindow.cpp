#include "ui/ProgressWindow.h"

#include "ui_ProgressWindow.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

namespace fermisim {

namespace {

// Top-left corner of the window frame on the screen, px. The form's client area of
// 243 x 93 px is the outer size 251 x 120 less a 4 px frame and a 19 px caption.
constexpr QPoint ScreenPosition{426, 348};

// Space between a status text and the sides of its frame, px, as between the bar and the
// frame's left side.
constexpr int StatusMargin = 8;

// Paints a widget from a picture of its own drawing (without background and children), drawn
// again whenever its size, style, palette, font, state or window activation change. The style draws the
// window's frame from an image it looks up afresh at every paint, and a run repaints the
// inside of that frame about 200 times.
class PaintedOnce : public QObject {
public:
    explicit PaintedOnce(QWidget& widget) : QObject(&widget), widget_(widget)
    {
        Draw();
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
        case QEvent::ScreenChangeInternal:
            // Drawing a widget whose resize while hidden is still pending delivers that
            // resize first, inside the drawing.
            if (!drawing_)
                Draw();
            return false;
        case QEvent::Paint:
            if (drawing_)
                return false;
            QPainter(&widget_).drawPixmap(0, 0, picture_);
            return true;
        default:
            return false;
        }
    }

private:
    void Draw()
    {
        const qreal ratio = widget_.devicePixelRatioF();
        picture_ = QPixmap(widget_.size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        drawing_ = true;
        widget_.render(&picture_, QPoint(), QRegion(), QWidget::RenderFlags());
        drawing_ = false;
    }

    QWidget& widget_;
    QPixmap picture_;
    bool drawing_ = false;
};

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ProgressWindow>())
{
    ui_->setupUi(this);
    move(ScreenPosition);
    // The plain bar of the classic style: a run repaints it 200 times, and the default
    // style's shaded bar costs several times more to draw.
    QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
    classic->setParent(this);
    ui_->progressBar->setStyle(classic);
    new PaintedOnce(*ui_->statusGroup);
    designedSize_ = size();
    designedGroup_ = ui_->statusGroup->geometry();
    designedBar_ = ui_->progressBar->geometry();
    designedStatus_ = ui_->statusLabel->pos();
    designedPercent_ = ui_->percentLabel->pos();
    ui_->statusLabel->adjustSize();
    ui_->percentLabel->adjustSize();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::SetStatus(const QString& text)
{
    ui_->statusLabel->setText(text);
    ui_->statusLabel->adjustSize();
    FitStatus();
}

void ProgressWindow::FitStatus()
{
    const int width = ui_->statusLabel->width();
    if (designedStatus_.x() + width <= designedGroup_.width() - StatusMargin) {
        resize(designedSize_);
        ui_->statusGroup->setGeometry(designedGroup_);
        ui_->progressBar->setGeometry(designedBar_);
        ui_->statusLabel->move(designedStatus_);
        ui_->percentLabel->move(designedPercent_);
        return;
    }
    // The bar and the percentage keep their distance from the frame's right side.
    const int wider = std::max(0, width + 2 * StatusMargin - designedGroup_.width());
    resize(designedSize_ + QSize(wider, 0));
    ui_->statusGroup->setGeometry(designedGroup_.adjusted(0, 0, wider, 0));
    ui_->progressBar->setGeometry(designedBar_.adjusted(0, 0, wider, 0));
    ui_->statusLabel->move((ui_->statusGroup->width() - width) / 2, designedStatus_.y());
    ui_->percentLabel->move(designedPercent_ + QPoint(wider, 0));
}

void ProgressWindow::SetPercent(int percent)
{
    // Called for every point of a sweep and every drawn row, about 100 times per new percentage.
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    const QString text = QString::number(percent) + QStringLiteral(" %\u3000完了");
    const QRect labelBefore = ui_->percentLabel->geometry();
    ui_->progressBar->setValue(percent);
    ui_->percentLabel->setText(text);
    FitPercentLabel(percent);
    // Only the bar and the percentage changed. The label follows its text's width, so the
    // place it leaves ("100 %" to "0 %") is repainted with it.
    const QRegion changed = QRegion(ui_->progressBar->geometry()) + labelBefore + ui_->percentLabel->geometry();
    ui_->statusGroup->repaint(changed);
}

void ProgressWindow::FitPercentLabel(int percent)
{
    if (percent < 0 || percent > MaxPercent) {
        ui_->percentLabel->adjustSize();
        return;
    }
    QSize& size = percentLabelSizes_[static_cast<std::size_t>(percent)];
    if (size.isEmpty()) {
        ui_->percentLabel->adjustSize();
        size = ui_->percentLabel->size();
    } else {
        ui_->percentLabel->resize(size);
    }
}

QString ProgressWindow::StatusText() const
{
    return ui_->statusLabel->text();
}

QString ProgressWindow::PercentText() const
{
    return ui_->percentLabel->text();
}

int ProgressWindow::ProgressValue() const
{
    return ui_->progressBar->value();
}

} // namespace fermisim
