// The main window's commands other than the start button: drawing and clearing the charts,
// exit, the options page and the options file at start-up, the version and ReadMe windows,
// and saving and loading through the two dialogs.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "calc/Sweep.h"
#include "files/text/ShiftJis.h"
#include "ui/SampleBoxes.h"
#include "support/PlainMainWindow.h"
#include "ui/widgets/Chart.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/AboutDialog.h"
#include "ui/LoadDialog.h"
#include "ui/ReadmeWindow.h"
#include "ui/SampleInput.h"
#include "ui/SaveDialog.h"
#include "ui/ProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr int RowCount = 9901;
constexpr const char* MainWindowName = "mainWindow";
constexpr const char* SaveQuestion = "計算が終了しました。SAVEしますか？";
constexpr const char* Loaded = "Loadが完了しました。";
constexpr const char* NothingToSave = "保存する結果がありません。計算を実行するか、結果を読み込んでから保存してください。";

using test::ReadBytes;

const char* AnswerName(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return "OK";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    }
    return "?";
}

// The chart of the Fermi level against 1000/T.
const Chart& LevelByInverseTemperature(const MainWindow& window)
{
    return Child<Chart>(window, "levelByInverseTemperatureChart");
}

class Commands : public UiFixture {
protected:
    std::filesystem::path OptionsFile() const { return WorkingFolder() / "option" / "option.DAT"; }

    // A run of the design values of mode 0, answered No and drawn at once.
    void Run()
    {
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::No, MainWindowName);
        Press(Main(), "runButton");
        ASSERT_EQ(SeriesCounts(Main()), Six(RowCount));
    }

    // A run answered No, with manual drawing, so the charts stay empty.
    void RunWithoutDrawing()
    {
        Group(Main(), "autoDrawGroup").Select(1);
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::No, MainWindowName);
        Press(Main(), "runButton");
        ASSERT_EQ(Main().EditText(Box::ConductionType), "ｎ 型") << "the run did not end";
    }

    // Writes result set `number` with these rows under the design texts, the sample name
    // given; the data files' lines after the rows hold zeros.
    void SaveSet(const std::string& number, const std::string& sample, const std::vector<ResultRow>& rows)
    {
        PlainMainWindow boxes;
        boxes.SetEditText(Box::SampleNumber, number);
        boxes.SetEditText(Box::SampleName, sample);
        Store().SaveData(HeaderOfBoxes(boxes, CarrierModel{}), rows);
    }

    void ExpectLoadQuestion(MessageAnswer answer)
    {
        messages.Expect("データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo, answer, MainWindowName);
    }

    // "読 込" answered Yes: the load dialog is open.
    void OpenLoadDialog()
    {
        ExpectLoadQuestion(MessageAnswer::Yes);
        Press(Main(), "loadButton");
        ASSERT_TRUE(Windows().Load().isVisible());
    }

    // The load dialog's load button with this number.
    void LoadNumber(const char* number)
    {
        LoadDialog& dialog = Windows().Load();
        Child<QLineEdit>(dialog, "numberEdit").setText(QString::fromLatin1(number));
        Press(dialog, "loadButton");
    }

    // A load that ends in an error: its report in the load dialog, which stays open, then
    // the dialog cancelled.
    void LoadFailingWith(const char* number, const std::string& report)
    {
        OpenLoadDialog();
        messages.Expect(report, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, "loadDialog");
        LoadNumber(number);
        ASSERT_TRUE(Windows().Load().isVisible());
        ASSERT_FALSE(Main().isEnabled());
        Press(Windows().Load(), "cancelButton");
    }
};

