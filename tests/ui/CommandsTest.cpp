// The main window's commands other than the start button: drawing and clearing the charts,
// exit, the options page and the options file at start-up, the version and ReadMe windows,
// and saving and loading through the two dialogs.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "ui/widgets/Chart.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/AboutDialog.h"
#include "ui/LoadDialog.h"
#include "ui/ReadmeWindow.h"
#include "ui/SaveDialog.h"
#include "ui/ProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <array>
#include <iomanip>
#include <ostream>
#include <iterator>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr int RowCount = 9901;
constexpr const char* Form1Name = MainWindow::WindowName;

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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

class Commands : public UiFixture {
protected:
    std::filesystem::path OptionsFile() const { return WorkingFolder() / "option" / "option.DAT"; }

    // Rows 0..2 of a small result: 10, 20 and 40 K.
    void PutThreeRows()
    {
        FermiCalculation& fermi = Calculation();
        const std::array<double, 3> temperatures{10, 20, 40};
        for (int i = 0; i < 3; ++i) {
            fermi.temperatures[i] = temperatures[i];
            fermi.inverseTemperatures[i] = 1000 / temperatures[i];
            fermi.electronDensities[i] = 1e10 * (i + 1);
            fermi.holeDensities[i] = 1e5 * (i + 1);
            fermi.fermiLevels[i] = 1.1 - 0.01 * i;
        }
    }

    // A run answered No, with manual drawing, so the charts stay empty.
    void RunWithoutDrawing()
    {
        Main().SetAutoDrawIndex(1);
        messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No,
                        Form1Name);
        Press(Main(), "BitBtn1");
        ASSERT_EQ(Calculation().pointCount, RowCount);
    }

    void ExpectLoadQuestion(MessageAnswer answer)
    {
        messages.Expect("データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo, answer, Form1Name);
    }

    // "読 込" answered Yes: the load dialog is open.
    void OpenLoadDialog()
    {
        ExpectLoadQuestion(MessageAnswer::Yes);
        Press(Main(), "Button9");
        ASSERT_TRUE(Windows().Load().isVisible());
    }

    // The load dialog's load button with this number.
    void LoadNumber(const char* number)
    {
        LoadDialog& dialog = Windows().Load();
        Child<QLineEdit>(dialog, "Edit1").setText(QString::fromLatin1(number));
        Press(dialog, "Button2");
    }
};

TEST_F(Commands, DrawBeforeAnyRunLeavesEveryChartEmpty)
{
    Press(Main(), "Button7");
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    const ProgressWindow& progress = Windows().Progress();
    EXPECT_TRUE(progress.isHidden());
    EXPECT_EQ(progress.StatusText(), QStringLiteral("グラフを作図中です。"));
}

// Drawing never empties the series: the second drawing is a second curve over the first.
TEST_F(Commands, DrawingTwiceAfterARunHoldsEveryPointTwice)
{
    RunWithoutDrawing();
    Press(Main(), "Button7");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    Press(Main(), "Button7");
    ASSERT_EQ(SeriesCounts(Main()), Six(2 * RowCount));

    for (const char* chart : {"Chart1", "Chart3"}) {
        const Chart& drawn = Child<Chart>(Main(), chart);
        ASSERT_EQ(drawn.SeriesCount(), 4) << chart;
        const std::vector<ChartPoint>& first = drawn.Series(0).Points();
        const std::vector<ChartPoint>& second = drawn.Series(2).Points();
        int unpaired = 0;
        for (int k = 0; k < RowCount; ++k)
            unpaired += first[k].x != second[k].x || first[k].y != second[k].y;
        EXPECT_EQ(unpaired, 0) << chart;
    }
}

class ClearQuestion : public Commands, public ::testing::WithParamInterface<MessageAnswer> {};

