#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "files/HeaderStandIns.h"

#include "ui/SampleBoxes.h"
#include "files/text/ShiftJis.h"
#include "support/PlainMainWindow.h"
#include "ui/LoadDialog.h"
#include "ui/SampleInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr const char* OutOfRange = "ファイルNo．が規定の範囲を超えています";
constexpr const char* Missing = "ファイルが存在しません";
constexpr const char* Warning = "警告";
constexpr const char* Loaded = "Loadが完了しました。";

// A result set's identification as the save wrote it.
struct SavedSet {
    std::string number;
    std::string sample;
    std::string material;
    std::string comment;
};

// The moment a load finished in the main window: the number in its sample-number box and
// what the user saw.
struct Load {
    std::string sampleNumber;
    bool mainWindowEnabled;
    bool dialogVisible;
};

class LoadDialogTest : public UiFixture {
protected:
    // The dialog as the main window's load command leaves it: shown, the main window
    // disabled. Every load that the main window finishes is noted when it says so.
    void SetUp() override
    {
        UiFixture::SetUp();
        OpenFromTheMainWindow();
        dialog = &Windows().Load();
        messages.atEveryBox = [this](const MessageRequest& box) {
            if (box.text == Loaded)
                loads.push_back({Main().EditText(Box::SampleNumber), Main().isEnabled(), dialog->isVisible()});
        };
    }

    void OpenFromTheMainWindow()
    {
        messages.Expect("データを上書きする事になります。よろしいですか？", Warning, MessageButtons::YesNo,
                        MessageAnswer::Yes, "mainWindow");
        Press(Main(), "loadButton");
        ASSERT_TRUE(Windows().Load().isVisible());
    }

    template <typename Widget = QWidget>
    Widget& Control(const char* name) const
    {
        return test::Child<Widget>(*dialog, name);
    }

    std::string Text(const char* name) const { return Control<QLineEdit>(name).text().toStdString(); }
    std::string LabelText(const char* name) const { return Control<QLabel>(name).text().toStdString(); }
    void SetText(const char* name, const std::string& text) { Control<QLineEdit>(name).setText(QString::fromStdString(text)); }
    void Click(const char* button) { Control<QPushButton>(button).click(); }

    std::array<std::string, 3> PreviewTexts() const { return {Text("sampleNameEdit"), Text("materialEdit"), Text("commentEdit")}; }
    void SetPreviewTexts(const std::array<std::string, 3>& texts)
    {
        SetText("sampleNameEdit", texts[0]);
        SetText("materialEdit", texts[1]);
        SetText("commentEdit", texts[2]);
    }

    // Saves a complete result set (header and ten data files) through the result store, as
    // the save dialog would; its temperatures run 10.0, 10.1, ... K.
    void Save(const SavedSet& set)
    {
        PlainMainWindow writer;
        writer.SetEditText(Box::SampleNumber, set.number);
        writer.SetEditText(Box::SampleName, set.sample);
        writer.SetEditText(Box::Material, set.material);
        writer.SetEditText(Box::Comment, set.comment);
        std::vector<ResultRow> rows;
        for (int row = 0; row < SweepPointCount; ++row)
            rows.push_back(RowFromStoredValues(10.0 + 0.1 * row, 0, 0, 0));
        Store().SaveData(HeaderOfBoxes(writer, CarrierModel{}), rows);
    }

    // The main window finishes the load that comes next.
    void ExpectLoaded() { messages.Expect(Loaded, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok); }

    // Writes a file below data/ with these bytes.
    void WriteDataFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream file(WorkingFolder() / "data" / name, std::ios::binary | std::ios::trunc);
        file << bytes;
    }

    // Writes a header file from UTF-8 lines, in Shift-JIS with CR LF line ends.
    void WriteHeader(const std::string& number, const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        const std::optional<std::string> bytes = EncodeShiftJis(text);
        ASSERT_TRUE(bytes.has_value());
        WriteDataFile("data" + number + "_00.dat", *bytes);
    }

    void CopyFixture(const std::string& fixture, const std::string& name) const
    {
        std::filesystem::copy_file(test::FixturePath("results/" + fixture),
                                   WorkingFolder() / "data" / name);
    }

    void ExpectWarning(const std::string& text)
    {
        messages.Expect(text, Warning, MessageButtons::Ok, MessageAnswer::Ok, "loadDialog");
    }

    void ExpectErrorReport(const std::string& text)
    {
        messages.Expect(text, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, "loadDialog");
    }

    // The dialog is still open and the main window still disabled.
    void ExpectStillOpen()
    {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(Main().isEnabled());
    }

    // The dialog went away and gave the main window back.
    void ExpectClosed()
    {
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_TRUE(Main().isEnabled());
    }

    LoadDialog* dialog = nullptr;
    std::vector<Load> loads;
};

