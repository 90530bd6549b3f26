// The conduction type judged at the 10 K point and written into the conduction-type box.

#include "CalcTestSupport.h"

#include "support/CaseNames.h"

namespace fermisim::test {
namespace {

struct VerdictRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    std::string verdict;
};

class ConductionTypeAt10K : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(ConductionTypeAt10K, IsWrittenOnceIntoEdit15)
{
    const VerdictRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetMode(row.mode, row.texts);

    fermi->CalculatePoint(window, 10.0);
    fermi->CalculatePoint(window, 10.1);

    EXPECT_EQ(window.EditText(Box::ConductionType), row.verdict);
    EXPECT_EQ(window.conductionTypeWrites, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ConductionTypeAt10K,
    ::testing::Values(
        VerdictRow{"OneDonorDefaults", 0, {"39", "1e16"}, "ｎ 型"},
        VerdictRow{"DonorAndAcceptorDefaults", 1, {"39", "1e16", "45", "1e15"}, "ｎ 型"},
        VerdictRow{"AcceptorDominates", 1, {"39", "1e15", "45", "1e16"}, "ｐ 型"},
        VerdictRow{"TwoOfEachDefaultsBalanceExactly", 2,
                   {"39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"}, "真 性"},
        // The shallow impurity of the majority kind exactly matches the whole minority kind:
        // both sides are the same constant density over a wide range of levels.
        VerdictRow{"TwoOfEachMirroredBalanceExactly", 2,
                   {"39", "1e15", "100", "1e15", "45", "2e15", "100", "2e15"}, "真 性"},
        VerdictRow{"TwoAcceptorsDominate", 2, {"39", "1e15", "100", "1e15", "45", "3e15", "100", "2e15"},
                   "ｐ 型"},
        VerdictRow{"TwoDonorsDominate", 2, {"39", "3e15", "100", "2e15", "45", "1e15", "100", "1e15"},
                   "ｎ 型"},
        VerdictRow{"Undoped", 0, {"39", "0"}, "真 性"},
        VerdictRow{"DonorAboveTheConductionBand", 0, {"-39", "1e16"}, "ｎ 型"},
        VerdictRow{"NegativeDonorDensity", 0, {"39", "-1e16"}, "ｐ 型"}),
    test::ByName());

struct JudgeRow {
    const char* name;
    double donorDensity;      // m^-3
    double levelInGapUnits;   // Fermi level / band gap
    std::string verdictAfter;  // the box starts as "不 明"
};

// JudgeType on its own, with the Fermi level placed by hand: the balance test decides
// first, then the side of mid-gap; exactly at mid-gap with an unbalanced sample it is silent.
class JudgeTypeDecision : public ::testing::TestWithParam<JudgeRow> {};

TEST_P(JudgeTypeDecision, FollowsTheDecisionTable)
{
    const JudgeRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->bandGap = fermi->gapAt0K;
    fermi->donorLevel1 = 0.039 * fermi->charge;
    fermi->donorDensity1 = row.donorDensity;
    fermi->fermiLevel = fermi->bandGap * row.levelInGapUnits;

    fermi->JudgeType(window, 10.0f);

    EXPECT_EQ(window.EditText(Box::ConductionType), row.verdictAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JudgeTypeDecision,
    ::testing::Values(JudgeRow{"UndopedBelowMidGapIsIntrinsic", 0.0, 0.3, "真 性"},
                      JudgeRow{"UndopedAboveMidGapIsIntrinsic", 0.0, 0.7, "真 性"},
                      JudgeRow{"UndopedAtMidGapIsIntrinsic", 0.0, 0.5, "真 性"},
                      JudgeRow{"DopedAboveMidGap", 1e22, 0.9, "ｎ 型"},
                      JudgeRow{"DopedBelowMidGap", 1e22, 0.2, "ｐ 型"},
                      JudgeRow{"DopedExactlyAtMidGapKeepsTheText", 1e22, 0.5, "不 明"}),
    test::ByName());

} // namespace
} // namespace fermisim::test
