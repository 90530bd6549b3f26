#include "ui/SaveDialog.h"

#include "ui_SaveDialog.h"

#include "files/resultset/FileNumber.h"
#include "files/resultset/ResultStore.h"
#include "ui/ResultSetHost.h"
#include "ui/MainWindowView.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/DialogKeys.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/SingleLineValidator.h"

#include <array>

namespace fermisim {

namespace {

// Top-left corner of the borderless window on the screen, px.
constexpr QPoint ScreenPosition{344, 297};

// The desktop colour of the classic Windows scheme, the window's background.
constexpr QColor DesktopColour(0, 128, 128);
// The title strip: white on navy, 15 px high letters.
constexpr QColor TitleBackground(0, 0, 128);
constexpr int TitlePixelSize = 15;

// The dialog's boxes and the main-window boxes they are filled from and copied to.
struct SampleField {
    QLineEdit* Ui::SaveDialog::*dialogEdit;
    Box mainBox;
};

constexpr std::array<SampleField, 4> SampleFields{{
    {&Ui::SaveDialog::numberEdit, Box::SampleNumber},
    {&Ui::SaveDialog::sampleNameEdit, Box::SampleName},
    {&Ui::SaveDialog::materialEdit, Box::Material},
    {&Ui::SaveDialog::commentEdit, Box::Comment},
}};

} // namespace

SaveDialog::SaveDialog(ResultSetHost& host, MessageBoxes& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::SaveDialog>()),
      host_(host),
      messages_(messages)
{
    setFont(CommonFont());
    ui_->setupUi(this);
    move(ScreenPosition);

    const QPalette system = palette();
    QPalette desktop = system;
    desktop.setColor(QPalette::Window, DesktopColour);
    setPalette(desktop);

    QPalette buttonFace = desktop;
    buttonFace.setColor(QPalette::Window, system.color(QPalette::Button));
    ui_->saveItemsGroup->setPalette(buttonFace);

    QPalette title = desktop;
    title.setColor(QPalette::Window, TitleBackground);
    title.setColor(QPalette::WindowText, system.color(QPalette::Base));
    ui_->titleLabel->setPalette(title);
    QFont titleFont = CommonFont();
    titleFont.setPixelSize(TitlePixelSize);
    ui_->titleLabel->setFont(titleFont);

    KeepEditsSingleLine(this);

    ConnectGuarded(ui_->okButton, &QPushButton::clicked, this, &SaveDialog::ConfirmSave, messages_);
    ConnectGuarded(ui_->cancelButton, &QPushButton::clicked, this, &SaveDialog::Cancel, messages_);
    PressButtonsWithKeys(*this, *ui_->okButton, *ui_->cancelButton);
}

SaveDialog::~SaveDialog() = default;

void SaveDialog::Open()
{
    const MainWindowView& form = host_.View();
    for (const SampleField& field : SampleFields)
        (ui_.get()->*field.dialogEdit)->setText(QString::fromStdString(form.EditText(field.mainBox)));
    show();
    raise();
    activateWindow();
}

// Confirm. The four values reach the main window before any check, so they stay there even
// when the number is refused or the overwrite declined.
void SaveDialog::ConfirmSave()
{
    MainWindowView& form = host_.View();
    for (const SampleField& field : SampleFields)
        form.SetEditText(field.mainBox, (ui_.get()->*field.dialogEdit)->text().toStdString());

    const std::string numberText = form.EditText(Box::SampleNumber);
    const std::string owner = objectName().toStdString();
    if (!FileNumberInRange(numberText)) {
        messages_.show({owner, std::string(SaveNumberOutOfRange), "警告", MessageButtons::Ok});
        return;
    }

    // The set is named by the number as typed, as SaveData names it: "05" is data05_00.dat.
    // Without a question the save keeps whatever set another program or window writes
    // under the number meanwhile, and the question comes when it finds one there.
    if (ResultSetOccupied(host_.WorkingFolder(), numberText)) {
        ReplaceIfConfirmed();
    } else {
        try {
            host_.SaveResults(ExistingSet::Keep);
        } catch (const ResultSetExists&) {
            ReplaceIfConfirmed();
        }
    }

    // A save that threw has left before this point: the dialog stays open for another try.
    host_.DialogClosing();
    hide();
}

// The overwrite question; Yes replaces the set under the number.
void SaveDialog::ReplaceIfConfirmed()
{
    overwriteConfirmed = messages_.show({objectName().toStdString(), "ファイルが存在しています。上書きしますか？", "警告",
                                          MessageButtons::YesNo})
        == MessageAnswer::Yes;
    if (overwriteConfirmed)
        host_.SaveResults(ExistingSet::Replace);
}

// Cancel: nothing reaches the main window and nothing is written.
void SaveDialog::Cancel()
{
    host_.DialogClosing();
    hide();
    overwriteConfirmed = false;
}

} // namespace fermisim
