// What run tells beside its rows: the warning on standard error after rows that break charge
// neutrality (the rows and the exit status as without it), the --csv column that marks rows
// outside the validity of Boltzmann statistics, and the verdict of the two-of-each design
// values.

#include "BatchTestSupport.h"

#include "batch/ResultReport.h"
#include "calc/Sweep.h"
#include "calc/Validity.h"
#include "files/csv/ResultCsv.h"
#include "base/Conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// The warning on standard error, word for word that of the main window.
std::string ExpectedWarning(const SweepResult& result)
{
    return "次の温度では電荷中性条件が満たされていません: " + TemperatureSpansText(result.rows, result.unbalanced)
           + "\nフェルミ準位が帯端を越える範囲で、ボルツマン分布の計算は帯端で止まり、電子濃度（または正孔濃度）が"
             "有効状態密度のままになっています。\nオプションの「計算モデル」タブでフェルミ・ディラック分布を選び、"
             "計算し直してください。";
}

SampleParameters OneDonor(double meV, double perCubicCentimetre)
{
    SampleParameters sample;
    sample.donor1 = {LevelFromMilliElectronVolts(meV), DensityFromPerCubicCentimetre(perCubicCentimetre)};
    return sample;
}

TEST(NeutralityWarning, FollowsRowsThatBreakNeutrality)
{
    const Outcome outcome = RunBatch({"run", "0", "39", "1e21"});
    const SweepResult result = Sweep(OneDonor(39, 1e21), CarrierModel{});
    ASSERT_FALSE(result.unbalanced.empty());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, ExpectedWarning(result) + '\n');
    EXPECT_EQ(NeutralityReport(result), ExpectedWarning(result));
    EXPECT_TRUE(outcome.out == ResultReport(result.rows, "ｎ 型")) << "the rows changed";
}

TEST(NeutralityWarning, IsNotGivenForNeutralRows)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"run", "0", "39", "1e18"}, {"run", "1", "39", "1e15", "45", "1e18"},
          {"run", "0", "5.8", "1e19", "--crystal", "GaAs"}, {"run", "0", "39", "1e21", "--statistics", "fermi-dirac"}}) {
        const Outcome outcome = RunBatch(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "") << arguments[3];
    }
}

// With the warning, --csv prints the same rows it prints without one, and --save still saves.
TEST(NeutralityWarning, LeavesCsvAndSaveAlone)
{
    const WorkingFolder folder;
    const Outcome outcome = folder.Run({"run", "0", "39", "1e21", "--csv", "--save", "4"});
    EXPECT_EQ(outcome.status, 0);
    const SweepResult result = Sweep(OneDonor(39, 1e21), CarrierModel{});
    EXPECT_EQ(outcome.err, ExpectedWarning(result) + "\nsaveが終了しました\n");
    EXPECT_TRUE(outcome.out == FormatResultCsv({{"計算結果 (D 39 meV 1E21) ※縮退", result.rows, result.degenerate}}));
}

TEST(DegenerateColumn, MarksTheRowsWithinThreeKTOfABandEdge)
{
    const Outcome outcome = RunBatch({"run", "0", "39", "1e19", "--csv"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 1u + SweepRows);
    EXPECT_EQ(lines[0], std::string("結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³),") + DegenerateColumn);
    const SweepResult result = Sweep(OneDonor(39, 1e19), CarrierModel{});
    ASSERT_FALSE(result.degenerate.empty());
    for (int row = 0; row < SweepRows; ++row) {
        const std::string& line = lines[static_cast<std::size_t>(row) + 1];
        const bool marked = line.ends_with(",※縮退");
        ASSERT_EQ(marked, InSpans(result.degenerate, row)) << line;
        ASSERT_TRUE(marked || line.ends_with(',')) << line;
        ASSERT_TRUE(line.starts_with("計算結果 (D 39 meV 1E19) ※縮退,")) << line;
    }
}

TEST(ConductionType, OfTheTwoOfEachDesignValuesIsNType)
{
    const Outcome outcome = RunBatch({"run", "2", "39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with("ｎ 型\n")) << outcome.out.substr(0, 20);
}

} // namespace
} // namespace fermisim::test
