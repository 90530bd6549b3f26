#include "ui/LoadDialog.h"

#include "ui_LoadDialog.h"

#include "files/resultset/FileNumber.h"
#include "files/resultset/HeaderText.h"
#include "files/resultset/ResultFiles.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/DialogKeys.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/SingleLineValidator.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace fermisim {

namespace {

// Top-left corner of the borderless window on the screen, px.
constexpr QPoint ScreenPosition{352, 337};

// The system colours of the design in the Windows standard scheme: clInactiveCaption
// for the window, clScrollBar for the working area. The title strip takes the
// selection colour of the platform's palette.
constexpr QColor InactiveCaptionColour{191, 205, 219};
constexpr QColor ScrollBarColour{200, 200, 200};

constexpr int TitlePixelSize = 16;
constexpr int NumberEchoPixelSize = 19;

constexpr const char* WarningCaption = "警告";

// Lines 3 to 5 of a header file (0-based 2 to 4) and the boxes that preview them.
struct PreviewLine {
    std::size_t index;
    std::string_view key;
    QLineEdit* Ui::LoadDialog::*box;
};

constexpr std::array<PreviewLine, 3> PreviewLines{{
    {2, HeaderKey::SampleName, &Ui::LoadDialog::sampleNameEdit},
    {3, HeaderKey::Material, &Ui::LoadDialog::materialEdit},
    {4, HeaderKey::Comment, &Ui::LoadDialog::commentEdit},
}};

QFont BoldPixelFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void FillBackground(QWidget& widget, const QColor& colour)
{
    SetColour(widget, QPalette::Window, colour);
    widget.setAutoFillBackground(true);
}

} // namespace

LoadDialog::LoadDialog(const ResultStore& store, MessageBoxes& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::LoadDialog>()),
      store_(store),
      messages_(messages)
{
    setFont(CommonFont());
    ui_->setupUi(this);
    KeepEditsSingleLine(this);
    setFixedSize(size());
    move(ScreenPosition);

    FillBackground(*this, InactiveCaptionColour);
    FillBackground(*ui_->previewGroup, ScrollBarColour);
    FillBackground(*ui_->titleLabel, palette().color(QPalette::Highlight));
    SetColour(*ui_->titleLabel, QPalette::WindowText, Qt::white);
    ui_->titleLabel->setFont(BoldPixelFont(TitlePixelSize));
    SetColour(*ui_->confirmNumber, QPalette::WindowText, Qt::red);
    ui_->confirmNumber->setFont(BoldPixelFont(NumberEchoPixelSize));

    // The title strip keeps its designed size; the other labels fit their texts.
    for (QLabel* label : ui_->previewGroup->findChildren<QLabel*>())
        label->adjustSize();

    ConnectGuarded(ui_->numberEdit, &QLineEdit::textChanged, this, &LoadDialog::EchoNumber, messages_);
    ConnectGuarded(ui_->previewButton, &QPushButton::clicked, this, &LoadDialog::Preview, messages_);
    ConnectGuarded(ui_->loadButton, &QPushButton::clicked, this, &LoadDialog::LoadSelected, messages_);
    ConnectGuarded(ui_->cancelButton, &QPushButton::clicked, this, &LoadDialog::Close, messages_);
    PressButtonsWithKeys(*this, *ui_->loadButton, *ui_->cancelButton);
}

LoadDialog::~LoadDialog() = default;

void LoadDialog::Open(SetTaker take)
{
    take_ = std::move(take);
    show();
    raise();
    activateWindow();
}

void LoadDialog::EchoNumber()
{
    ui_->confirmNumber->setText(ui_->numberEdit->text());
    ui_->confirmNumber->adjustSize();
}

// Preview: the number as typed names the header file (05 gives data05_00.dat). The
// dialog stays open whatever the outcome.
void LoadDialog::Preview()
{
    const std::optional<std::string> number = NumberInRange();
    if (!number)
        return;
    const SetHeader header = ReadSetHeader(store_.workingFolder, *number, HeaderLineCount);
    if (header.refusal) {
        ShowWarning(*header.refusal);
        raise();
        activateWindow();
        return;
    }
    const std::vector<std::string>& lines = header.lines;
    // The keys are cut by their length in Shift-JIS bytes, not compared; a line the file
    // lacks empties its box.
    for (const PreviewLine& line : PreviewLines) {
        const std::string value = line.index < lines.size() ? HeaderValue(lines[line.index], line.key) : std::string();
        ((*ui_).*line.box)->setText(QString::fromStdString(value));
    }
    // A set of a model other than the default one names it beside the material.
    const CarrierModel model = HeaderModel(lines);
    ui_->modelLabel->setText(model.IsDefault() ? QString() : QString::fromStdString(ModelDescription(model)));
}

// Load: the number as typed, as the save wrote it, names the set. Once the number is an
// integer the dialog closes, whatever the outcome; an error raised by the load itself
// leaves it open.
void LoadDialog::LoadSelected()
{
    if (const std::optional<std::string> number = NumberInRange()) {
        if (const std::optional<std::string> refusal = ResultSetRefusal(store_.workingFolder, *number))
            ShowWarning(*refusal);
        else
            take_(*number, store_.LoadData(*number));
    }
    Close();
}

// Checked before any file name is built from the text, so a file name only ever holds
// the text of an integer 0..10.
std::optional<std::string> LoadDialog::NumberInRange()
{
    const std::string number = LoadNumberText(ui_->numberEdit->text().toStdString());
    if (ui_->numberEdit->text().isEmpty())
        ui_->numberEdit->setText(QString::fromStdString(number));
    if (!FileNumberInRange(number)) {
        ShowWarning(std::string(LoadNumberOutOfRange));
        return std::nullopt;
    }
    return number;
}

void LoadDialog::ShowWarning(const std::string& text)
{
    messages_.show({this, text, WarningCaption, MessageButtons::Ok});
}

void LoadDialog::Close()
{
    emit Closed();
    hide();
}

} // namespace fermisim
