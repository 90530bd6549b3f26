#include "Step.h"

#include "ui_Step.h"

#include <QStyle>
#include <QStyleFactory>

namespace fermisim {

namespace {

// Top-left corner of the window frame on the screen, px. The form's client area of
// 243 x 93 px is the outer size 251 x 120 less a 4 px frame and a 19 px caption.
constexpr QPoint ScreenPosition{426, 348};

} // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    move(ScreenPosition);
    // The plain bar of the classic style: a run repaints it 200 times, and the default
    // style's shaded bar costs several times more to draw.
    QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
    classic->setParent(this);
    ui->ProgressBar1->setStyle(classic);
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
}

TForm3::~TForm3() = default;

void TForm3::SetStatus(const QString& text)
{
    ui->Label1->setText(text);
    ui->Label1->adjustSize();
}

void TForm3::SetProgress(int percent)
{
    const QString text = QString::number(percent) + QStringLiteral(" %\u3000完了");
    if (ui->ProgressBar1->value() == percent && ui->Label2->text() == text)
        return;
    ui->ProgressBar1->setValue(percent);
    ui->Label2->setText(text);
    ui->Label2->adjustSize();
    repaint();
}

QString TForm3::StatusText() const
{
    return ui->Label1->text();
}

QString TForm3::PercentText() const
{
    return ui->Label2->text();
}

int TForm3::ProgressValue() const
{
    return ui->ProgressBar1->value();
}

} // namespace fermisim
