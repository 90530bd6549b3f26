#include "ui/ReadmeWindow.h"

#include "ui_ReadmeWindow.h"

#include "base/Version.h"

namespace fermisim {

namespace {

// Top-left corner of the window frame on the screen, px. The client area of 460 x 434 px
// is the outer size 468 x 461 less a 4 px frame and a 19 px caption.
constexpr QPoint ScreenPosition{498, 219};

} // namespace

ReadmeWindow::ReadmeWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ReadmeWindow>())
{
    ui_->setupUi(this);
    ui_->introductionText->setPlainText(ui_->introductionText->toPlainText().arg(QLatin1String(ProgramVersion)));
    move(ScreenPosition);
}

ReadmeWindow::~ReadmeWindow() = default;

void ReadmeWindow::ShowAndRaise()
{
    show();
    raise();
    activateWindow();
}

} // namespace fermisim
