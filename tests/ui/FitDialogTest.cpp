// The fit dialog on densities made from the program's own sweep: a poor start finds the
// sweep's donor again and hands its values to the boxes as texts, a density the data cannot
// fix shows no error, a box that is no number is named in a message and nothing is fitted,
// and the freeze-out slope follows the low-temperature range.

#include "calc/FitTestSupport.h"
#include "support/ModalWindowGuard.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WidgetLookup.h"

#include "base/Conversions.h"
#include "ui/FitDialog.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace fermisim {
namespace {

using test::Child;

// The sweep of one 45 meV donor at 1e16 cm^-3 (Boltzmann statistics, silicon), the sample the
// dialogs fit here.
const SweepResult& DonorSweep()
{
    static const SweepResult sweep = Sweep(test::Sample(0, {45, 1e16}), CarrierModel{});
    return sweep;
}

// Electron densities of that sweep at 30 temperatures from 30 K to 300 K, times exp(noise z).
MeasuredSeries DonorSeries(double noise, std::uint64_t seed = 1)
{
    return test::SyntheticSeries(DonorSweep(), Carrier::Electrons, test::GridTemperatures(30, 300, 30), noise, seed);
}

// The columns of the parameter table.
enum Column { Description, Free, Start, Lower, Upper, Fitted, Error };

class FitDialogTest : public ::testing::Test {
protected:
    ~FitDialogTest() override
    {
        for (const std::string& failure : messages.failures)
            ADD_FAILURE() << failure;
        EXPECT_TRUE(messages.AllAnswered()) << "an expected message box was never shown";
    }

    FitDialog& Open(int mode, const std::vector<std::string>& texts, MeasuredSeries series)
    {
        dialog = std::make_unique<FitDialog>(mode, texts, CarrierModel{}, std::move(series), "donor.csv", messages);
        dialog->show();
        return *dialog;
    }

    QTableWidget& Parameters() { return Child<QTableWidget>(*dialog, "parameterTable"); }
    std::string Cell(int row, Column column) { return Parameters().item(row, column)->text().toStdString(); }
    void SetCell(int row, Column column, const char* text) { Parameters().item(row, column)->setText(text); }
    void SetFree(int row, bool free) { Parameters().item(row, Free)->setCheckState(free ? Qt::Checked : Qt::Unchecked); }
    std::string Label(const char* name) { return Child<QLabel>(*dialog, name).text().toStdString(); }
    void Click(const char* name) { Child<QPushButton>(*dialog, name).click(); }

    // The fit runs on its own thread: the events until it has ended and its result is shown.
    void WaitForTheFit()
    {
        QElapsedTimer waited;
        waited.start();
        while (dialog->FitRunning() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(dialog->FitRunning()) << "the fit did not end within a minute";
    }

    void RunTheFit()
    {
        Click("fitButton");
        WaitForTheFit();
    }

    void Press(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &press);
    }

