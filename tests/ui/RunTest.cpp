// The start button's calculation run in the main window: the sweep with its progress, the
// copy into the stored table, the save question and the automatic drawing.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "ui/widgets/Chart.h"
#include "ui/SaveDialog.h"
#include "ui/ProgressWindow.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <array>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr int RowCount = 9901;
constexpr const char* SaveQuestion = "計算が終了しました。SAVEしますか？";
const QString Sweeping = QStringLiteral("ただいま計算中");
const QString Drawing = QStringLiteral("グラフを作図中です。");

class Run : public UiFixture {
protected:
    void ExpectSaveQuestion(MessageAnswer answer)
    {
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, answer, MainWindow::WindowName);
    }

    void ClickStart() { Child<QPushButton>(Main(), "BitBtn1").click(); }

    // Rows of the stored table that differ from the calculation's rows 0..9900, as text.
    std::string StoredTableDifferences()
    {
        std::string differences;
        const FermiCalculation& fermi = Calculation();
        const ResultStore& stored = Store();
        for (int i = 0; i < RowCount; ++i) {
            if (stored.temperatures[i] != fermi.temperatures[i] || stored.fermiLevels[i] != fermi.fermiLevels[i]
                || stored.electronDensities[i] != fermi.electronDensities[i]
                || stored.holeDensities[i] != fermi.holeDensities[i])
                differences.append(" ").append(std::to_string(i));
        }
        return differences;
    }

    bool DataFolderIsEmpty() const { return std::filesystem::is_empty(WorkingFolder() / "data"); }
};

TEST_F(Run, AnsweredNoStoresTheRowsAndDrawsEveryRow)
{
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    const FermiCalculation& fermi = Calculation();
    EXPECT_EQ(fermi.pointCount, RowCount);
    EXPECT_EQ(fermi.temperatures[0], 10.0);
    EXPECT_EQ(fermi.temperatures[RowCount - 1], 1000.0);
    EXPECT_EQ(fermi.inverseTemperatures[0], 100.0);
    EXPECT_EQ(StoredTableDifferences(), "");
    EXPECT_EQ(Store().temperatures[RowCount], 0.0) << "rows after 9900 are not copied";
    EXPECT_EQ(Main().EditText(Box::ConductionType), "ｎ 型");

    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    const ChartSeries& electronsByInverse = Child<Chart>(Main(), "Chart1").Series(0);
    EXPECT_EQ(electronsByInverse.Points().front().x, 1.0);
    EXPECT_EQ(electronsByInverse.Points().back().x, 100.0);
    const ChartSeries& electronsByTemperature = Child<Chart>(Main(), "Chart3").Series(0);
    EXPECT_EQ(electronsByTemperature.Points().front().x, 10.0);
    EXPECT_EQ(electronsByTemperature.Points().back().x, 1000.0);

    const ProgressWindow& progress = Windows().Progress();
    EXPECT_TRUE(progress.isHidden());
    EXPECT_EQ(progress.StatusText(), Drawing);
    EXPECT_EQ(progress.PercentText(), QStringLiteral("99 %\u3000完了"));
    EXPECT_TRUE(Windows().Save().isHidden());
    EXPECT_TRUE(Main().isEnabled());
    EXPECT_TRUE(DataFolderIsEmpty()) << "No writes nothing";
}

// The dialog opens without blocking: the charts are drawn while it is open and the main
// window disabled, and nothing is written until the dialog is confirmed.
TEST_F(Run, AnsweredYesOpensTheSaveDialogAndDisablesTheMainWindow)
{
    Main().SetEditText(Box::SampleNumber, "7");
    Main().SetEditText(Box::SampleName, "試料Ａ");
    ExpectSaveQuestion(MessageAnswer::Yes);
    ClickStart();

    const SaveDialog& dialog = Windows().Save();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, "Edit1").text(), QStringLiteral("7"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "Edit2").text(), QStringLiteral("試料Ａ"));
    EXPECT_FALSE(Main().isEnabled());
    EXPECT_EQ(StoredTableDifferences(), "");
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    EXPECT_TRUE(DataFolderIsEmpty());
}

TEST_F(Run, ManualDrawingLeavesTheChartsEmptyUntilDrawIsPressed)
{
    Main().SetAutoDrawIndex(1);
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    EXPECT_EQ(StoredTableDifferences(), "");
    const ProgressWindow& progress = Windows().Progress();
    EXPECT_TRUE(progress.isHidden());
    EXPECT_EQ(progress.StatusText(), QStringLiteral("計算完了"));
    EXPECT_EQ(progress.PercentText(), QStringLiteral("100 %\u3000完了"));

    Child<QPushButton>(Main(), "Button7").click();
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
}

// No selection in RadioGroup3 counts as manual drawing.
TEST_F(Run, NoDrawingChoiceDrawsNothing)
{
    Main().SetAutoDrawIndex(-1);
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
}

// One value per step of the bar, with the row being solved when it changed.
struct BarStep {
    QString status;
    int row;
    int percent;
};