// Yes empties the six series and keeps the results, so drawing brings the same curves back.
TEST_P(ClearQuestion, YesClearsTheChartsOnly)
{
    const bool yes = GetParam() == MessageAnswer::Yes;
    PutThreeRows();
    Press(Main(), "Button7");
    const std::vector<ChartPoint> before = Child<Chart>(Main(), "Chart2").Series(0).Points();

    messages.Expect("グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo, GetParam(), Form1Name);
    Press(Main(), "Button10");
    EXPECT_EQ(SeriesCounts(Main()), Six(yes ? 0 : 3));
    EXPECT_EQ(Calculation().temperatures[2], 40.0);

    if (yes) {
        Press(Main(), "Button7");
        const std::vector<ChartPoint>& after = Child<Chart>(Main(), "Chart2").Series(0).Points();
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
    messages.Expect("  終了します。よろしいですか？", "お知らせ", MessageButtons::OkCancel, row.answer, Form1Name);
    Press(Main(), row.command);
    EXPECT_EQ(Main().isVisible(), row.answer == MessageAnswer::Cancel);
    EXPECT_TRUE(std::filesystem::is_empty(WorkingFolder() / "data"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExitQuestion,
                         ::testing::Values(ExitRow{"Button3", MessageAnswer::Ok}, ExitRow{"Button3", MessageAnswer::Cancel},
                                           ExitRow{"N2", MessageAnswer::Ok}, ExitRow{"N2", MessageAnswer::Cancel}),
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
                         ::testing::Values(InfoRow{"N8", "AboutBox"}, InfoRow{"ReadMe1", "Form6"}),
    [](const auto& row) { return std::string(row.param.command); });

// The page lies over the command buttons and comes back on the tab last in front.
TEST_F(Commands, OptionsPageCoversTheButtonsAndKeepsItsTab)
{
    MainWindow& form = Main();
    form.show();
    auto* page = &Child<QTabWidget>(form, "PageControl2");
    Press(form, "N7");
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("TabSheet5"));
    const QWidget* atStartButton = form.centralWidget()->childAt(Child(form, "BitBtn1").geometry().center());
    EXPECT_TRUE(atStartButton == page || page->isAncestorOf(atStartButton))
        << "the start button is reachable under the options page";

    page->setCurrentIndex(0);
    Press(form, "Button11");
    EXPECT_TRUE(page->isHidden());
    Press(form, "N7");
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
}

struct ConfirmRow {
    const char* button;
    int tab;        // the page tab that holds the button
    int startMode;  // RadioGroup1 before confirming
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
    Press(form, "N7");
    form.SetStartModeIndex(row.startMode);
    Child<RadioGroup>(form, "RadioGroup3").ItemButton(1)->click();
    Child<QCheckBox>(form, "CheckBox1").click();
    Child<QCheckBox>(form, "CheckBox2").click();
    Child<QTabWidget>(form, "PageControl2").setCurrentIndex(row.tab);
    Press(form, row.button);

    EXPECT_EQ(ReadBytes(OptionsFile()), row.file);
    EXPECT_TRUE(Child(form, "PageControl2").isHidden());
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(ShownBoxes(form), "1");
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsConfirm,
                         ::testing::Values(ConfirmRow{"Button4", 1, 0, "//12345\r\n0\r\n1\r\nA\r\nA\r\n"},
                                           ConfirmRow{"Button6", 0, 0, "//12345\r\n0\r\n1\r\nA\r\nA\r\n"},
                                           ConfirmRow{"Button4", 1, 2, "//12345\r\n2\r\n1\r\nA\r\nA\r\n"},
                                           ConfirmRow{"Button6", 0, -1, "//12345\r\n-1\r\n1\r\nA\r\nA\r\n"}),
    [](const auto& row) { return std::string(row.param.button) + "_StartMode" + test::NumberName(row.param.startMode); });

class OptionsCancel : public Commands, public ::testing::WithParamInterface<const char*> {};

// Cancel writes nothing and undoes nothing.
TEST_P(OptionsCancel, LeavesTheFileAndKeepsTheChanges)
{
    MainWindow& form = Main();
    const std::string before = ReadBytes(OptionsFile());
    Press(form, "N7");
    Child<RadioGroup>(form, "RadioGroup3").ItemButton(1)->click();
    Child<QCheckBox>(form, "CheckBox2").click();
    Press(form, GetParam());

    EXPECT_TRUE(Child(form, "PageControl2").isHidden());
    EXPECT_EQ(ReadBytes(OptionsFile()), before);
    EXPECT_EQ(form.AutoDrawIndex(), 1);
    EXPECT_FALSE(form.IsChecked(Permission::WriteComment));
}

INSTANTIATE_TEST_SUITE_P(Buttons, OptionsCancel, ::testing::Values("Button5", "Button11"),
    [](const auto& row) { return std::string(row.param); });

// A cancelled change of the drawing choice still governs the next run.
TEST_F(Commands, CancelledManualDrawingStillKeepsTheNextRunUndrawn)
{
    Press(Main(), "N7");
    Child<RadioGroup>(Main(), "RadioGroup3").ItemButton(1)->click();
    Press(Main(), "Button11");
    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No, Form1Name);
    Press(Main(), "BitBtn1");
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    EXPECT_EQ(ReadBytes(OptionsFile()), std::string(DesignOptions));
}

TEST_F(Commands, FailedOptionsWriteNamesTheFile)
{
    Main();
    std::filesystem::remove_all(WorkingFolder() / "option");
    Press(Main(), "N7");
    messages.Expect("ファイル " + OptionsFile().string() + " を保存できませんでした（保存先のフォルダがありません）",
                    ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, Form1Name);
    Press(Main(), "Button4");
    EXPECT_TRUE(Child(Main(), "PageControl2").isHidden());
    EXPECT_FALSE(std::filesystem::exists(WorkingFolder() / "option"));
}

TEST_F(Commands, StartUpWithModeTwoShowsOnlyItsBox)
{
    std::filesystem::copy_file(test::FixturePath("options/mode2_manual.DAT"), OptionsFile(),
                               std::filesystem::copy_options::overwrite_existing);
    const MainWindow& form = Main();
    EXPECT_EQ(form.DopingModeIndex(), 2);
    EXPECT_EQ(ShownBoxes(form), "3");
    EXPECT_EQ(form.StartModeIndex(), 2);
    EXPECT_EQ(form.AutoDrawIndex(), 1);
    EXPECT_FALSE(form.IsChecked(Permission::ChangeSampleNumberAndName));
    EXPECT_FALSE(form.IsChecked(Permission::WriteComment));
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
    EXPECT_EQ(form.StartModeIndex(), row.startMode);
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
    messages.Expect("オプションファイルが見つかりませんでした。", "エラー", MessageButtons::Ok, MessageAnswer::Ok, Form1Name);
    const MainWindow& form = Main();
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(form.AutoDrawIndex(), 0);
}

class SaveCommand : public Commands, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveCommand, OpensTheDialogWithTheCurrentTexts)
{
    MainWindow& form = Main();
    form.SetEditText(Box::SampleNumber, "4");
    form.SetEditText(Box::SampleName, "試料Ｂ");
    form.SetEditText(Box::Material, "Ge");
    form.SetEditText(Box::Comment, "コメント：二回目");
    Store().temperatures[0] = 10;
    Press(form, GetParam());

    const SaveDialog& dialog = Windows().Save();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(form.isEnabled());
    const std::pair<const char*, const char*> boxes[] = {
        {"Edit1", "4"}, {"Edit2", "試料Ｂ"}, {"Edit3", "Ge"}, {"Edit4", "コメント：二回目"}};
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(Child<QLineEdit>(dialog, box).text().toStdString(), text) << box;
}

// Before any run or load the table holds no result: a save would write empty data files
// that no load reads back, so none is offered.
TEST_P(SaveCommand, RefusesATableWithoutAResult)
{
    MainWindow& form = Main();
    messages.Expect("保存する結果がありません。計算を実行するか、結果を読み込んでから保存してください。", "警告",
                    MessageButtons::Ok, MessageAnswer::Ok, MainWindow::WindowName);
    Press(form, GetParam());

    EXPECT_FALSE(Windows().Save().isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(std::filesystem::is_empty(Store().workingFolder / "data"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SaveCommand, ::testing::Values("Button8", "Save1"),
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
                         ::testing::Values(LoadCommandRow{"Button9", MessageAnswer::Yes},
                                           LoadCommandRow{"Button9", MessageAnswer::No},
                                           LoadCommandRow{"N3", MessageAnswer::Yes}, LoadCommandRow{"N3", MessageAnswer::No}),
    [](const auto& row) { return std::string(row.param.command) + "_" + AnswerName(row.param.answer); });

// A set saved after a run comes back into the calculation object row by row, with 1000/T as the run
// computed it, and is drawn on top of what the charts hold.
TEST_F(Commands, LoadingASetSavedAfterARunRestoresAndDrawsIt)
{
    Main().SetEditText(Box::SampleName, "保存した試料");
    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, Form1Name);
    Press(Main(), "BitBtn1");
    ASSERT_TRUE(Windows().Save().isVisible());
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    Press(Windows().Save(), "Button1");
    ASSERT_TRUE(Main().isEnabled());
    ASSERT_EQ(SeriesCounts(Main()), Six(RowCount));

    FermiCalculation& fermi = Calculation();
    const auto run = std::make_unique<const FermiCalculation>(fermi);
    fermi = FermiCalculation();
    fermi.pointCount = 17;
    Main().SetEditText(Box::SampleName, "別の試料");

    OpenLoadDialog();
    messages.Expect("Loadが完了しました。", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    LoadNumber("0");

    int differentRows = 0;
    for (int i = 0; i < RowCount; ++i) {
        const bool same = fermi.temperatures[i] == run->temperatures[i] && fermi.fermiLevels[i] == run->fermiLevels[i]
            && fermi.electronDensities[i] == run->electronDensities[i] && fermi.holeDensities[i] == run->holeDensities[i]
            && fermi.inverseTemperatures[i] == run->inverseTemperatures[i];
        if (!same && differentRows++ < 5)
            ADD_FAILURE() << std::setprecision(17) << "row " << i << ": T " << fermi.temperatures[i] << " / "
                          << run->temperatures[i] << ", 1000/T " << fermi.inverseTemperatures[i] << " / "
                          << run->inverseTemperatures[i];
    }
    EXPECT_EQ(differentRows, 0);
    EXPECT_EQ(fermi.inverseTemperatures[RowCount - 1], 1.0);
    EXPECT_EQ(fermi.temperatures[RowCount], 0.0);
    EXPECT_EQ(fermi.pointCount, 17) << "a load leaves the row counter";
    EXPECT_EQ(Main().EditText(Box::SampleName), "保存した試料");
    EXPECT_EQ(Main().EditText(Box::SampleNumber), "0");
    EXPECT_EQ(SeriesCounts(Main()), Six(2 * RowCount));
    EXPECT_TRUE(Windows().Load().isHidden());
    EXPECT_TRUE(Main().isEnabled());
}

// A header of another kind: the message of the file object and nothing more.
TEST_F(Commands, RefusedHeaderLoadsNothing)
{
    std::filesystem::copy_file(test::FixturePath("results/header_code1234.dat"), WorkingFolder() / "data" / "data3_00.dat");
    PutThreeRows();
    Press(Main(), "Button7");
    OpenLoadDialog();
    messages.Expect("違う形のファイルを開こうとしています", "警告", MessageButtons::Ok, MessageAnswer::Ok, Form1Name);
    LoadNumber("3");

    EXPECT_EQ(Calculation().temperatures[0], 10.0);
    EXPECT_EQ(Calculation().temperatures[3], 0.0);
    EXPECT_EQ(SeriesCounts(Main()), Six(3));
    EXPECT_TRUE(Windows().Load().isHidden());
    EXPECT_TRUE(Main().isEnabled());
}

// Row 5 holds 0 K: rows 0..4 and the four values of row 5 arrive, its 1000/T does not, and
// the load ends there with the division error, the dialog still open.
TEST_F(Commands, ZeroTemperatureStopsTheLoadAtItsRow)
{
    ResultStore& stored = Store();
    for (int i = 0; i < RowCount; ++i) {
        stored.temperatures[i] = i == 5 ? 0 : 10 + 0.5 * i;
        stored.fermiLevels[i] = 0.5;
        stored.electronDensities[i] = 1e12;
        stored.holeDensities[i] = 1e3;
    }
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    stored.SaveData(Main());

    FermiCalculation& fermi = Calculation();
    for (int i = 0; i < 7; ++i) {
        fermi.temperatures[i] = 99;
        fermi.inverseTemperatures[i] = -1;
    }
    OpenLoadDialog();
    messages.Expect("0 による浮動小数点数除算", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, LoadDialog::WindowName);
    LoadNumber("0");

    EXPECT_EQ(fermi.temperatures[4], 12.0);
    EXPECT_EQ(fermi.inverseTemperatures[4], 1000 / 12.0);
    EXPECT_EQ(fermi.temperatures[5], 0.0);
    EXPECT_EQ(fermi.fermiLevels[5], 0.5);
    EXPECT_EQ(fermi.holeDensities[5], 1e3);
    EXPECT_EQ(fermi.inverseTemperatures[5], -1.0);
    EXPECT_EQ(fermi.temperatures[6], 99.0);
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    EXPECT_TRUE(Windows().Load().isVisible());
    EXPECT_FALSE(Main().isEnabled());
}

} // namespace
} // namespace fermisim
