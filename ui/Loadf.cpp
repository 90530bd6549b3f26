#include "ui/Loadf.h"

#include "ui_Loadf.h"

#include "files/ResultFiles.h"
#include "platform/Conversions.h"
#include "platform/MainWindowView.h"
#include "platform/MessageBoxes.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/HandlerGuard.h"
#include "platform/qt/SingleLineValidator.h"

#include <array>
#include <string_view>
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

// Result sets are numbered 0 to 10.
constexpr int LowestFileNumber = 0;
constexpr int HighestFileNumber = 10;

// The main window's sample-number box, from which the load takes the number.
constexpr int FileNumberEdit = 17;

constexpr const char* OutOfRangeText = "ファイルNo．が規定の範囲を超えています";
constexpr const char* MissingFileText = "ファイルが存在しません";
constexpr const char* WarningCaption = "警告";

// Lines 3 to 5 of a header file (0-based 2 to 4) and the boxes that preview them.
struct PreviewLine {
    std::size_t index;
    std::string_view key;
    QLineEdit* Ui::TForm5::*box;
};

constexpr std::array<PreviewLine, 3> PreviewLines{{
    {2, HeaderKey::SampleName, &Ui::TForm5::Edit2},
    {3, HeaderKey::Material, &Ui::TForm5::Edit3},
    {4, HeaderKey::Comment, &Ui::TForm5::Edit4},
}};
constexpr int PreviewLineCount = 5;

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

bool HeaderFilePresent(const std::filesystem::path& path)
{
    return ReadRawHeaderLines(path, 1).has_value();
}

} // namespace

TForm5::TForm5(LoadTarget& target, MessageBoxes& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::TForm5>()),
      target_(target),
      messages_(messages)
{
    setFont(CommonFont());
    ui->setupUi(this);
    KeepEditsSingleLine(this);
    setFixedSize(size());
    move(ScreenPosition);

    FillBackground(*this, InactiveCaptionColour);
    FillBackground(*ui->GroupBox2, ScrollBarColour);
    FillBackground(*ui->Label1, palette().color(QPalette::Highlight));
    SetColour(*ui->Label1, QPalette::WindowText, Qt::white);
    ui->Label1->setFont(BoldPixelFont(TitlePixelSize));
    SetColour(*ui->Label8, QPalette::WindowText, Qt::red);
    ui->Label8->setFont(BoldPixelFont(NumberEchoPixelSize));

    // The title strip keeps its designed size; the other labels fit their texts.
    for (QLabel* label : ui->GroupBox2->findChildren<QLabel*>())
        label->adjustSize();

    ConnectGuarded(ui->Edit1, &QLineEdit::textChanged, this, &TForm5::Edit1Change, messages_);
    ConnectGuarded(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click, messages_);
    ConnectGuarded(ui->Button2, &QPushButton::clicked, this, &TForm5::Button2Click, messages_);
    ConnectGuarded(ui->Button3, &QPushButton::clicked, this, &TForm5::Button3Click, messages_);
}

TForm5::~TForm5() = default;

void TForm5::Open()
{
    show();
    raise();
    activateWindow();
}

void TForm5::Edit1Change()
{
    ui->Label8->setText(ui->Edit1->text());
    ui->Label8->adjustSize();
}

// Preview: the number as typed names the header file (05 gives data05_00.dat). The
// dialog stays open whatever the outcome.
void TForm5::Button1Click()
{
    if (!FileNumberInRange())
        return;
    const std::optional<std::vector<std::string>> lines =
        ReadRawHeaderLines(HeaderFilePath(target_.WorkingFolder(), ui->Edit1->text().toStdString()), PreviewLineCount);
    if (!lines) {
        ShowWarning(MissingFileText);
        raise();
        activateWindow();
        return;
    }
    // The keys are cut by their length in Shift-JIS bytes, not compared; a line the file
    // lacks empties its box.
    for (const PreviewLine& line : PreviewLines) {
        const std::string value = line.index < lines->size() ? HeaderValue((*lines)[line.index], line.key) : std::string();
        ((*ui).*line.box)->setText(QString::fromStdString(value));
    }
}

// Load: the number is written out again in plain decimal (05 gives 5) and names the
// header file and Edit17. Once the number is an integer the dialog closes, whatever the
// outcome; an error raised by the load itself leaves it open.
void TForm5::Button2Click()
{
    if (const std::optional<int> number = FileNumberInRange()) {
        const std::string numberText = IntToStr(*number);
        if (HeaderFilePresent(HeaderFilePath(target_.WorkingFolder(), numberText))) {
            target_.View().SetEditText(FileNumberEdit, numberText);
            target_.LoadFromDialog();
        } else {
            ShowWarning(MissingFileText);
        }
    }
    Close();
}

void TForm5::Button3Click()
{
    Close();
}

// Checked before any file name is built from the text, so a file name only ever holds
// the text of an integer 0..10.
std::optional<int> TForm5::FileNumberInRange()
{
    if (ui->Edit1->text().isEmpty())
        ui->Edit1->setText(QStringLiteral("0"));
    const int number = StrToInt(ui->Edit1->text().toStdString());
    if (number < LowestFileNumber || number > HighestFileNumber) {
        ShowWarning(OutOfRangeText);
        return std::nullopt;
    }
    return number;
}

void TForm5::ShowWarning(const std::string& text)
{
    messages_.show({WindowName, text, WarningCaption, MessageButtons::Ok});
}

void TForm5::Close()
{
    target_.SetEnabled(true);
    hide();
}

} // namespace fermisim