TEST_F(Run, ProgressRisesWithTheTemperatureThenWithTheDrawnRows)
{
    std::vector<BarStep> steps;
    std::vector<int> countsAtStart;
    const auto* bar = &Child<QProgressBar>(Windows().Progress(), "ProgressBar1");
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int percent) {
        const ProgressWindow& progress = Windows().Progress();
        EXPECT_TRUE(progress.isVisible()) << "the bar moved while the progress window was hidden";
        if (steps.empty())
            countsAtStart = SeriesCounts(Main());
        steps.push_back({progress.StatusText(), Calculation().pointCount - 1, percent});
    });
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    std::vector<BarStep> sweep;
    std::vector<int> drawn;
    for (const BarStep& step : steps) {
        if (step.status == Sweeping)
            sweep.push_back(step);
        else if (step.status == Drawing)
            drawn.push_back(step.percent);
        else
            ADD_FAILURE() << "bar moved under the status " << step.status.toStdString();
    }

    // 1 at 10 K (row 0), 2 at 20 K (row 100), 100 from 999 K (row 9890); never 0.
    ASSERT_EQ(sweep.size(), 100u);
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(sweep[k].percent, k + 1) << "step " << k;
    EXPECT_EQ(sweep[0].row, 0);
    EXPECT_EQ(sweep[1].row, 100);
    EXPECT_EQ(Calculation().temperatures[sweep[1].row], 20.0);
    EXPECT_EQ(sweep[99].row, 9890);
    EXPECT_EQ(Calculation().temperatures[sweep[99].row], 999.0);

    // Drawing: a row count over 100, so 0 .. 99 and never 100.
    std::vector<int> expected(100);
    for (int k = 0; k < 100; ++k)
        expected[k] = k;
    EXPECT_EQ(drawn, expected);

    EXPECT_EQ(countsAtStart, Six(0)) << "the charts are emptied before the sweep";
}

// Hidden after the sweep for the save question and shown again for the drawing, the progress
// window is on the screen with the drawing's status by the time the bar first moves.
TEST_F(Run, ProgressWindowShownAgainIsOnTheScreen)
{
    ProgressWindow& progress = Windows().Progress();
    const auto* status = &Child<QLabel>(progress, "Label1");
    bool compared = false;
    QObject::connect(&Child<QProgressBar>(progress, "ProgressBar1"), &QProgressBar::valueChanged, [&](int) {
        if (progress.StatusText() != Drawing || compared)
            return;
        compared = true;
        const QRect place(status->mapTo(&progress, QPoint(0, 0)), status->size());
        const QImage onScreen = progress.screen()->grabWindow(progress.winId()).toImage().copy(place);
        const QImage fresh = progress.grab(place).toImage().convertToFormat(onScreen.format());
        EXPECT_EQ(onScreen, fresh) << "the status on the screen is not the drawing's";
    });
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();
    EXPECT_TRUE(compared);
}

// A second run starts from empty charts and replaces every row of the first.
TEST_F(Run, SecondRunReplacesTheFirst)
{
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();
    const double firstLevel = Calculation().fermiLevels[0];

    Main().SetEditText(Box::OneDonorLevel, "60");
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    EXPECT_NE(Calculation().fermiLevels[0], firstLevel) << std::setprecision(17) << firstLevel;
    EXPECT_EQ(StoredTableDifferences(), "");
}

struct BadParameter {
    int mode;
    Box box;
    const char* text;
};

void PrintTo(const BadParameter& row, std::ostream* out)
{
    *out << "mode " << row.mode << ", box " << BoxNumber(row.box) << " '" << row.text << "'";
}

class RunWithBadParameter : public Run, public ::testing::WithParamInterface<BadParameter> {};

// The conversion error ends the run at the first point: the charts are already empty and
// the conduction type reset, the progress window stays on screen, nothing is copied and nothing asked.
TEST_P(RunWithBadParameter, StopsAtTheFirstPoint)
{
    const BadParameter& row = GetParam();
    MainWindow& form = Main();
    FermiCalculation& fermi = Calculation();
    fermi.temperatures[0] = 10;
    fermi.temperatures[1] = 20;
    Child<QPushButton>(form, "Button7").click();
    ASSERT_EQ(SeriesCounts(form), Six(2));
    form.SetEditText(Box::ConductionType, "ｐ 型");
    Store().temperatures[0] = 123.4;

    form.SetDopingModeIndex(row.mode);
    form.SetEditText(row.box, row.text);
    messages.Expect(std::string("'").append(row.text).append("' は浮動小数点数ではありません"), ProgramTitle, MessageButtons::Ok,
                    MessageAnswer::Ok, MainWindow::WindowName);
    ClickStart();

    EXPECT_EQ(SeriesCounts(form), Six(0));
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
    const ProgressWindow& progress = Windows().Progress();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.StatusText(), Sweeping);
    EXPECT_EQ(fermi.pointCount, 0);
    EXPECT_EQ(Store().temperatures[0], 123.4);
    EXPECT_TRUE(form.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, RunWithBadParameter,
                         ::testing::Values(BadParameter{0, Box::OneDonorLevel, "abc"}, BadParameter{0, Box::OneDonorDensity, "1e16x"},
                                           BadParameter{1, Box::PairAcceptorDensity, ""}, BadParameter{2, Box::Acceptor2Density, "１e15"}),
    [](const auto& row) { return "Mode" + std::to_string(row.param.mode) + "_Box" + std::to_string(BoxNumber(row.param.box)); });

} // namespace
} // namespace fermisim
