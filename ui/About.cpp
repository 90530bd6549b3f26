#include "ui/About.h"

#include "platform/MessageBoxes.h"

#include "ui_About.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace fermisim {

namespace {

// Window frame around the client area, px: a 4 px border and a 19 px caption.
constexpr QMargins FrameMargins{4, 23, 4, 4};

// Top-left corner of the window frame that puts the whole frame in the middle of the screen.
QPoint ScreenCentredPosition(const QSize& clientSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QSize outer = clientSize.grownBy(FrameMargins);
    const QRect screenArea = screen->geometry();
    return screenArea.topLeft() + QPoint((screenArea.width() - outer.width()) / 2,
                                         (screenArea.height() - outer.height()) / 2);
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setFixedSize(size());
    move(ScreenCentredPosition(size()));

    // The panel shows the window colour inside its bevels, not the button face around it.
    ui->Panel1->setBackgroundRole(QPalette::Base);
    ui->ProductName->setText(QString::fromUtf8(ProgramTitle));
    for (QLabel* line : {ui->ProductName, ui->Version, ui->ReleaseDate, ui->ProjectName, ui->Maker})
        line->adjustSize();
    ui->Subject->resize(ui->Subject->width(), ui->Subject->heightForWidth(ui->Subject->width()));

    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::ShowAndRaise()
{
    show();
    raise();
    activateWindow();
}

void TAboutBox::OKButtonClick()
{
    close();
}

} // namespace fermisim