TEST_F(LoadDialogTest, IsTheDesignedBorderlessWindow)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("loadDialog"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Form5"));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dialog->size(), QSize(604, 154));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->pos(), QPoint(352, 337));
}

struct DesignedControl {
    const char* name;
    const char* text;
};

TEST_F(LoadDialogTest, ControlsHaveTheirDesignedTexts)
{
    const DesignedControl controls[] = {
        {"titleBar", ""},
        {"titleLabel", " Load Dialog"},
        {"previewGroup", ""},
        {"numberLabel", "ファイルNo．"},
        {"numberEdit", "0"},
        {"numberSuffix", "をLoadする"},
        {"sampleNameLabel", "試料名"},
        {"sampleNameEdit", ""},
        {"materialLabel", "素材名"},
        {"materialEdit", ""},
        {"commentLabel", "コメント"},
        {"commentEdit", ""},
        {"confirmNumberLabel", "ファイルＮｏ．"},
        {"confirmNumber", "0"},
        {"confirmSuffix", "をＬｏａｄ しますか？"},
        {"previewButton", "プレビュー"},
        {"loadButton", "読み込み"},
        {"cancelButton", "中     止"},
    };
    for (const DesignedControl& control : controls) {
        const QWidget& widget = Control(control.name);
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            text = label->text();
        else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
            text = edit->text();
        else if (const auto* button = qobject_cast<const QPushButton*>(&widget))
            text = button->text();
        EXPECT_EQ(text.toStdString(), std::string(control.text)) << control.name;
    }
}

// The title strip lies over the working area's top seven pixels.
TEST_F(LoadDialogTest, TitleStripLiesOverTheWorkingArea)
{
    EXPECT_EQ(dialog->childAt(300, 20), &Control("titleLabel"));
    EXPECT_EQ(dialog->childAt(1, 20), &Control("titleBar"));
    EXPECT_EQ(dialog->childAt(1, 26), &Control("previewGroup"));
}

TEST_F(LoadDialogTest, FontsAndColoursFollowTheDesign)
{
    const QLabel& title = Control<QLabel>("titleLabel");
    EXPECT_TRUE(title.font().bold());
    EXPECT_EQ(title.font().pixelSize(), 16);
    EXPECT_EQ(title.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(title.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Highlight));
    EXPECT_TRUE(title.autoFillBackground());

    const QLabel& echo = Control<QLabel>("confirmNumber");
    EXPECT_TRUE(echo.font().bold());
    EXPECT_EQ(echo.font().pixelSize(), 19);
    EXPECT_EQ(echo.palette().color(QPalette::WindowText), QColor(Qt::red));

    for (const char* name : {"sampleNameLabel", "materialLabel", "commentLabel"}) {
        EXPECT_TRUE(Control(name).font().bold()) << name;
        EXPECT_EQ(Control(name).font().pixelSize(), 12) << name;
    }
    for (const char* name : {"numberLabel", "numberSuffix", "confirmNumberLabel", "confirmSuffix", "numberEdit", "previewButton"}) {
        EXPECT_FALSE(Control(name).font().bold()) << name;
        EXPECT_EQ(Control(name).font().pixelSize(), 12) << name;
    }
    EXPECT_NE(dialog->palette().color(QPalette::Window), Control("previewGroup").palette().color(QPalette::Window));
}

// Enter presses 読み込み, yet no button is drawn with the frame of a default button.
TEST_F(LoadDialogTest, TabOrderAndButtonsWithoutDefaultFrame)
{
    std::vector<std::string> order;
    QWidget* widget = &Control("numberEdit");
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != &Control("numberEdit") && order.size() < 20);
    EXPECT_EQ(order, (std::vector<std::string>{"numberEdit", "previewButton", "sampleNameEdit", "materialEdit", "commentEdit", "loadButton", "cancelButton"}));

    for (const char* name : {"previewButton", "loadButton", "cancelButton"}) {
        EXPECT_FALSE(Control<QPushButton>(name).isDefault()) << name;
        EXPECT_FALSE(Control<QPushButton>(name).autoDefault()) << name;
    }
}