    test::ModalWindowGuard modalWindowGuard;
    ScriptedMessageBoxes messages;
    std::unique_ptr<FitDialog> dialog;
};

TEST_F(FitDialogTest, EnterFitsThePoorStartToTheSweepsDonorAndTheFittedTextsReadBackToIt)
{
    Open(0, {"60", "3e15"}, DonorSeries(0));
    EXPECT_EQ(Label("modelLabel"), "ボルツマン分布・Si、ドナーが一つ");
    EXPECT_EQ(Label("seriesLabel"), "電子濃度 n, 30 点（donor.csv）");
    ASSERT_EQ(Parameters().rowCount(), 2);
    EXPECT_EQ(Parameters().verticalHeaderItem(1)->text().toStdString(), "Nd");
    EXPECT_EQ(Cell(1, Description), "ドナー密度 (cm⁻³)");
    EXPECT_EQ(Cell(1, Start), "3e15");
    EXPECT_FALSE(Child<QPushButton>(*dialog, "applyButton").isEnabled());

    SetFree(0, true);
    SetFree(1, true);
    Press(Qt::Key_Return);
    WaitForTheFit();

    ASSERT_TRUE(dialog->LastResult());
    const FitResult& result = *dialog->LastResult();
    ASSERT_TRUE(result.converged) << result.failure;
    ASSERT_EQ(result.parameters.size(), 2u);
    EXPECT_NEAR(result.parameters[0].value, 45, 0.005 * 45);
    EXPECT_NEAR(result.parameters[1].value, 1e16, 0.005 * 1e16);
    EXPECT_TRUE(dialog->isVisible()) << "Enter runs the fit and leaves the dialog open";
    EXPECT_EQ(Label("summaryLabel").rfind("収束しました。", 0), 0u) << Label("summaryLabel");
    EXPECT_EQ(Child<QTableWidget>(*dialog, "residualTable").rowCount(), 30);
    for (int row = 0; row < 2; ++row) {
        EXPECT_NEAR(StrToFloat(Cell(row, Fitted)), result.parameters[row].value, 1e-5 * result.parameters[row].value);
        EXPECT_EQ(Cell(row, Error).rfind("±", 0), 0u) << Cell(row, Error);
        EXPECT_GE(StrToFloat(Cell(row, Error).substr(std::string("±").size())), 0.0) << Cell(row, Error);
    }

    std::vector<std::vector<std::string>> applied;
    QObject::connect(dialog.get(), &FitDialog::FittedTextsApplied,
                     [&](const std::vector<std::string>& texts) { applied.push_back(texts); });
    Click("applyButton");
    ASSERT_EQ(applied.size(), 1u);
    ASSERT_EQ(applied[0].size(), 2u);
    for (std::size_t j = 0; j < 2; ++j)
        EXPECT_NEAR(StrToFloat(applied[0][j]), result.parameters[j].value, 1e-5 * result.parameters[j].value)
            << applied[0][j];

    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Mode 1 fitted to the donor-only sample with its acceptor density free: the data cannot
// tell that density, so its row shows neither value nor error and the summary says why,
// while the donor's rows show theirs. The acceptor level stays fixed, and the undetermined
// density keeps its box's text: both reach the boxes as typed.
TEST_F(FitDialogTest, ADensityTheDataCannotFixShowsNoNumber)
{
    Open(1, {"30", "3e15", "45.0", "1e14"}, DonorSeries(0.03, 3));
    EXPECT_EQ(Label("modelLabel"), "ボルツマン分布・Si、ドナーとアクセプタが一つずつ");
    ASSERT_EQ(Parameters().rowCount(), 4);
    EXPECT_EQ(Parameters().verticalHeaderItem(3)->text().toStdString(), "Na");
    SetFree(0, true);
    SetFree(1, true);
    SetFree(2, false);
    SetFree(3, true);
    RunTheFit();

    ASSERT_TRUE(dialog->LastResult());
    ASSERT_TRUE(dialog->LastResult()->converged) << dialog->LastResult()->failure;
    EXPECT_EQ(Cell(3, Fitted), "決まりません");
    EXPECT_EQ(Cell(3, Error), "決まりません");
    EXPECT_NE(Label("summaryLabel").find("\nNa は決まりません：範囲内の測定点がこの値で変わりません"), std::string::npos)
        << Label("summaryLabel");
    EXPECT_NE(Cell(0, Fitted), "決まりません");
    EXPECT_EQ(Cell(0, Error).rfind("±", 0), 0u) << Cell(0, Error);
    EXPECT_EQ(Cell(1, Error).rfind("±", 0), 0u) << Cell(1, Error);
    EXPECT_EQ(Cell(2, Fitted), "") << "a fixed parameter has no fitted value";

    std::vector<std::string> applied;
    QObject::connect(dialog.get(), &FitDialog::FittedTextsApplied,
                     [&](const std::vector<std::string>& texts) { applied = texts; });
    Click("applyButton");
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_EQ(applied[2], "45.0");
    EXPECT_EQ(applied[3], "1e14");
}

// With nothing but that density free the fit gives no values: no "収束しました", nothing to
// hand on.
TEST_F(FitDialogTest, AFitThatDeterminesNothingHasNotConverged)
{
    Open(1, {"45", "1e16", "45", "1e14"}, DonorSeries(0.03, 3));
    SetFree(0, false);
    SetFree(1, false);
    SetFree(3, true);
    RunTheFit();
    ASSERT_TRUE(dialog->LastResult());
    EXPECT_EQ(Label("summaryLabel").rfind("フィットできませんでした：自由にしたどの値も、測定点からは決まりません。", 0), 0u)
        << Label("summaryLabel");
    EXPECT_EQ(Label("summaryLabel").find("収束しました"), std::string::npos) << Label("summaryLabel");
    EXPECT_EQ(Cell(3, Fitted), "決まりません");
    EXPECT_FALSE(Child<QPushButton>(*dialog, "applyButton").isEnabled());
}

// Bounds and starts the fit cannot take are refused, the parameter and the value named.
TEST_F(FitDialogTest, RefusedBoundsAndStartsAreNamed)
{
    struct Row {
        const char* start;
        const char* lower;
        const char* upper;
        int row;
        std::string says;
    };
    const std::vector<Row> rows{
        {"45", "-50", "-10", 0, "Ed の下限 -50 meV がバンドギャップの範囲 0〜1170 meV の外です"},
        {"45", "-1.7e308", "1.7e308", 0, "Ed の下限 -1.7E308 meV がバンドギャップの範囲 0〜1170 meV の外です"},
        {"45", "50", "40", 0, "Ed の下限 50 が上限 40 より小さくありません"},
        {"60", "20", "40", 0, "Ed の開始値 60 meV が 20〜40 meV の間にありません"},
        {"3e15", "1e14", "1.7e308", 1,
         "Nd の上限 1.7E308 cm⁻³ が扱える密度の範囲（0 より大きく 1.79769E302 cm⁻³ 以下）の外です"},
    };
    Open(0, {"45", "3e15"}, DonorSeries(0));
    for (const Row& row : rows) {
        SetCell(0, Lower, "");
        SetCell(0, Upper, "");
        SetCell(1, Lower, "");
        SetCell(1, Upper, "");
        SetCell(row.row, Start, row.start);
        SetCell(row.row, Lower, row.lower);
        SetCell(row.row, Upper, row.upper);
        RunTheFit();
        EXPECT_EQ(Label("summaryLabel"), "フィットできませんでした：" + row.says + "。");
        EXPECT_FALSE(Child<QPushButton>(*dialog, "applyButton").isEnabled());
    }
}

// Holes measured for a donor-only mode: refused with the mismatch named.
TEST_F(FitDialogTest, HolesForADonorOnlyModeAreRefused)
{
    MeasuredSeries holes = DonorSeries(0);
    holes.carrier = Carrier::Holes;
    Open(0, {"45", "1e16"}, holes);
    SetFree(0, true);
    SetFree(1, true);
    RunTheFit();
    EXPECT_EQ(Label("summaryLabel"), "フィットできませんでした：ドナーだけのモードでは 正孔濃度 p の測定点にフィットできません。");
}

// A point at a temperature the model is not made for is left out, and the summary names it.
TEST_F(FitDialogTest, APointOutsideTheModelsTemperaturesIsLeftOutAndNamed)
{
    MeasuredSeries series = DonorSeries(0);
    series.points.push_back({1e308, 1e16, 0});
    Open(0, {"60", "3e15"}, series);
    RunTheFit();
    ASSERT_TRUE(dialog->LastResult());
    EXPECT_TRUE(dialog->LastResult()->converged);
    EXPECT_EQ(dialog->LastResult()->pointsUsed, 30);
    EXPECT_NE(Label("summaryLabel").find("\nモデルの温度範囲 10〜1000 K の外の測定点を除きました：1E308 K"),
              std::string::npos)
        << Label("summaryLabel");
}

// A long fit shows its progress after a moment with its inputs closed, and "中止" stops it.
TEST_F(FitDialogTest, ALongFitShowsProgressAndCanBeCancelled)
{
    MeasuredSeries many = DonorSeries(0.03);
    const std::vector<MeasuredPoint> once = many.points;
    for (int copy = 0; copy < 600; ++copy)
        many.points.insert(many.points.end(), once.begin(), once.end());
    Open(0, {"60", "3e15"}, many);
    Click("fitButton");
    ASSERT_TRUE(dialog->FitRunning());
    EXPECT_FALSE(Parameters().isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "fitButton").isEnabled());
    QWidget& progress = Child<QWidget>(*dialog, "progressRow");
    EXPECT_FALSE(progress.isVisible()) << "no progress for the first moment";
    QElapsedTimer waited;
    waited.start();
    while (!progress.isVisible() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(progress.isVisible());
    ASSERT_TRUE(dialog->FitRunning()) << "the fit ended before it could be cancelled";
    Click("cancelFitButton");
    WaitForTheFit();
    ASSERT_TRUE(dialog->LastResult());
    EXPECT_EQ(dialog->LastResult()->failureKind, FitFailure::Cancelled);
    EXPECT_EQ(Label("summaryLabel"), "フィットできませんでした：中止しました。");
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(Parameters().isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dialog, "fitButton").isEnabled());
}

TEST_F(FitDialogTest, ABoxThatIsNoNumberIsNamedAndNothingIsFitted)
{
    Open(0, {"45", "abc"}, DonorSeries(0));
    messages.Expect("Nd の開始値: 'abc' は浮動小数点数ではありません", ProgramTitle, MessageButtons::Ok,
                    MessageAnswer::Ok, FitDialog::WindowName);
    Click("fitButton");
    EXPECT_FALSE(dialog->LastResult());

    SetCell(1, Start, "1e16");
    SetCell(0, Lower, "10");
    messages.Expect("Ed の下限と上限は、両方入れるか両方とも空けてください", ProgramTitle, MessageButtons::Ok,
                    MessageAnswer::Ok, FitDialog::WindowName);
    Click("fitButton");
    EXPECT_FALSE(dialog->LastResult());

    SetCell(0, Lower, "");
    Child<QLineEdit>(*dialog, "rangeToEdit").setText("3OO");
    messages.Expect("フィットする温度範囲の上限: '3OO' は浮動小数点数ではありません", ProgramTitle, MessageButtons::Ok,
                    MessageAnswer::Ok, FitDialog::WindowName);
    Click("fitButton");
    EXPECT_FALSE(dialog->LastResult());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "applyButton").isEnabled());
}

