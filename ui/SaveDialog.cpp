#include "ui/SaveDialog.h"

#include "ui_SaveDialog.h"

#include "files/resultset/FileNumber.h"
#include "files/resultset/ResultStore.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/DialogKeys.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/SingleLineValidator.h"

#include <array>
#include <utility>

namespace fermisim {

namespace {

// Top-left corner of the borderless window on the screen, px.
constexpr QPoint ScreenPosition{344, 297};

// The desktop colour of the classic Windows scheme, the window's background.
constexpr QColor DesktopColour(0, 128, 128);
// The title strip: white on navy, 15 px high letters.
constexpr QColor TitleBackground(0, 0, 128);
constexpr int TitlePixelSize = 15;

// The dialog's boxes and the values they hold.
struct SampleField {
    QLineEdit* Ui::SaveDialog::*dialogEdit;
    std::string SetIdentification::*value;
};

constexpr std::array<SampleField, 4> SampleFields{{
    {&Ui::SaveDialog::numberEdit, &SetIdentification::number},
    {&Ui::SaveDialog::sampleNameEdit, &SetIdentification::sampleName},
    {&Ui::SaveDialog::materialEdit, &SetIdentification::material},
    {&Ui::SaveDialog::commentEdit, &SetIdentification::comment},
}};

} // namespace

SaveDialog::SaveDialog(std::filesystem::path workingFolder, MessageBoxes& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::SaveDialog>()),
      workingFolder_(std::move(workingFolder)),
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

void SaveDialog::Open(const SetIdentification& shown, SetWriter write)
{
    write_ = std::move(write);
    for (const SampleField& field : SampleFields)
        (ui_.get()->*field.dialogEdit)->setText(QString::fromStdString(shown.*field.value));
    show();
    raise();
    activateWindow();
}

SetIdentification SaveDialog::Typed() const
{
    SetIdentification typed;
    for (const SampleField& field : SampleFields)
        typed.*field.value = (ui_.get()->*field.dialogEdit)->text().toStdString();
    return typed;
}

// Confirm. The four values are handed back before any check, so they stay in the main
// window even when the number is refused or the overwrite declined.
void SaveDialog::ConfirmSave()
{
    const SetIdentification identification = Typed();
    emit IdentificationConfirmed(identification);

    if (!FileNumberInRange(identification.number)) {
        messages_.show({this, std::string(SaveNumberOutOfRange), "警告", MessageButtons::Ok});
        return;
    }

    // The set is named by the number as typed, as SaveData names it: "05" is data05_00.dat.
    // Without a question the save keeps whatever set another program or window writes
    // under the number meanwhile, and the question comes when it finds one there.
    if (ResultSetOccupied(workingFolder_, identification.number)) {
        ReplaceIfConfirmed(identification);
    } else {
        try {
            write_(identification, ExistingSet::Keep);
        } catch (const ResultSetExists&) {
            ReplaceIfConfirmed(identification);
        }
    }

    // A save that threw has left before this point: the dialog stays open for another try.
    Close();
}

// The overwrite question; Yes replaces the set under the number.
void SaveDialog::ReplaceIfConfirmed(const SetIdentification& identification)
{
    overwriteConfirmed = messages_.show({this, "ファイルが存在しています。上書きしますか？", "警告", MessageButtons::YesNo})
        == MessageAnswer::Yes;
    if (overwriteConfirmed)
        write_(identification, ExistingSet::Replace);
}

// Cancel: nothing is handed back and nothing is written.
void SaveDialog::Cancel()
{
    Close();
    overwriteConfirmed = false;
}

void SaveDialog::Close()
{
    emit Closed();
    hide();
}

} // namespace fermisim
