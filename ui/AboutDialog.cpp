#include "ui/AboutDialog.h"

#include "ui/widgets/MessageBoxes.h"
#include "base/Version.h"

#include "ui_AboutDialog.h"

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

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::AboutDialog>())
{
    ui_->setupUi(this);
    setFixedSize(size());
    move(ScreenCentredPosition(size()));

    // The panel shows the window colour inside its bevels, not the button face around it.
    ui_->detailsPanel->setBackgroundRole(QPalette::Base);
    ui_->productName->setText(QString::fromUtf8(ProgramTitle));
    ui_->versionLabel->setText(ui_->versionLabel->text().arg(QLatin1String(ProgramVersion)));
    for (QLabel* line : {ui_->productName, ui_->versionLabel, ui_->releaseDateLabel, ui_->projectNameLabel, ui_->makerLabel})
        line->adjustSize();
    ui_->subjectLabel->resize(ui_->subjectLabel->width(), ui_->subjectLabel->heightForWidth(ui_->subjectLabel->width()));

    connect(ui_->okButton, &QPushButton::clicked, this, &AboutDialog::CloseWindow);
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::ShowAndRaise()
{
    show();
    raise();
    activateWindow();
}

void AboutDialog::CloseWindow()
{
    close();
}

} // namespace fermisim