// The echo of the number follows every change of the number box, by the program or the user.
TEST_F(LoadDialogTest, NumberEchoFollowsEveryChange)
{
    SetText("numberEdit", "7");
    EXPECT_EQ(LabelText("confirmNumber"), "7");

    QLineEdit& edit = Control<QLineEdit>("numberEdit");
    for (const QChar character : QStringLiteral("10")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(LabelText("confirmNumber"), "710");
    EXPECT_GE(Control("confirmNumber").width(), Control<QLabel>("confirmNumber").sizeHint().width()) << "the echo is cut";

    edit.clear();
    EXPECT_EQ(LabelText("confirmNumber"), "");
}

struct NumberRow {
    const char* text;
    bool inRange;
};

void PrintTo(const NumberRow& row, std::ostream* out)
{
    *out << '"' << row.text << '"';
}

class LoadDialogNumber : public LoadDialogTest, public ::testing::WithParamInterface<NumberRow> {};

// A set exists under every number, so only the range decides.
TEST_P(LoadDialogNumber, PreviewShowsOnlyNumbersZeroToTen)
{
    const NumberRow& row = GetParam();
    const SavedSet set{row.text, std::string("試料") + row.text, "Si", std::string("番号 ") + row.text};
    Save(set);
    SetPreviewTexts({"前", "の", "値"});
    SetText("numberEdit", row.text);
    if (!row.inRange)
        ExpectWarning(OutOfRange);

    Click("previewButton");

    const std::array<std::string, 3> expected =
        row.inRange ? std::array<std::string, 3>{set.sample, set.material, set.comment}
                    : std::array<std::string, 3>{"前", "の", "値"};
    EXPECT_EQ(PreviewTexts(), expected);
    ExpectStillOpen();
    EXPECT_TRUE(loads.empty());
}

TEST_P(LoadDialogNumber, LoadTakesOnlyNumbersZeroToTen)
{
    const NumberRow& row = GetParam();
    const SavedSet set{row.text, std::string("試料") + row.text, "Si", ""};
    Save(set);
    SetText("numberEdit", row.text);
    if (row.inRange)
        ExpectLoaded();
    else
        ExpectWarning(OutOfRange);

    Click("loadButton");

    ExpectClosed();
    if (row.inRange) {
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].sampleNumber, row.text);
        EXPECT_EQ(Main().EditText(Box::SampleName), set.sample);
    } else {
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(Main().EditText(Box::SampleName), DesignText(Box::SampleName));
    }
}

INSTANTIATE_TEST_SUITE_P(Range, LoadDialogNumber,
                         ::testing::Values(NumberRow{"0", true}, NumberRow{"10", true}, NumberRow{"-1", false},
                                           NumberRow{"11", false}, NumberRow{"2147483647", false}),
    [](const auto& row) { return test::ReadableName(row.param.text); });

// The preview names the file by the text as typed, the load by the number it stands for.
// A set is named by its number as typed, as the save wrote it: 05 and 5 are two sets, and
// the preview and the load both read the one typed.
TEST_F(LoadDialogTest, NumberAsTypedNamesTheSetForPreviewAndLoad)
{
    Save({"05", "ゼロ五", "Ge", "05 の組"});
    Save({"5", "五", "Si", "5 の組"});
    SetText("numberEdit", "05");

    Click("previewButton");
    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"ゼロ五", "Ge", "05 の組"}));

    ExpectLoaded();
    Click("loadButton");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].sampleNumber, "05");
    EXPECT_EQ(Main().EditText(Box::SampleNumber), "05");
    EXPECT_EQ(Main().EditText(Box::SampleName), "ゼロ五");
    ExpectClosed();
}

TEST_F(LoadDialogTest, NumberAsTypedFindsNoSetSavedUnderAnotherSpelling)
{
    Save({"5", "五", "Si", "5 の組"});
    SetText("numberEdit", "05");
    SetPreviewTexts({"前", "の", "値"});

    ExpectWarning(Missing);
    Click("previewButton");
    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"前", "の", "値"}));
    ExpectStillOpen();

    ExpectWarning(Missing);
    Click("loadButton");
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Main().EditText(Box::SampleNumber), DesignText(Box::SampleNumber));
    ExpectClosed();
}

