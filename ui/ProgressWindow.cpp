#include "ui/ProgressWindow.h"

#include "ui_ProgressWindow.h"

#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

namespace fermisim {

namespace {

// Top-left corner of the window frame on the screen, px. The form's client area of
// 243 x 93 px is the outer size 251 x 120 less a 4 px frame and a 19 px caption.
constexpr QPoint ScreenPosition{426, 348};

// Refresh rate assumed when the screen reports none, Hz.
constexpr double CommonRefreshRate = 60;

QString PercentageText(int percent)
{
    return QString::number(percent) + QStringLiteral(" %\u3000完了");
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ProgressWindow>())
{
    ui_->setupUi(this);
    move(ScreenPosition);
    // The plain bar of the classic style: a slow run repaints it up to 200 times, and the
    // default style's shaded bar costs several times more to draw.
    QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
    classic->setParent(this);
    ui_->ProgressBar1->setStyle(classic);
    ui_->Label1->adjustSize();
    // Label2 is as wide as its widest percentage from the start: its text begins at the same
    // place whatever the width, and a new percentage then never needs measuring.
    const QString designText = ui_->Label2->text();
    QSize widest = ui_->Label2->sizeHint();
    for (int percent = 0; percent <= 100; ++percent) {
        ui_->Label2->setText(PercentageText(percent));
        widest = widest.expandedTo(ui_->Label2->sizeHint());
    }
    ui_->Label2->setText(designText);
    ui_->Label2->resize(widest);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::SetStatus(const QString& text)
{
    ui_->Label1->setText(text);
    ui_->Label1->adjustSize();
    sinceRepaint_.invalidate();
}

void ProgressWindow::SetProgress(int percent)
{
    // Called for every point of a sweep and every drawn row, about 100 times per new percentage.
    if (percent == percent_)
        return;
    percent_ = percent;
    if (isVisible() && sinceRepaint_.isValid()
        && std::chrono::nanoseconds(sinceRepaint_.nsecsElapsed()) < RepaintInterval()) {
        if (!percentQueued_) {
            percentQueued_ = true;
            QMetaObject::invokeMethod(this, &ProgressWindow::ShowHeldPercent, Qt::QueuedConnection);
        }
        return;
    }
    ShowHeldPercent();
    // Only the bar and the percentage changed; Label2 is as wide as its widest text.
    ui_->GroupBox1->repaint(QRegion(ui_->ProgressBar1->geometry()) + ui_->Label2->geometry());
    sinceRepaint_.start();
}

void ProgressWindow::ShowHeldPercent()
{
    percentQueued_ = false;
    if (!percent_)
        return;
    // A bar repaints itself at once on a new value; the caller or the event loop paints it
    // together with the label instead.
    ui_->ProgressBar1->setUpdatesEnabled(false);
    ui_->ProgressBar1->setValue(*percent_);
    ui_->ProgressBar1->setUpdatesEnabled(true);
    ui_->Label2->setText(PercentageText(*percent_));
}

void ProgressWindow::SetRepaintInterval(std::chrono::nanoseconds interval)
{
    repaintInterval_ = interval;
}

std::chrono::nanoseconds ProgressWindow::RepaintInterval() const
{
    if (repaintInterval_)
        return *repaintInterval_;
    const double rate = screen() != nullptr && screen()->refreshRate() > 0 ? screen()->refreshRate() : CommonRefreshRate;
    return std::chrono::nanoseconds(static_cast<long long>(1e9 / rate));
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sinceRepaint_.invalidate();
}

void ProgressWindow::hideEvent(QHideEvent* event)
{
    ShowHeldPercent();
    QWidget::hideEvent(event);
}

QString ProgressWindow::StatusText() const
{
    return ui_->Label1->text();
}

QString ProgressWindow::PercentText() const
{
    return ui_->Label2->text();
}

int ProgressWindow::ProgressValue() const
{
    return ui_->ProgressBar1->value();
}

} // namespace fermisim
