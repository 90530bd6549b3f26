#include "RecordingHost.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "files/HeaderStandIns.h"

#include "files/ShiftJis.h"
#include "support/PlainMainWindow.h"
#include "ui/LoadDialog.h"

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

// A result set's identification as the save wrote it.
struct SavedSet {
    std::string number;
    std::string sample;
    std::string material;
    std::string comment;
};

class LoadDialogTest : public UiFixture {
protected:
    // The dialog as OpenLoadDialog leaves it: shown, the main window disabled.
    void SetUp() override
    {
        UiFixture::SetUp();
        target = std::make_unique<RecordingHost>(messages, Store());
        dialog = std::make_unique<LoadDialog>(*target, messages);
        target->dialog = dialog.get();
        target->enabled = false;
        dialog->Open();
    }

    void TearDown() override
    {
        dialog.reset();
        target.reset();
        UiFixture::TearDown();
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

    std::array<std::string, 3> PreviewTexts() const { return {Text("Edit2"), Text("Edit3"), Text("Edit4")}; }
    void SetPreviewTexts(const std::array<std::string, 3>& texts)
    {
        SetText("Edit2", texts[0]);
        SetText("Edit3", texts[1]);
        SetText("Edit4", texts[2]);
    }

    // Saves a complete result set (header and ten data files) through the file object, as
    // the save dialog would; its temperatures run 10.0, 10.1, ... K.
    void Save(const SavedSet& set)
    {
        PlainMainWindow writer(messages);
        writer.SetEditText(Box::SampleNumber, set.number);
        writer.SetEditText(Box::SampleName, set.sample);
        writer.SetEditText(Box::Material, set.material);
        writer.SetEditText(Box::Comment, set.comment);
        const auto store = std::make_unique<ResultStore>(WorkingFolder());
        for (std::size_t row = 0; row < RowCapacity; ++row)
            store->temperatures[row] = 10.0 + 0.1 * static_cast<double>(row);
        messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
        store->SaveData(writer);
        ASSERT_TRUE(messages.AllAnswered()) << "the save of set " << set.number << " did not finish";
    }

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
        messages.Expect(text, Warning, MessageButtons::Ok, MessageAnswer::Ok, LoadDialog::WindowName);
    }

    void ExpectErrorReport(const std::string& text)
    {
        messages.Expect(text, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, LoadDialog::WindowName);
    }

    // The dialog is still open and the main window still disabled.
    void ExpectStillOpen() const
    {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(target->enabled);
    }

    // The dialog went away and gave the main window back.
    void ExpectClosed() const
    {
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_TRUE(target->enabled);
    }

    std::unique_ptr<RecordingHost> target;
    std::unique_ptr<LoadDialog> dialog;
};

TEST_F(LoadDialogTest, IsTheDesignedBorderlessWindow)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("Form5"));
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
        {"GroupBox1", ""},
        {"Label1", " Load Dialog"},
        {"GroupBox2", ""},
        {"Label2", "ファイルNo．"},
        {"Edit1", "0"},
        {"Label3", "をLoadする"},
        {"Label4", "試料名"},
        {"Edit2", ""},
        {"Label5", "素材名"},
        {"Edit3", ""},
        {"Label6", "コメント"},
        {"Edit4", ""},
        {"Label7", "ファイルＮｏ．"},
        {"Label8", "0"},
        {"Label9", "をＬｏａｄ しますか？"},
        {"Button1", "プレビュー"},
        {"Button2", "読み込み"},
        {"Button3", "中     止"},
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
    EXPECT_EQ(dialog->childAt(300, 20), &Control("Label1"));
    EXPECT_EQ(dialog->childAt(1, 20), &Control("GroupBox1"));
    EXPECT_EQ(dialog->childAt(1, 26), &Control("GroupBox2"));
}

