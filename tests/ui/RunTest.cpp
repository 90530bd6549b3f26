// The start button's calculation run in the main window: the sweep with its progress, the
// result it leaves, the save question and the automatic drawing.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "calc/Sweep.h"
#include "ui/widgets/Chart.h"
#include "ui/SaveDialog.h"
#include "ui/ProgressWindow.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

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
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, answer, "mainWindow");
    }

    void ClickStart() { Child<QPushButton>(Main(), "runButton").click(); }

    bool DataFolderIsEmpty() const { return std::filesystem::is_empty(WorkingFolder() / "data"); }
};

TEST_F(Run, AnsweredNoDrawsEveryRowOfTheSweep)
{
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    const std::vector<ResultRow> drawn = DrawnRows(Main());
    EXPECT_EQ(RowDifferences(drawn, Sweep(DesignSample(0), CarrierModel{}).rows), "");
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(RowCount));
    EXPECT_EQ(drawn.front().temperature, 10.0);
    EXPECT_EQ(drawn.back().temperature, 1000.0);
    EXPECT_EQ(drawn.front().inverseTemperature, 100.0);
    EXPECT_EQ(Main().EditText(Box::ConductionType), "ｎ 型");

    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    const ChartSeries& electronsByInverse = Child<Chart>(Main(), "densityByInverseTemperatureChart").Series(0);
    EXPECT_EQ(electronsByInverse.Points().front().x, 1.0);
    EXPECT_EQ(electronsByInverse.Points().back().x, 100.0);
    const ChartSeries& electronsByTemperature = Child<Chart>(Main(), "densityByTemperatureChart").Series(0);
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
    EXPECT_EQ(Child<QLineEdit>(dialog, "numberEdit").text(), QStringLiteral("7"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "sampleNameEdit").text(), QStringLiteral("試料Ａ"));
    EXPECT_FALSE(Main().isEnabled());
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    EXPECT_TRUE(DataFolderIsEmpty());
}

TEST_F(Run, ManualDrawingLeavesTheChartsEmptyUntilDrawIsPressed)
{
    Group(Main(), "autoDrawGroup").Select(1);
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    EXPECT_EQ(SeriesCounts(Main()), Six(0));
    const ProgressWindow& progress = Windows().Progress();
    EXPECT_TRUE(progress.isHidden());
    EXPECT_EQ(progress.StatusText(), QStringLiteral("計算完了"));
    EXPECT_EQ(progress.PercentText(), QStringLiteral("100 %\u3000完了"));

    Child<QPushButton>(Main(), "drawButton").click();
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    EXPECT_EQ(RowDifferences(DrawnRows(Main()), Sweep(DesignSample(0), CarrierModel{}).rows), "");
}

// No selection in the drawing choice counts as manual drawing.
TEST_F(Run, NoDrawingChoiceDrawsNothing)
{
    Group(Main(), "autoDrawGroup").Select(-1);
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
}

// One value per step of the bar, with the status it moved under.
struct BarStep {
    QString status;
    int percent;
};

// The sweep shows int(T × 10 ÷ 9990 × 100) of the temperature T it has reached: 1 at 10 K,
// then every whole percentage up to 100 from 999 K on, never 0. The drawing shows a tenth of
// the rows drawn, in whole rows, on the same scale: 0 .. 99 for the 9901 rows.
TEST_F(Run, ProgressRisesWithTheTemperatureThenWithTheDrawnRows)
{
    std::vector<BarStep> steps;
    std::vector<int> countsAtStart;
    const auto* bar = &Child<QProgressBar>(Windows().Progress(), "progressBar");
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int percent) {
        const ProgressWindow& progress = Windows().Progress();
        EXPECT_TRUE(progress.isVisible()) << "the bar moved while the progress window was hidden";
        if (steps.empty())
            countsAtStart = SeriesCounts(Main());
        steps.push_back({progress.StatusText(), percent});
    });
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    std::vector<int> sweep;
    std::vector<int> drawn;
    for (const BarStep& step : steps) {
        if (step.status == Sweeping)
            sweep.push_back(step.percent);
        else if (step.status == Drawing)
            drawn.push_back(step.percent);
        else
            ADD_FAILURE() << "bar moved under the status " << step.status.toStdString();
    }

    std::vector<int> expectedSweep;
    for (int percent = 1; percent <= 100; ++percent)
        expectedSweep.push_back(percent);
    EXPECT_EQ(sweep, expectedSweep);
    std::vector<int> expectedDrawing;
    for (int percent = 0; percent <= 99; ++percent)
        expectedDrawing.push_back(percent);
    EXPECT_EQ(drawn, expectedDrawing);

    EXPECT_EQ(countsAtStart, Six(0)) << "the charts are emptied before the sweep";
}

// Hidden after the sweep for the save question and shown again for the drawing, the progress
// window is on the screen with the drawing's status by the time the bar first moves.
TEST_F(Run, ProgressWindowShownAgainIsOnTheScreen)
{
    ProgressWindow& progress = Windows().Progress();
    const auto* status = &Child<QLabel>(progress, "statusLabel");
    bool compared = false;
    QObject::connect(&Child<QProgressBar>(progress, "progressBar"), &QProgressBar::valueChanged, [&](int) {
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
    const std::vector<ResultRow> first = DrawnRows(Main());

    Main().SetEditText(Box::OneDonorLevel, "60");
    ExpectSaveQuestion(MessageAnswer::No);
    ClickStart();

    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount));
    const std::vector<ResultRow> second = DrawnRows(Main());
    EXPECT_NE(second.front().fermiLevel, first.front().fermiLevel);
    SampleParameters deeper = DesignSample(0);
    deeper.donor1.level = LevelFromMilliElectronVolts(60);
    EXPECT_EQ(RowDifferences(second, Sweep(deeper, CarrierModel{}).rows), "");
    EXPECT_EQ(DrawnResultName(Main()), "計算 2 (D 60 meV 1E16)");
}

} // namespace
} // namespace fermisim
