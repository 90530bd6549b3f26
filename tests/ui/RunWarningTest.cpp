// What a run tells beside its rows: the warning after rows that break charge neutrality, in
// a box of the main window before the save question, and the mark in the name of a result
// with rows outside the validity of Boltzmann statistics.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "calc/Sweep.h"
#include "ui/ValidityTexts.h"
#include "ui/widgets/RadioGroup.h"

#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace fermisim {
namespace {

constexpr const char* SaveQuestion = "計算が終了しました。SAVEしますか？";

class RunWarning : public UiFixture {
protected:
    void RunOneDonor(const char* meV, const char* density)
    {
        Main().SetDopingModeIndex(0);
        Main().SetEditText(Box::OneDonorLevel, meV);
        Main().SetEditText(Box::OneDonorDensity, density);
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::No, "mainWindow");
        Press(Main(), "runButton");
    }
};

TEST_F(RunWarning, NamesTheTemperaturesThatBreakNeutralityBeforeTheSaveQuestion)
{
    const SweepResult expected = Sweep(Sample(0, Dopant(39, 1e21)), CarrierModel{});
    const std::string warning = NeutralityWarning(expected);
    ASSERT_NE(warning, "");
    messages.Expect(warning, "警告", MessageButtons::Ok, MessageAnswer::Ok, "mainWindow");
    RunOneDonor("39", "1e21");

    EXPECT_EQ(RowDifferences(DrawnRows(Main()), expected.rows), "") << "the rows are drawn as solved";
    EXPECT_EQ(DrawnResultName(Main()), "計算 1 (D 39 meV 1E21) ※縮退");
}

// The design's sample and a heavily doped one that stays neutral and clear of the band
// edges: no box but the save question, no mark.
TEST_F(RunWarning, IsNotGivenForANeutralResult)
{
    RunOneDonor("39", "1e18");
    EXPECT_EQ(DrawnResultName(Main()), "計算 1 (D 39 meV 1E18)");
}

// GaAs with Boltzmann statistics: every row balances (no warning), the level lies inside
// the conduction band, and the legend says so.
TEST_F(RunWarning, MarksADegenerateResultOfAnotherModel)
{
    test::Child<RadioGroup>(Main(), "crystalGroup").ItemButton(2)->click();
    Press(Main(), "applyModelButton");
    RunOneDonor("5.8", "1e19");
    EXPECT_EQ(DrawnResultName(Main()), "計算 1 (D 5.8 meV 1E19) ボルツマン分布・GaAs ※縮退");
}

} // namespace
} // namespace fermisim