TEST_F(LoadDialogTest, FontsAndColoursFollowTheDesign)
{
    const QLabel& title = Control<QLabel>("Label1");
    EXPECT_TRUE(title.font().bold());
    EXPECT_EQ(title.font().pixelSize(), 16);
    EXPECT_EQ(title.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(title.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Highlight));
    EXPECT_TRUE(title.autoFillBackground());

    const QLabel& echo = Control<QLabel>("Label8");
    EXPECT_TRUE(echo.font().bold());
    EXPECT_EQ(echo.font().pixelSize(), 19);
    EXPECT_EQ(echo.palette().color(QPalette::WindowText), QColor(Qt::red));

    for (const char* name : {"Label4", "Label5", "Label6"}) {
        EXPECT_TRUE(Control(name).font().bold()) << name;
        EXPECT_EQ(Control(name).font().pixelSize(), 12) << name;
    }
    for (const char* name : {"Label2", "Label3", "Label7", "Label9", "Edit1", "Button1"}) {
        EXPECT_FALSE(Control(name).font().bold()) << name;
        EXPECT_EQ(Control(name).font().pixelSize(), 12) << name;
    }
    EXPECT_NE(dialog->palette().color(QPalette::Window), Control("GroupBox2").palette().color(QPalette::Window));
}

TEST_F(LoadDialogTest, TabOrderAndNoDefaultButton)
{
    std::vector<std::string> order;
    QWidget* widget = &Control("Edit1");
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != &Control("Edit1") && order.size() < 20);
    EXPECT_EQ(order, (std::vector<std::string>{"Edit1", "Button1", "Edit2", "Edit3", "Edit4", "Button2", "Button3"}));

    for (const char* name : {"Button1", "Button2", "Button3"}) {
        EXPECT_FALSE(Control<QPushButton>(name).isDefault()) << name;
        EXPECT_FALSE(Control<QPushButton>(name).autoDefault()) << name;
    }
}

// Label8 echoes Edit1 whether the program or the user changes it.
TEST_F(LoadDialogTest, NumberEchoFollowsEveryChange)
{
    SetText("Edit1", "7");
    EXPECT_EQ(LabelText("Label8"), "7");

    QLineEdit& edit = Control<QLineEdit>("Edit1");
    for (const QChar character : QStringLiteral("10")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(LabelText("Label8"), "710");
    EXPECT_GE(Control("Label8").width(), Control<QLabel>("Label8").sizeHint().width()) << "the echo is cut";

    edit.clear();
    EXPECT_EQ(LabelText("Label8"), "");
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
    SetText("Edit1", row.text);
    if (!row.inRange)
        ExpectWarning(OutOfRange);

    Click("Button1");

    const std::array<std::string, 3> expected =
        row.inRange ? std::array<std::string, 3>{set.sample, set.material, set.comment}
                    : std::array<std::string, 3>{"前", "の", "値"};
    EXPECT_EQ(PreviewTexts(), expected);
    ExpectStillOpen();
    EXPECT_TRUE(target->loads.empty());
}

TEST_P(LoadDialogNumber, LoadTakesOnlyNumbersZeroToTen)
{
    const NumberRow& row = GetParam();
    const SavedSet set{row.text, std::string("試料") + row.text, "Si", ""};
    Save(set);
    SetText("Edit1", row.text);
    if (!row.inRange)
        ExpectWarning(OutOfRange);

    Click("Button2");

    ExpectClosed();
    if (row.inRange) {
        ASSERT_EQ(target->loads.size(), 1u);
        EXPECT_EQ(target->loads[0].sampleNumber, row.text);
        EXPECT_EQ(target->view.EditText(Box::SampleName), set.sample);
    } else {
        EXPECT_TRUE(target->loads.empty());
        EXPECT_EQ(target->view.EditText(Box::SampleName), PlainMainWindow::DesignText(Box::SampleName));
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
    SetText("Edit1", "05");

    Click("Button1");
    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"ゼロ五", "Ge", "05 の組"}));

    Click("Button2");
    ASSERT_EQ(target->loads.size(), 1u);
    EXPECT_EQ(target->loads[0].sampleNumber, "05");
    EXPECT_EQ(target->view.EditText(Box::SampleNumber), "05");
    EXPECT_EQ(target->view.EditText(Box::SampleName), "ゼロ五");
    ExpectClosed();
}