// The load runs while the dialog is on screen and the main window disabled; the number
// reaches the sample-number box before it, and the main window draws the rows of that set.
TEST_F(LoadDialogTest, LoadWritesTheNumberIntoTheSampleNumberBoxThenLoads)
{
    Save({"7", "七番", "GaAs", "読み込む組"});
    SetText("numberEdit", "7");
    ExpectLoaded();

    Click("loadButton");

    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].sampleNumber, "7");
    EXPECT_FALSE(loads[0].mainWindowEnabled);
    EXPECT_TRUE(loads[0].dialogVisible);
    EXPECT_EQ(Main().EditText(Box::SampleName), "七番");
    EXPECT_EQ(Main().EditText(Box::Material), "GaAs");
    EXPECT_EQ(Main().EditText(Box::Comment), "読み込む組");
    const std::vector<ResultRow> drawn = DrawnRows(Main());
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(SweepPointCount));
    EXPECT_EQ(drawn.front().temperature, 10.0);
    EXPECT_EQ(drawn.back().temperature, 1000.0) << std::setprecision(17) << drawn.back().temperature;
    ExpectClosed();
}

class LoadDialogEmptyNumber : public LoadDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoadDialogEmptyNumber, EmptyBoxBecomesZero)
{
    Save({"0", "零番", "Si", ""});
    SetText("numberEdit", "");
    ASSERT_EQ(LabelText("confirmNumber"), "");
    if (std::string(GetParam()) == "loadButton")
        ExpectLoaded();

    Click(GetParam());

    EXPECT_EQ(Text("numberEdit"), "0");
    EXPECT_EQ(LabelText("confirmNumber"), "0");
    if (std::string(GetParam()) == "previewButton") {
        EXPECT_EQ(Text("sampleNameEdit"), "零番");
        ExpectStillOpen();
    } else {
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].sampleNumber, "0");
        ExpectClosed();
    }
}

INSTANTIATE_TEST_SUITE_P(PreviewAndLoad, LoadDialogEmptyNumber, ::testing::Values("previewButton", "loadButton"),
    [](const auto& row) { return std::string(row.param); });

TEST_F(LoadDialogTest, HeaderOfThreeLinesFillsTheSampleNameAndEmptiesTheRest)
{
    Save({"1", "全部", "Si", "コメントあり"});
    WriteHeader("2", {"%CODE:2456", "%FileNo 2", "%試料名三行だけ"});
    SetText("numberEdit", "1");
    Click("previewButton");
    ASSERT_EQ(PreviewTexts(), (std::array<std::string, 3>{"全部", "Si", "コメントあり"}));

    SetText("numberEdit", "2");
    Click("previewButton");

    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"三行だけ", "", ""}));
    ExpectStillOpen();
}

struct FailedPreview {
    const char* number;
    std::string text;
    std::string caption;
};

TEST_F(LoadDialogTest, FailedPreviewsKeepTheEarlierTexts)
{
    Save({"3", "三番", "Si", "前の組"});
    SetText("numberEdit", "3");
    Click("previewButton");
    const std::array<std::string, 3> shown{"三番", "Si", "前の組"};
    ASSERT_EQ(PreviewTexts(), shown);

    const FailedPreview failures[] = {
        {"4", Missing, Warning},
        {"11", OutOfRange, Warning},
        {"abc", "'abc' は整数ではありません", ProgramTitle},
        {"4", Missing, Warning},
    };
    for (const FailedPreview& failure : failures) {
        messages.Expect(failure.text, failure.caption, MessageButtons::Ok, MessageAnswer::Ok, "loadDialog");
        SetText("numberEdit", failure.number);
        Click("previewButton");
        EXPECT_EQ(PreviewTexts(), shown) << "after " << failure.number;
        ExpectStillOpen();
    }
}

// Notes, for every raise of the watched window, how many message boxes had been shown.
class RaiseRecorder : public QObject {
public:
    explicit RaiseRecorder(const ScriptedMessageBoxes& boxes) : boxes_(boxes) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            boxesShownAtRaise.push_back(boxes_.Shown().size());
        return QObject::eventFilter(watched, event);
    }

    std::vector<std::size_t> boxesShownAtRaise;

private:
    const ScriptedMessageBoxes& boxes_;
};