// A fit that gives no values says why in the dialog's own words: nothing set free, too few
// points in the range.
TEST_F(FitDialogTest, AFitWithoutValuesSaysWhyInJapanese)
{
    Open(0, {"45", "1e16"}, DonorSeries(0));
    SetFree(0, false);
    SetFree(1, false);
    RunTheFit();
    ASSERT_TRUE(dialog->LastResult());
    EXPECT_EQ(dialog->LastResult()->failureKind, FitFailure::NoFreeParameter);
    EXPECT_NE(Label("summaryLabel").find("自由にする値がありません"), std::string::npos) << Label("summaryLabel");

    SetFree(0, true);
    SetFree(1, true);
    Child<QLineEdit>(*dialog, "rangeFromEdit").setText("30");
    Child<QLineEdit>(*dialog, "rangeToEdit").setText("30");
    RunTheFit();
    EXPECT_NE(Label("summaryLabel").find("範囲内の測定点が、自由にした値の数より多くありません"), std::string::npos)
        << Label("summaryLabel");
    EXPECT_FALSE(Child<QPushButton>(*dialog, "applyButton").isEnabled());
}

// In the freeze-out range of an uncompensated donor n = sqrt(Nc Nd / 2) exp(-Ed / 2kT): the
// slope of ln(n T^-3/4) gives the donor's 45 meV; the label shows both energies with their
// formulas.
TEST_F(FitDialogTest, TheFreezeOutSlopeFollowsTheLowTemperatureRange)
{
    Open(0, {"45", "1e16"}, DonorSeries(0));
    QLineEdit& from = Child<QLineEdit>(*dialog, "lowFromEdit");
    QLineEdit& to = Child<QLineEdit>(*dialog, "lowToEdit");
    // Offered: the points below a tenth of the largest density, where the donors hold
    // most electrons, and the slope there is the donor's.
    EXPECT_EQ(from.text().toStdString(), "30");
    ASSERT_TRUE(dialog->LastFreezeOutSlope());
    EXPECT_GE(dialog->LastFreezeOutSlope()->points, 3);
    EXPECT_LT(to.text().toDouble(), 60) << "1e15 cm^-3 is reached near 60 K";
    EXPECT_NEAR(dialog->LastFreezeOutSlope()->uncompensated.energy, 45, 0.05 * 45);

    to.setText("50");
    ASSERT_TRUE(dialog->LastFreezeOutSlope());
    const FreezeOutSlope slope = *dialog->LastFreezeOutSlope();
    EXPECT_NEAR(slope.uncompensated.energy, 45, 0.02 * 45);
    const std::string text = Label("freezeOutLabel");
    EXPECT_NE(text.find("ln(n·T^-3/4) の傾きから (補償なし): Ed = 2k·(−傾き) = " + FormatFixed1(slope.uncompensated.energy)
                        + " ± "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ln(n·T^-3/2) の傾きから (補償あり): Ed = k·(−傾き) = " + FormatFixed1(slope.compensated.energy)),
              std::string::npos)
        << text;

    to.setText("31");
    EXPECT_FALSE(dialog->LastFreezeOutSlope());
    EXPECT_NE(Label("freezeOutLabel").find("求められません"), std::string::npos) << Label("freezeOutLabel");
    to.setText("x");
    EXPECT_FALSE(dialog->LastFreezeOutSlope());
    EXPECT_EQ(Label("freezeOutLabel"), "低温範囲の温度を数で入れてください。");
}

} // namespace
} // namespace fermisim