TEST_F(LoadDialogTest, NumberAsTypedFindsNoSetSavedUnderAnotherSpelling)
{
    Save({"5", "五", "Si", "5 の組"});
    SetText("Edit1", "05");
    SetPreviewTexts({"前", "の", "値"});

    ExpectWarning(Missing);
    Click("Button1");
    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"前", "の", "値"}));
    ExpectStillOpen();

    ExpectWarning(Missing);
    Click("Button2");
    EXPECT_TRUE(target->loads.empty());
    EXPECT_EQ(target->view.EditText(Box::SampleNumber), PlainMainWindow::DesignText(Box::SampleNumber));
    ExpectClosed();
}

// The load runs while the dialog is on screen and the main window disabled; the number
// reaches the sample-number box before it, and the file object fills the table from that set.
TEST_F(LoadDialogTest, LoadWritesTheNumberIntoEdit17ThenLoads)
{
    Save({"7", "七番", "GaAs", "読み込む組"});
    Store().temperatures.fill(0.0);
    SetText("Edit1", "7");

    Click("Button2");

    ASSERT_EQ(target->loads.size(), 1u);
    EXPECT_EQ(target->loads[0].sampleNumber, "7");
    EXPECT_FALSE(target->loads[0].mainWindowEnabled);
    EXPECT_TRUE(target->loads[0].dialogVisible);
    EXPECT_EQ(target->view.EditText(Box::SampleName), "七番");
    EXPECT_EQ(target->view.EditText(Box::Material), "GaAs");
    EXPECT_EQ(target->view.EditText(Box::Comment), "読み込む組");
    EXPECT_EQ(Store().temperatures[9900], 1000.0)
        << std::setprecision(17) << Store().temperatures[9900];
    ExpectClosed();
}

class LoadDialogEmptyNumber : public LoadDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoadDialogEmptyNumber, EmptyBoxBecomesZero)
{
    Save({"0", "零番", "Si", ""});
    SetText("Edit1", "");
    ASSERT_EQ(LabelText("Label8"), "");

    Click(GetParam());

    EXPECT_EQ(Text("Edit1"), "0");
    EXPECT_EQ(LabelText("Label8"), "0");
    if (std::string(GetParam()) == "Button1") {
        EXPECT_EQ(Text("Edit2"), "零番");
        ExpectStillOpen();
    } else {
        ASSERT_EQ(target->loads.size(), 1u);
        EXPECT_EQ(target->loads[0].sampleNumber, "0");
        ExpectClosed();
    }
}

INSTANTIATE_TEST_SUITE_P(PreviewAndLoad, LoadDialogEmptyNumber, ::testing::Values("Button1", "Button2"),
    [](const auto& row) { return std::string(row.param); });

TEST_F(LoadDialogTest, HeaderOfThreeLinesFillsTheSampleNameAndEmptiesTheRest)
{
    Save({"1", "全部", "Si", "コメントあり"});
    WriteHeader("2", {"%CODE:2456", "%FileNo 2", "%試料名三行だけ"});
    SetText("Edit1", "1");
    Click("Button1");
    ASSERT_EQ(PreviewTexts(), (std::array<std::string, 3>{"全部", "Si", "コメントあり"}));

    SetText("Edit1", "2");
    Click("Button1");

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
    SetText("Edit1", "3");
    Click("Button1");
    const std::array<std::string, 3> shown{"三番", "Si", "前の組"};
    ASSERT_EQ(PreviewTexts(), shown);

    const FailedPreview failures[] = {
        {"4", Missing, Warning},
        {"11", OutOfRange, Warning},
        {"abc", "'abc' は整数ではありません", ProgramTitle},
        {"4", Missing, Warning},
    };
    for (const FailedPreview& failure : failures) {
        messages.Expect(failure.text, failure.caption, MessageButtons::Ok, MessageAnswer::Ok, LoadDialog::WindowName);
        SetText("Edit1", failure.number);
        Click("Button1");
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

    SetText("Edit1", "3");
    Click("Button1");
    EXPECT_TRUE(recorder.boxesShownAtRaise.empty());

    const std::size_t boxesBefore = messages.Shown().size();
    ExpectWarning(Missing);
    SetText("Edit1", "4");
    Click("Button1");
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
    SetText("Edit1", "6");
    ExpectWarning(Missing);

    Click("Button1");

    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"前", "の", "値"}));
    ExpectStillOpen();
}