TEST_F(Commands, DrawBeforeAnyRunLeavesEveryChartEmpty)
{
    Press(Main(), "drawButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    const ProgressWindow& progress = Windows().Progress();
    EXPECT_TRUE(progress.isHidden());
    EXPECT_EQ(progress.StatusText(), QStringLiteral("グラフを作図中です。"));
}

// Drawing the result already drawn adds no copy of it: its curves stay as they are.
TEST_F(Commands, DrawingTwiceAfterARunDrawsTheResultOnce)
{
    RunWithoutDrawing();
    Press(Main(), "drawButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    const std::vector<ChartPoint> first = LevelByInverseTemperature(Main()).Series(0).Points();
    Press(Main(), "drawButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    EXPECT_EQ(LevelByInverseTemperature(Main()).Series(0).Points().size(), first.size());
}

class ClearQuestion : public Commands, public ::testing::WithParamInterface<MessageAnswer> {};

// Yes empties the six series and keeps the result, so drawing brings the same curves back.
TEST_P(ClearQuestion, YesClearsTheChartsOnly)
{
    const bool yes = GetParam() == MessageAnswer::Yes;
    Run();
    const std::vector<ChartPoint> before = LevelByInverseTemperature(Main()).Series(0).Points();

    messages.Expect("グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo, GetParam(), MainWindowName);
    Press(Main(), "clearButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(yes ? 0 : RowCount));

    if (yes) {
        Press(Main(), "drawButton");
        const std::vector<ChartPoint>& after = LevelByInverseTemperature(Main()).Series(0).Points();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k) {
            EXPECT_EQ(after[k].x, before[k].x) << k;
            EXPECT_EQ(after[k].y, before[k].y) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearQuestion, ::testing::Values(MessageAnswer::Yes, MessageAnswer::No),
    [](const auto& row) { return std::string(AnswerName(row.param)); });

struct ExitRow {
    const char* command;
    MessageAnswer answer;
};

void PrintTo(const ExitRow& row, std::ostream* out)
{
    *out << row.command << " answered " << AnswerName(row.answer);
}

class ExitQuestion : public Commands, public ::testing::WithParamInterface<ExitRow> {};

// The button and the menu item share the question; only OK closes the window.
TEST_P(ExitQuestion, OkClosesTheMainWindow)
{
    const ExitRow& row = GetParam();
    Main().show();
    messages.Expect("  終了します。よろしいですか？", "お知らせ", MessageButtons::OkCancel, row.answer, MainWindowName);
    Press(Main(), row.command);
    EXPECT_EQ(Main().isVisible(), row.answer == MessageAnswer::Cancel);
    EXPECT_TRUE(std::filesystem::is_empty(WorkingFolder() / "data"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExitQuestion,
                         ::testing::Values(ExitRow{"exitButton", MessageAnswer::Ok}, ExitRow{"exitButton", MessageAnswer::Cancel},
                                           ExitRow{"exitAction", MessageAnswer::Ok}, ExitRow{"exitAction", MessageAnswer::Cancel}),
    [](const auto& row) { return std::string(row.param.command) + "_" + AnswerName(row.param.answer); });

TEST_F(Commands, TheWindowsOwnCloseButtonClosesWithoutAQuestion)
{
    Main().show();
    EXPECT_TRUE(Main().close());
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(messages.Shown().empty());
}

struct InfoRow {
    const char* command;
    const char* window;
};

void PrintTo(const InfoRow& row, std::ostream* out)
{
    *out << row.command << " shows " << row.window;
}

class InfoWindowCommand : public Commands, public ::testing::WithParamInterface<InfoRow> {};

// Chosen twice, the command shows one window, and the main window stays usable.
TEST_P(InfoWindowCommand, ShowsOneWindowBesideTheMainWindow)
{
    const InfoRow& row = GetParam();
    Main().show();
    Press(Main(), row.command);
    Press(Main(), row.command);

    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        shown += window->objectName() == QLatin1String(row.window) && window->isVisible();
    EXPECT_EQ(shown, 1) << row.window;
    EXPECT_TRUE(Main().isEnabled());
    EXPECT_TRUE(Main().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, InfoWindowCommand,
                         ::testing::Values(InfoRow{"versionAction", "aboutDialog"}, InfoRow{"readmeAction", "readmeWindow"}),
    [](const auto& row) { return std::string(row.param.command); });

// The page lies over the command buttons and comes back on the tab last in front.
TEST_F(Commands, OptionsPageCoversTheButtonsAndKeepsItsTab)
{
    MainWindow& form = Main();
    form.show();
    auto* page = &Child<QTabWidget>(form, "optionsPages");
    Press(form, "optionsAction");
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("sampleSettingsTab"));
    const QWidget* atStartButton = form.centralWidget()->childAt(Child(form, "runButton").geometry().center());
    EXPECT_TRUE(atStartButton == page || page->isAncestorOf(atStartButton))
        << "the start button is reachable under the options page";

    page->setCurrentIndex(0);
    Press(form, "cancelStartupButton");
    EXPECT_TRUE(page->isHidden());
    Press(form, "optionsAction");
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("startupTab"));
}

struct ConfirmRow {
    const char* button;
    int tab;        // the page tab that holds the button
    int startMode;  // the start mode chosen before confirming
    const char* file;
};

void PrintTo(const ConfirmRow& row, std::ostream* out)
{
    *out << row.button << " with start mode " << row.startMode;
}

class OptionsConfirm : public Commands, public ::testing::WithParamInterface<ConfirmRow> {};

// Both "変更する" buttons hide the page and write the four controls as they are; the start
// mode takes effect only at the next start.
TEST_P(OptionsConfirm, WritesTheFourSettings)
{
    const ConfirmRow& row = GetParam();
    MainWindow& form = Main();
    Press(form, "optionsAction");
    Group(form, "startModeGroup").Select(row.startMode);
    Child<RadioGroup>(form, "autoDrawGroup").ItemButton(1)->click();
    Child<QCheckBox>(form, "allowNumberAndNameChangeCheck").click();
    Child<QCheckBox>(form, "allowCommentCheck").click();
    Child<QTabWidget>(form, "optionsPages").setCurrentIndex(row.tab);
    Press(form, row.button);

    EXPECT_EQ(ReadBytes(OptionsFile()), row.file);
    EXPECT_TRUE(Child(form, "optionsPages").isHidden());
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(ShownBoxes(form), "1");
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsConfirm,
                         ::testing::Values(ConfirmRow{"applySampleSettingsButton", 1, 0, "//12345\r\n0\r\n1\r\nA\r\nA\r\n"},
                                           ConfirmRow{"applyStartupButton", 0, 0, "//12345\r\n0\r\n1\r\nA\r\nA\r\n"},
                                           ConfirmRow{"applySampleSettingsButton", 1, 2, "//12345\r\n2\r\n1\r\nA\r\nA\r\n"},
                                           ConfirmRow{"applyStartupButton", 0, -1, "//12345\r\n-1\r\n1\r\nA\r\nA\r\n"}),
    [](const auto& row) { return std::string(row.param.button) + "_StartMode" + test::NumberName(row.param.startMode); });

class OptionsCancel : public Commands, public ::testing::WithParamInterface<const char*> {};

// Cancel writes nothing and undoes nothing.
TEST_P(OptionsCancel, LeavesTheFileAndKeepsTheChanges)
{
    MainWindow& form = Main();
    const std::string before = ReadBytes(OptionsFile());
    Press(form, "optionsAction");
    Child<RadioGroup>(form, "autoDrawGroup").ItemButton(1)->click();
    Child<QCheckBox>(form, "allowCommentCheck").click();
    Press(form, GetParam());

    EXPECT_TRUE(Child(form, "optionsPages").isHidden());
    EXPECT_EQ(ReadBytes(OptionsFile()), before);
    EXPECT_EQ(Group(form, "autoDrawGroup").SelectedIndex(), 1);
    EXPECT_FALSE(Child<QCheckBox>(form, "allowCommentCheck").isChecked());
}

INSTANTIATE_TEST_SUITE_P(Buttons, OptionsCancel, ::testing::Values("cancelSampleSettingsButton", "cancelStartupButton"),
    [](const auto& row) { return std::string(row.param); });

// A cancelled change of the drawing choice still governs the next run.
TEST_F(Commands, CancelledManualDrawingStillKeepsTheNextRunUndrawn)
{
    Press(Main(), "optionsAction");
    Child<RadioGroup>(Main(), "autoDrawGroup").ItemButton(1)->click();
    Press(Main(), "cancelStartupButton");
    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No, MainWindowName);
    Press(Main(), "runButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    EXPECT_EQ(ReadBytes(OptionsFile()), std::string(DesignOptions));
}

TEST_F(Commands, FailedOptionsWriteNamesTheFile)
{
    Main();
    std::filesystem::remove_all(WorkingFolder() / "option");
    Press(Main(), "optionsAction");
    messages.Expect("ファイル " + OptionsFile().string() + " を保存できませんでした（保存先のフォルダがありません）",
                    ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    Press(Main(), "applySampleSettingsButton");
    EXPECT_TRUE(Child(Main(), "optionsPages").isHidden());
    EXPECT_FALSE(std::filesystem::exists(WorkingFolder() / "option"));
}

TEST_F(Commands, StartUpWithModeTwoShowsOnlyItsBox)
{
    std::filesystem::copy_file(test::FixturePath("options/mode2_manual.DAT"), OptionsFile(),
                               std::filesystem::copy_options::overwrite_existing);
    const MainWindow& form = Main();
    EXPECT_EQ(form.DopingModeIndex(), 2);
    EXPECT_EQ(ShownBoxes(form), "3");
    EXPECT_EQ(Group(form, "startModeGroup").SelectedIndex(), 2);
    EXPECT_EQ(Group(form, "autoDrawGroup").SelectedIndex(), 1);
    EXPECT_FALSE(Child<QCheckBox>(form, "allowNumberAndNameChangeCheck").isChecked());
    EXPECT_FALSE(Child<QCheckBox>(form, "allowCommentCheck").isChecked());
}

struct StartModeRow {
    const char* line;
    int startMode;
    int dopingMode;
    const char* shown;
};

void PrintTo(const StartModeRow& row, std::ostream* out)
{
    *out << "start mode line '" << row.line << "'";
}

class StartUpMode : public Commands, public ::testing::WithParamInterface<StartModeRow> {};

// Only a start mode of 0..2 selects the doping mode; none leaves mode 0 and its box.
TEST_P(StartUpMode, SelectsTheDopingMode)
{
    const StartModeRow& row = GetParam();
    WriteOptionsFile("//12345\r\n" + std::string(row.line) + "\r\n0\r\n\\\r\n\\\r\n");
    const MainWindow& form = Main();
    EXPECT_EQ(Group(form, "startModeGroup").SelectedIndex(), row.startMode);
    EXPECT_EQ(form.DopingModeIndex(), row.dopingMode);
    EXPECT_EQ(ShownBoxes(form), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, StartUpMode,
                         ::testing::Values(StartModeRow{"0", 0, 0, "1"}, StartModeRow{"1", 1, 1, "2"},
                                           StartModeRow{"2", 2, 2, "3"}, StartModeRow{"1.9", 1, 1, "2"},
                                           StartModeRow{"7", 2, 2, "3"}, StartModeRow{"-1", -1, 0, "1"},
                                           StartModeRow{"-3", -1, 0, "1"}),
    [](const auto& row) { return test::ReadableName(row.param.line); });

// The message comes while the main window is being built, before anything is shown.
TEST_F(Commands, StartUpWithoutOptionsFileReportsItBeforeTheWindowOpens)
{
    std::filesystem::remove(OptionsFile());
    messages.Expect("オプションファイルが見つかりませんでした。", "エラー", MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    const MainWindow& form = Main();
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(Group(form, "autoDrawGroup").SelectedIndex(), 0);
}

struct OptionsProblemRow {
    const char* name;
    std::string bytes;  // option/option.DAT; a FIFO of that name for none
    std::string message;
    std::string caption;
};

void PrintTo(const OptionsProblemRow& row, std::ostream* out)
{
    *out << row.name;
}

class StartUpOptionsProblem : public Commands, public ::testing::WithParamInterface<OptionsProblemRow> {};

// An options file the program cannot take is reported at start, and the page shows the
// design values even where the file held others before the faulty line.
TEST_P(StartUpOptionsProblem, IsReportedAndTheDesignValuesStay)
{
    const OptionsProblemRow& row = GetParam();
    std::string message = row.message;
    if (row.bytes.empty()) {
        std::filesystem::remove(OptionsFile());
        ASSERT_EQ(::mkfifo(OptionsFile().c_str(), 0600), 0);
        message = "オプションファイル " + OptionsFile().string() + message;
    } else {
        WriteOptionsFile(row.bytes);
    }
    messages.Expect(message, row.caption, MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    const MainWindow& form = Main();
    EXPECT_EQ(Group(form, "startModeGroup").SelectedIndex(), 0);
    EXPECT_EQ(Group(form, "autoDrawGroup").SelectedIndex(), 0);
    EXPECT_TRUE(Child<QCheckBox>(form, "allowNumberAndNameChangeCheck").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(form, "allowCommentCheck").isChecked());
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(ShownBoxes(form), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUpOptionsProblem,
    ::testing::Values(
        OptionsProblemRow{"NotARegularFile", "", " は通常のファイルではないので読み込みませんでした。", "エラー"},
        OptionsProblemRow{"WrongMarker", "//54321\r\n2\r\n1\r\nA\r\nA\r\n", "オプションファイルが開けませんでした。", "エラー"},
        OptionsProblemRow{"DrawingChoiceNotANumber", "//12345\r\n2\r\nx\r\nA\r\nA\r\n",
                          "'x' は浮動小数点数ではありません", ProgramTitle}),
    test::ByName());

class SaveCommand : public Commands, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveCommand, OpensTheDialogWithTheCurrentTexts)
{
    RunWithoutDrawing();
    MainWindow& form = Main();
    form.SetEditText(Box::SampleNumber, "4");
    form.SetEditText(Box::SampleName, "試料Ｂ");
    form.SetEditText(Box::Material, "Ge");
    form.SetEditText(Box::Comment, "コメント：二回目");
    Press(form, GetParam());

    const SaveDialog& dialog = Windows().Save();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(form.isEnabled());
    const std::pair<const char*, const char*> boxes[] = {
        {"numberEdit", "4"}, {"sampleNameEdit", "試料Ｂ"}, {"materialEdit", "Ge"}, {"commentEdit", "コメント：二回目"}};
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(Child<QLineEdit>(dialog, box).text().toStdString(), text) << box;
}

// Before any run or load there is no result: a save would write empty data files that no
// load reads back, so none is offered.
TEST_P(SaveCommand, RefusesWithoutAResult)
{
    MainWindow& form = Main();
    messages.Expect(NothingToSave, "警告", MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    Press(form, GetParam());

    EXPECT_FALSE(Windows().Save().isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(std::filesystem::is_empty(Store().workingFolder / "data"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SaveCommand, ::testing::Values("saveButton", "saveAction"),
    [](const auto& row) { return std::string(row.param); });

struct LoadCommandRow {
    const char* command;
    MessageAnswer answer;
};

void PrintTo(const LoadCommandRow& row, std::ostream* out)
{
    *out << row.command << " answered " << AnswerName(row.answer);
}

class LoadCommand : public Commands, public ::testing::WithParamInterface<LoadCommandRow> {};

TEST_P(LoadCommand, AsksBeforeOpeningTheDialog)
{
    const LoadCommandRow& row = GetParam();
    ExpectLoadQuestion(row.answer);
    Press(Main(), row.command);
    const bool yes = row.answer == MessageAnswer::Yes;
    EXPECT_EQ(Windows().Load().isVisible(), yes);
    EXPECT_EQ(Main().isEnabled(), !yes);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadCommand,
                         ::testing::Values(LoadCommandRow{"loadButton", MessageAnswer::Yes},
                                           LoadCommandRow{"loadButton", MessageAnswer::No},
                                           LoadCommandRow{"loadAction", MessageAnswer::Yes}, LoadCommandRow{"loadAction", MessageAnswer::No}),
    [](const auto& row) { return std::string(row.param.command) + "_" + AnswerName(row.param.answer); });

// A set saved after a run comes back row by row, with 1000/T as the run computed it, and is
// drawn on top of what the charts hold. The save writes the run's rows under the boxes'
// texts and says so while the dialog is still open over the disabled main window.
TEST_F(Commands, LoadingASetSavedAfterARunRestoresAndDrawsIt)
{
    Main().SetEditText(Box::SampleName, "保存した試料");
    messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, MainWindowName);
    Press(Main(), "runButton");
    ASSERT_TRUE(Windows().Save().isVisible());
    struct Moment {
        std::string owner;
        bool dialogVisible;
        bool mainWindowEnabled;
        std::vector<std::string> files;
    };
    std::vector<Moment> saved;
    messages.atEveryBox = [&](const MessageRequest& box) {
        if (box.text == "saveが終了しました")
            saved.push_back({OwnerName(box), Windows().Save().isVisible(), Main().isEnabled(),
                             test::FolderEntries(WorkingFolder() / "data")});
    };
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    Press(Windows().Save(), "okButton");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].owner, "") << "the box belongs to the active window";
    EXPECT_TRUE(saved[0].dialogVisible);
    EXPECT_FALSE(saved[0].mainWindowEnabled);
    EXPECT_EQ(saved[0].files.size(), 11u) << "the message came before the set was written";
    ASSERT_TRUE(Main().isEnabled());
    EXPECT_TRUE(Windows().Save().isHidden());
    ASSERT_EQ(SeriesCounts(Main()), Six(RowCount));
    const std::vector<ResultRow> run = DrawnRows(Main());
    EXPECT_EQ(RowDifferences(run, Sweep(DesignSample(0), CarrierModel{}).rows), "");

    // The sweep's rows and then zeros: the last data file holds rows 9000 to 9999.
    const std::string last = ReadBytes(WorkingFolder() / "data" / "data0_10.dat");
    EXPECT_EQ(last.substr(0, 4), "910 ");
    EXPECT_NE(last.find("\r\n1000 "), std::string::npos) << "no row of 1000 K";
    EXPECT_EQ(last.substr(last.size() - 9), "0 0 0 0\r\n");

    Main().SetEditText(Box::SampleName, "別の試料");
    OpenLoadDialog();
    messages.Expect(Loaded, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    LoadNumber("0");

    EXPECT_EQ(Main().EditText(Box::SampleName), "保存した試料");
    EXPECT_EQ(Main().EditText(Box::SampleNumber), "0");
    ASSERT_EQ(SeriesCounts(Main()), Six(2 * RowCount));
    EXPECT_EQ(RowDifferences(DrawnRows(Main(), 1), run), "");
    EXPECT_EQ(DrawnRows(Main(), 1).back().inverseTemperature, 1.0);
    EXPECT_EQ(DrawnResultName(Main(), 1), "保存した試料 (No.0)");
    EXPECT_TRUE(Windows().Load().isHidden());
    EXPECT_TRUE(Main().isEnabled());
}

// The restored boxes are painted at once, before the load's warning comes over them.
TEST_F(Commands, LoadPaintsTheRestoredBoxesBeforeItsWarning)
{
    RunWithoutDrawing();
    SaveSet("2", "警告の前", Sweep(DesignSample(0), CarrierModel{}).rows);
    std::filesystem::remove(WorkingFolder() / "data" / "data2_10.dat");
    Main().show();
    QCoreApplication::processEvents();

    struct PaintCounter : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return QObject::eventFilter(watched, event);
        }
    } counter;
    std::vector<int> paintsAtWarning;
    messages.atEveryBox = [&](const MessageRequest& box) {
        if (box.caption == "警告" && OwnerName(box) == MainWindowName && box.text != "データを上書きする事になります。よろしいですか？")
            paintsAtWarning.push_back(counter.count);
    };
    OpenLoadDialog();
    Main().installEventFilter(&counter);
    messages.Expect("読み込めなかったデータファイルがあります。読めなかった行には直前に読めた値を入れました。\ndata2_10.dat: "
                    "ファイルがありません",
                    "警告", MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    messages.Expect(Loaded, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    LoadNumber("2");
    Main().removeEventFilter(&counter);

    ASSERT_EQ(paintsAtWarning.size(), 1u);
    EXPECT_GE(paintsAtWarning[0], 1) << "the main window was not painted before the warning";
    EXPECT_EQ(Main().EditText(Box::SampleName), "警告の前");
}

// A header of another kind: the main window's warning and nothing more; the result and the
// charts stay as they were.
TEST_F(Commands, RefusedHeaderLoadsNothing)
{
    std::filesystem::copy_file(test::FixturePath("results/header_code1234.dat"), WorkingFolder() / "data" / "data3_00.dat");
    Run();
    const std::vector<ResultRow> run = DrawnRows(Main());
    OpenLoadDialog();
    messages.Expect("違う形のファイルを開こうとしています", "警告", MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    LoadNumber("3");

    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    EXPECT_EQ(Main().EditText(Box::SampleNumber), "3");
    EXPECT_EQ(Main().EditText(Box::SampleName), DesignText(Box::SampleName));
    EXPECT_TRUE(Windows().Load().isHidden());
    EXPECT_TRUE(Main().isEnabled());

    Press(Main(), "drawButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount)) << "the run is drawn already";
    EXPECT_EQ(RowDifferences(DrawnRows(Main()), run), "");
}

// Row 5 holds 0 K, which has no 1000/T: the header reaches the boxes, the load ends with
// the division error and draws nothing, the dialog still open. The rows before the zero
// are then what "グラフ化" draws, under the loaded set's name: a result is never drawn
// under the name of another.
TEST_F(Commands, ZeroTemperatureStopsTheLoadAtItsRow)
{
    std::vector<ResultRow> rows;
    for (int i = 0; i < RowCount; ++i)
        rows.push_back(RowFromStoredValues(i == 5 ? 0 : 10 + 0.5 * i, 0.5, 1e12, 1e3));
    SaveSet("0", "零度を含む", rows);
    Run();
    Main().SetEditText(Box::SampleName, "走らせた試料");

    LoadFailingWith("0", "0 による浮動小数点数除算");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount)) << "the load drew rows";
    EXPECT_EQ(Main().EditText(Box::SampleName), "零度を含む");

    Press(Main(), "drawButton");
    ASSERT_EQ(Child<Chart>(Main(), "densityByTemperatureChart").SeriesCount(), 4);
    const std::vector<ResultRow> drawn = DrawnRows(Main(), 1);
    EXPECT_EQ(RowDifferences(drawn, std::vector<ResultRow>(rows.begin(), rows.begin() + 5)), "");
    EXPECT_EQ(DrawnResultName(Main(), 1).rfind("零度を含む (No.0)", 0), 0u) << DrawnResultName(Main(), 1);
}

// A load that fails leaves the result of the run before it as it was: a drawing then draws
// the run's rows under the run's name, never under the name of the set that failed.
struct FailedLoad {
    const char* description;
    // Header lines of set 8, UTF-8; none: no set.
    std::vector<std::string> header;
    ShownBox report;
};

void PrintTo(const FailedLoad& row, std::ostream* out)
{
    *out << row.description;
}

class FailedLoadAfterARun : public Commands, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoadAfterARun, LeavesTheRunToBeDrawnUnderItsOwnName)
{
    const FailedLoad& row = GetParam();
    if (!row.header.empty()) {
        std::string text;
        for (const std::string& line : row.header)
            text += line + "\r\n";
        const std::optional<std::string> bytes = EncodeShiftJis(text);
        ASSERT_TRUE(bytes.has_value());
        test::WriteBytes(WorkingFolder() / "data" / "data8_00.dat", *bytes);
    }
    RunWithoutDrawing();
    OpenLoadDialog();
    messages.Expect(row.report.text, row.report.caption, MessageButtons::Ok, MessageAnswer::Ok, row.report.owner);
    LoadNumber("8");
    if (Windows().Load().isVisible())
        Press(Windows().Load(), "cancelButton");
    ASSERT_EQ(SeriesCounts(Main()), Six(0));

    Press(Main(), "drawButton");

    ASSERT_EQ(Child<Chart>(Main(), "levelByTemperatureChart").SeriesCount(), 1);
    EXPECT_EQ(DrawnResultName(Main()), "計算 1 (D 39 meV 1E16)");
    EXPECT_EQ(RowDifferences(DrawnRows(Main()), Sweep(DesignSample(0), CarrierModel{}).rows), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedLoadAfterARun,
    ::testing::Values(
        FailedLoad{"mode line no number",
                   {"%CODE:2456", "%FileNo 8", "%試料名壊れた組", "%素材名Si", "%コメント： 条件が数でない", "%条件 x"},
                   {"loadDialog", "'x' は整数ではありません", ProgramTitle}},
        FailedLoad{"file of another kind",
                   {"%CODE:1234", "%FileNo 8", "%試料名別の形式"},
                   {"mainWindow", "違う形のファイルを開こうとしています", "警告"}},
        FailedLoad{"no set", {}, {"loadDialog", "ファイルが存在しません", "警告"}}),
    [](const auto& row) { return test::DescriptionName(row.param.description); });

// The stored rows after a sweep's (the last 99 lines of data file 10) are kept as a load
// read them: a run leaves them, and the next save writes them back unchanged.
TEST_F(Commands, RowsAfterTheSweepSurviveALoadARunAndASave)
{
    std::vector<ResultRow> rows = Sweep(DesignSample(0), CarrierModel{}).rows;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(RowCount));
    for (int i = RowCount; i < 10000; ++i)
        rows.push_back(RowFromStoredValues(2000 + i, 0.25, 3e14 + i, 7e9));
    SaveSet("4", "末尾のある組", rows);
    const auto lastDataFile = [&](const char* number) {
        return ReadBytes(WorkingFolder() / "data" / ("data" + std::string(number) + "_10.dat"));
    };
    const std::string stored = lastDataFile("4");
    const std::size_t tail = stored.find("\r\n11901 ");
    ASSERT_NE(tail, std::string::npos) << "the fixture holds no row after the sweep's";

    OpenLoadDialog();
    messages.Expect(Loaded, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    LoadNumber("4");
    messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, MainWindowName);
    Press(Main(), "runButton");
    ASSERT_TRUE(Windows().Save().isVisible());
    Child<QLineEdit>(Windows().Save(), "numberEdit").setText(QStringLiteral("6"));
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    Press(Windows().Save(), "okButton");

    const std::string saved = lastDataFile("6");
    EXPECT_TRUE(saved.ends_with(stored.substr(tail))) << "the rows after the sweep's were not written back";
}

// A set whose first row is at 0 K holds no result: after its load has failed, as before any
// run or load, no save is offered.
TEST_F(Commands, SetWithoutARowIsNoResultToSave)
{
    SaveSet("1", "行のない組", {});
    Run();
    LoadFailingWith("1", "0 による浮動小数点数除算");

    messages.Expect(NothingToSave, "警告", MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    Press(Main(), "saveButton");
    EXPECT_FALSE(Windows().Save().isVisible());
    EXPECT_TRUE(Main().isEnabled());

    Press(Main(), "drawButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount)) << "a drawing added rows";
}

// A drawing shows a tenth of the rows drawn, in whole rows, as int(v × 10 ÷ 9990 × 100):
// the 5000 rows of a set before its first 0 K row take the bar from 0 to 49.
TEST_F(Commands, DrawingProgressFollowsATenthOfTheRowsDrawn)
{
    std::vector<ResultRow> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back(RowFromStoredValues(10 + 0.1 * i, 0.5, 1e12, 1e3));
    SaveSet("5", "五千行", rows);
    Run();
    LoadFailingWith("5", "0 による浮動小数点数除算");

    std::vector<int> percents;
    const ProgressWindow& progress = Windows().Progress();
    QObject::connect(&Child<QProgressBar>(progress, "progressBar"), &QProgressBar::valueChanged,
                     [&](int percent) { percents.push_back(percent); });
    Press(Main(), "drawButton");

    ASSERT_EQ(SeriesCounts(Main()), Six(RowCount + 5000));
    std::vector<int> expected;
    for (int percent = 0; percent <= 49; ++percent)
        expected.push_back(percent);
    EXPECT_EQ(percents, expected);
    EXPECT_EQ(progress.PercentText(), QStringLiteral("49 %\u3000完了"));
    EXPECT_EQ(progress.ProgressValue(), 49);
}

} // namespace
} // namespace fermisim
