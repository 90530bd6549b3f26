#include "ui/Readme.h"

#include "ui_Readme.h"

namespace fermisim {

namespace {

// Top-left corner of the window frame on the screen, px. The client area of 460 x 434 px
// is the outer size 468 x 461 less a 4 px frame and a 19 px caption.
constexpr QPoint ScreenPosition{498, 219};

} // namespace

TForm6::TForm6(QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    move(ScreenPosition);
}

TForm6::~TForm6() = default;

void TForm6::ShowAndRaise()
{
    show();
    raise();
    activateWindow();
}

} // namespace fermisim