// After the box about a missing file the dialog comes to the front again; a preview that
// found its file does not move it.
TEST_F(LoadDialogTest, PreviewOfAMissingFileBringsTheDialogBackToTheFront)
{
    Save({"3", "三番", "Si", ""});
    RaiseRecorder recorder(messages);
    dialog->installEventFilter(&recorder);

    SetText("numberEdit", "3");
    Click("previewButton");
    EXPECT_TRUE(recorder.boxesShownAtRaise.empty());

    const std::size_t boxesBefore = messages.Shown().size();
    ExpectWarning(Missing);
    SetText("numberEdit", "4");
    Click("previewButton");
    EXPECT_EQ(recorder.boxesShownAtRaise, std::vector<std::size_t>{boxesBefore + 1});
    dialog->removeEventFilter(&recorder);
}

// No header file, not even a data folder: the set is not there.
class LoadDialogAbsentHeader : public LoadDialogTest, public ::testing::WithParamInterface<const char*> {
protected:
    void MakeAbsentHeader()
    {
        if (std::string(GetParam()) == "no data folder")
            std::filesystem::remove_all(WorkingFolder() / "data");
    }
};

TEST_P(LoadDialogAbsentHeader, PreviewReportsTheMissingFileAndStaysOpen)
{
    MakeAbsentHeader();
    SetPreviewTexts({"前", "の", "値"});
    SetText("numberEdit", "6");
    ExpectWarning(Missing);

    Click("previewButton");

    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"前", "の", "値"}));
    ExpectStillOpen();
}

TEST_P(LoadDialogAbsentHeader, LoadReportsTheMissingFileAndCloses)
{
    MakeAbsentHeader();
    SetText("numberEdit", "6");
    ExpectWarning(Missing);

    Click("loadButton");

    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Main().EditText(Box::SampleNumber), DesignText(Box::SampleNumber));
    EXPECT_EQ(SeriesCounts(Main()), Six(0)) << "rows were drawn";
    ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadDialogAbsentHeader, ::testing::Values("missing", "no data folder"),
    [](const auto& row) { return test::DescriptionName(row.param); });

// Something that is no readable header stands at the header file's path: both buttons
// name it in their warning, and the preview or the load goes no further.
class LoadDialogUnreadableHeader : public LoadDialogTest, public ::testing::WithParamInterface<test::HeaderStandInCase> {
protected:
    std::filesystem::path Header() const { return WorkingFolder() / "data" / "data6_00.dat"; }

    std::string Refusal() const
    {
        return "ファイル " + Header().string() + " を読み込めませんでした（" + GetParam().cause + "）";
    }
};

TEST_P(LoadDialogUnreadableHeader, PreviewNamesItAndStaysOpen)
{
    const test::HeaderStandIn standIn(GetParam().kind, Header());
    if (!standIn.Failure().empty())
        GTEST_SKIP() << standIn.Failure();
    SetPreviewTexts({"前", "の", "値"});
    SetText("numberEdit", "6");
    ExpectWarning(Refusal());

    Click("previewButton");

    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"前", "の", "値"}));
    ExpectStillOpen();
}

TEST_P(LoadDialogUnreadableHeader, LoadNamesItAndCloses)
{
    const test::HeaderStandIn standIn(GetParam().kind, Header());
    if (!standIn.Failure().empty())
        GTEST_SKIP() << standIn.Failure();
    SetText("numberEdit", "6");
    ExpectWarning(Refusal());

    Click("loadButton");

    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Main().EditText(Box::SampleNumber), DesignText(Box::SampleNumber));
    ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadDialogUnreadableHeader, ::testing::ValuesIn(test::HeaderStandInCases()),
                         test::ByName());

TEST_F(LoadDialogTest, CancelAfterAPreviewLoadsNothing)
{
    Save({"3", "三番", "Si", "前の組"});
    SetText("numberEdit", "3");
    Click("previewButton");

    Click("cancelButton");

    ExpectClosed();
    EXPECT_TRUE(loads.empty());
    for (const Box box : {Box::SampleName, Box::SampleNumber, Box::Comment, Box::Material})
        EXPECT_EQ(Main().EditText(box), DesignText(box)) << "box " << BoxNumber(box);
}

// Escape closes as キャンセル does; Return on a focused button presses it, and from the number
// box (keypad Enter too) loads the set.
TEST_F(LoadDialogTest, EnterLoadsAndEscapeCancels)
{
    Save({"3", "三番", "Si", "前の組"});
    const auto press = [this](const char* focused, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Control(focused).setFocus();
        ASSERT_EQ(dialog->focusWidget(), &Control(focused));
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&Control(focused), &event);
    };
    SetText("numberEdit", "3");
    press("numberEdit", Qt::Key_Escape);
    ExpectClosed();
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Main().EditText(Box::SampleNumber), DesignText(Box::SampleNumber));

    for (const bool keypad : {false, true}) {
        OpenFromTheMainWindow();
        press("previewButton", Qt::Key_Return);
        ExpectStillOpen();
        EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"三番", "Si", "前の組"}));

        ExpectLoaded();
        press("numberEdit", keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        ExpectClosed();
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].sampleNumber, "3");
}