TEST_P(LoadDialogAbsentHeader, LoadReportsTheMissingFileAndCloses)
{
    MakeAbsentHeader();
    Store().temperatures[42] = 123.4;
    SetText("Edit1", "6");
    ExpectWarning(Missing);

    Click("Button2");

    EXPECT_TRUE(target->loads.empty());
    EXPECT_EQ(target->view.EditText(Box::SampleNumber), PlainMainWindow::DesignText(Box::SampleNumber));
    EXPECT_EQ(Store().temperatures[42], 123.4);
    EXPECT_EQ(Store().temperatures[0], 0.0);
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
    SetText("Edit1", "6");
    ExpectWarning(Refusal());

    Click("Button1");

    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"前", "の", "値"}));
    ExpectStillOpen();
}

TEST_P(LoadDialogUnreadableHeader, LoadNamesItAndCloses)
{
    const test::HeaderStandIn standIn(GetParam().kind, Header());
    if (!standIn.Failure().empty())
        GTEST_SKIP() << standIn.Failure();
    SetText("Edit1", "6");
    ExpectWarning(Refusal());

    Click("Button2");

    EXPECT_TRUE(target->loads.empty());
    EXPECT_EQ(target->view.EditText(Box::SampleNumber), PlainMainWindow::DesignText(Box::SampleNumber));
    ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadDialogUnreadableHeader, ::testing::ValuesIn(test::HeaderStandInCases()),
                         test::ByName());

TEST_F(LoadDialogTest, CancelAfterAPreviewLoadsNothing)
{
    Save({"3", "三番", "Si", "前の組"});
    SetText("Edit1", "3");
    Click("Button1");

    Click("Button3");

    ExpectClosed();
    EXPECT_TRUE(target->loads.empty());
    for (const Box box : {Box::SampleName, Box::SampleNumber, Box::Comment, Box::Material})
        EXPECT_EQ(target->view.EditText(box), PlainMainWindow::DesignText(box)) << "box " << BoxNumber(box);
}

// Opening again fills nothing: the number and the preview stay from the last use.
TEST_F(LoadDialogTest, OpeningAgainKeepsTheBoxes)
{
    Save({"3", "三番", "Si", "前の組"});
    SetText("Edit1", "3");
    Click("Button1");
    Click("Button3");
    target->enabled = false;

    dialog->Open();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text("Edit1"), "3");
    EXPECT_EQ(LabelText("Label8"), "3");
    EXPECT_EQ(PreviewTexts(), (std::array<std::string, 3>{"三番", "Si", "前の組"}));
}

// A number text that is not an integer stops either button: the error report, nothing
// read, the dialog open and the main window disabled.
TEST_F(LoadDialogTest, TextThatIsNoIntegerStopsBothButtons)
{
    Save({"1", "一番", "Si", ""});
    const char* const texts[] = {"abc", "1.5", "１", " ", "1 "};
    for (const char* button : {"Button1", "Button2"}) {
        for (const char* text : texts) {
            ExpectErrorReport(std::string("'") + text + "' は整数ではありません");
            SetText("Edit1", text);
            Click(button);
            EXPECT_EQ(Text("Edit1"), text) << button;
            EXPECT_EQ(Text("Edit2"), "") << button << " with '" << text << "'";
            ExpectStillOpen();
        }
    }
    EXPECT_TRUE(target->loads.empty());
}

// An error raised by the load itself (line 6 holds no integer) ends the handler: the
// dialog stays open over the disabled main window.
TEST_F(LoadDialogTest, ErrorInsideTheLoadLeavesTheDialogOpen)
{
    WriteHeader("8", {"%CODE:2456", "%FileNo 8", "%試料名壊れた", "%素材名Si", "%コメント： 条件が数でない", "%条件 x"});
    SetText("Edit1", "8");
    ExpectErrorReport("'x' は整数ではありません");

    Click("Button2");

    ASSERT_EQ(target->loads.size(), 1u);
    EXPECT_EQ(target->view.EditText(Box::SampleNumber), "8");
    EXPECT_EQ(target->view.EditText(Box::SampleName), "壊れた");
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
    SetText("Edit1", "9");

    Click("Button1");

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
