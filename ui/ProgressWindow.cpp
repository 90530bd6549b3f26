#include "ui/ProgressWindow.h"

#include "ui_ProgressWindow.h"

#include <QRegion>
#include <QStyle>
#include <QStyleFactory>

namespace fermisim {

namespace {

// Top-left corner of the window frame on the screen, px. The form's client area of
// 243 x 93 px is the outer size 251 x 120 less a 4 px frame and a 19 px caption.
constexpr QPoint ScreenPosition{426, 348};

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
    ui_->ProgressBar1->setStyle(classic);
    ui_->Label1->adjustSize();
    ui_->Label2->adjustSize();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::SetStatus(const QString& text)
{
    ui_->Label1->setText(text);
    ui_->Label1->adjustSize();
}

void ProgressWindow::SetProgress(int percent)
{
    // Called for every point of a sweep and every drawn row, about 100 times per new percentage.
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    const QString text = QString::number(percent) + QStringLiteral(" %\u3000完了");
    const QRect labelBefore = ui_->Label2->geometry();
    // A bar repaints itself at once on a new value; held back here, it is painted once,
    // together with the label, below.
    ui_->ProgressBar1->setUpdatesEnabled(false);
    ui_->ProgressBar1->setValue(percent);
    ui_->ProgressBar1->setUpdatesEnabled(true);
    ui_->Label2->setText(text);
    ui_->Label2->adjustSize();
    // Only the bar and the percentage changed. The label follows its text's width, so the
    // place it leaves ("100 %" to "0 %") is repainted with it.
    const QRegion changed = QRegion(ui_->ProgressBar1->geometry()) + labelBefore + ui_->Label2->geometry();
    ui_->GroupBox1->repaint(changed);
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