// Opening again fills nothing: the number and the preview stay from the last use.
TEST_F(LoadDialogTest, OpeningAgainKeepsTheBoxes)
{
    Save({"3", "三番", "Si", "前の組"});
    SetText("numberEdit", "3");
    Click("previewButton");
    Click("cancelButton");

    OpenFromTheMainWindow();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Main().isEnabled());
    EXPECT_EQ(Text("numberEdit"), "3");
    EXPECT_EQ(LabelText("confirmNumber"), "3");
    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"三番", "Si", "前の組"}));
}

// A number text that is not an integer stops either button: the error report, nothing
// read, the dialog open and the main window disabled.
TEST_F(LoadDialogTest, TextThatIsNoIntegerStopsBothButtons)
{
    Save({"1", "一番", "Si", ""});
    const char* const texts[] = {"abc", "1.5", "１", " ", "1 "};
    for (const char* button : {"previewButton", "loadButton"}) {
        for (const char* text : texts) {
            ExpectErrorReport(std::string("'") + text + "' は整数ではありません");
            SetText("numberEdit", text);
            Click(button);
            EXPECT_EQ(Text("numberEdit"), text) << button;
            EXPECT_EQ(Text("sampleNameEdit"), "") << button << " with '" << text << "'";
            ExpectStillOpen();
        }
    }
    EXPECT_TRUE(loads.empty());
}

// An error raised by the load itself (line 6 holds no integer) ends the handler: the
// dialog stays open over the disabled main window, which shows the header's texts up to the
// faulty line and draws nothing.
TEST_F(LoadDialogTest, ErrorInsideTheLoadLeavesTheDialogOpen)
{
    WriteHeader("8", {"%CODE:2456", "%FileNo 8", "%試料名壊れた", "%素材名Si", "%コメント： 条件が数でない", "%条件 x"});
    SetText("numberEdit", "8");
    ExpectErrorReport("'x' は整数ではありません");

    Click("loadButton");

    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Main().EditText(Box::SampleNumber), "8");
    EXPECT_EQ(Main().EditText(Box::SampleName), "壊れた");
    EXPECT_EQ(Main().EditText(Box::Comment), "条件が数でない");
    EXPECT_EQ(Main().DopingModeIndex(), 0);
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    ExpectStillOpen();
}

struct PreviewFixture {
    const char* fixture;
    std::array<std::string, 3> boxes;
};

void PrintTo(const PreviewFixture& row, std::ostream* out)
{
    *out << row.fixture;
}

class LoadDialogPreviewFixture : public LoadDialogTest, public ::testing::WithParamInterface<PreviewFixture> {};

// The keys are cut by their length in Shift-JIS bytes (7, 7, 12), whatever the line holds.
TEST_P(LoadDialogPreviewFixture, PreviewCutsTheKeysByteWise)
{
    CopyFixture(GetParam().fixture, "data9_00.dat");
    SetPreviewTexts({"前", "の", "値"});
    SetText("numberEdit", "9");

    Click("previewButton");

    EXPECT_EQ(PreviewTexts(), GetParam().boxes) << GetParam().fixture;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoadDialogPreviewFixture,
    ::testing::Values(PreviewFixture{"header_mode0_design.dat", {"Si＿No０と呼ぶ", "Si", "コメント：とりあえずの試料です"}},
                      PreviewFixture{"header_lf_only.dat", {"改行だけ", "Si", "LF で終わる行"}},
                      PreviewFixture{"header_mode1_empty_name.dat", {"", "GaAs", "補償された試料"}},
                      PreviewFixture{"header_mode2_empty_comment.dat", {"試料①～ｱ\\", "Si", ""}},
                      // another kind of file: the preview does not look at the marker
                      PreviewFixture{"header_code1234.dat", {"別の形式", "InP", "読まれてはいけない"}},
                      // a double-byte character cut by the line end
                      PreviewFixture{"header_cut_sjis.dat", {"AB\uFFFD", "S\uFFFDi", "テスト\uFFFD"}}),
    [](const auto& row) { return test::DescriptionName(row.param.fixture); });

} // namespace
} // namespace fermisim
