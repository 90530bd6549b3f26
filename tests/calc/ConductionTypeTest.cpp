// The conduction type a sweep judges at its 10 K point, the decision of JudgeConductionType
// on its own, and the texts the conduction-type box and the result files show for it.

#include "CalcTestSupport.h"

#include "calc/ConductionVerdict.h"
#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include <string_view>

namespace fermisim::test {
namespace {

struct VerdictRow {
    const char* name;
    SampleParameters sample;
    ConductionType verdict;
};

class ConductionTypeAt10K : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(ConductionTypeAt10K, IsTheSweepsVerdict)
{
    const VerdictRow& row = GetParam();
    const SweepResult result = Sweep(row.sample, CarrierModel{});
    EXPECT_EQ(result.conductionType, row.verdict)
        << ConductionTypeText(result.conductionType) << " instead of " << ConductionTypeText(row.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ConductionTypeAt10K,
    ::testing::Values(
        VerdictRow{"OneDonorDefaults", Sample(0, {39, 1e16}), ConductionType::NType},
        VerdictRow{"DonorAndAcceptorDefaults", Sample(1, {39, 1e16, 45, 1e15}), ConductionType::NType},
        VerdictRow{"AcceptorDominates", Sample(1, {39, 1e15, 45, 1e16}), ConductionType::PType},
        // The bisection ends on an exact balance of the impurities alone, far from mid-gap:
        // the shallow impurity of the majority kind exactly matches the whole minority kind.
        // The free carriers differ by many decades, so the side of mid-gap decides.
        VerdictRow{"TwoOfEachDefaultsBalanceExactly", Sample(2, {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15}),
                   ConductionType::NType},
        VerdictRow{"TwoOfEachMirroredBalanceExactly", Sample(2, {39, 1e15, 100, 1e15, 45, 2e15, 100, 2e15}),
                   ConductionType::PType},
        VerdictRow{"TraceOfDonors", Sample(0, {39, 1e-5}), ConductionType::NType},
        VerdictRow{"TraceOfAcceptors", Sample(1, {39, 0, 45, 1e-5}), ConductionType::PType},
        VerdictRow{"EqualDonorsAndAcceptors", Sample(1, {39, 1e16, 45, 1e16}), ConductionType::Intrinsic},
        VerdictRow{"EqualTwoOfEach", Sample(2, {39, 1e15, 100, 1e15, 45, 1e15, 100, 1e15}), ConductionType::Intrinsic},
        VerdictRow{"TwoAcceptorsDominate", Sample(2, {39, 1e15, 100, 1e15, 45, 3e15, 100, 2e15}),
                   ConductionType::PType},
        VerdictRow{"TwoDonorsDominate", Sample(2, {39, 3e15, 100, 2e15, 45, 1e15, 100, 1e15}),
                   ConductionType::NType},
        VerdictRow{"Undoped", Sample(0, {39, 0}), ConductionType::Intrinsic},
        VerdictRow{"DonorAboveTheConductionBand", Sample(0, {-39, 1e16}), ConductionType::NType},
        VerdictRow{"NegativeDonorDensity", Sample(0, {39, -1e16}), ConductionType::PType}),
    test::ByName());

// The verdict belongs to 10 K, not to the last point: at 1000 K the exactly compensated
// sample of two of each is no longer balanced exactly, and its sweep still says intrinsic.
TEST(ConductionTypeAt10K, IsJudgedAtTheFirstPointOnly)
{
    const SampleParameters sample = Sample(2, {39, 1e15, 100, 1e15, 45, 1e15, 100, 1e15});
    const CrystalModel model(CarrierModel{}, sample);
    const TemperaturePoint last = PrepareTemperature(model, 1000.0);
    ASSERT_NE(JudgeConductionType(model, last, SolveLevel(model, last)), ConductionType::Intrinsic);

    EXPECT_EQ(Sweep(sample, CarrierModel{}).conductionType, ConductionType::Intrinsic);
}

struct JudgeRow {
    const char* name;
    double donorDensity;     // m^-3
    double levelInGapUnits;  // Fermi level / band gap
    ConductionType verdict;
};

// JudgeConductionType on its own at 10 K with the gap of 0 K, the Fermi level placed by hand: a balance with n and p within
// a factor of 10 of each other is intrinsic (mid-gap, where n/p = Nc/Nv = 2.8 in silicon);
// otherwise the side of mid-gap decides, and exactly at mid-gap with an unbalanced sample
// it cannot tell. An undoped crystal at 10 K is balanced at any level, but at 0.3 and 0.7
// of the gap n and p differ by hundreds of decades.
class JudgeTypeDecision : public ::testing::TestWithParam<JudgeRow> {};

TEST_P(JudgeTypeDecision, FollowsTheDecisionTable)
{
    const JudgeRow& row = GetParam();
    SampleParameters sample;
    sample.donor1 = {0.039 * ElementaryCharge, row.donorDensity};
    const CrystalModel model(CarrierModel{}, sample);
    TemperaturePoint point = PrepareTemperature(model, 10.0);
    point.bandGap = model.GapAt0K();

    EXPECT_EQ(JudgeConductionType(model, point, point.bandGap * row.levelInGapUnits), row.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JudgeTypeDecision,
    ::testing::Values(JudgeRow{"UndopedBelowMidGapIsPType", 0.0, 0.3, ConductionType::PType},
                      JudgeRow{"UndopedAboveMidGapIsNType", 0.0, 0.7, ConductionType::NType},
                      JudgeRow{"UndopedAtMidGapIsIntrinsic", 0.0, 0.5, ConductionType::Intrinsic},
                      // kT = 0.86 meV at 10 K, n/p = (Nc/Nv) exp(2 (Ef - Eg/2) / kT): 1 meV
                      // above mid-gap 2.8 e^2.32 = 28, 0.5 meV above 2.8 e^1.16 = 8.9.
                      JudgeRow{"UndopedJustAboveMidGapIsNType", 0.0, 0.5 + 0.001 / 1.17, ConductionType::NType},
                      JudgeRow{"UndopedWithinAFactorOf10IsIntrinsic", 0.0, 0.5 + 0.0005 / 1.17,
                               ConductionType::Intrinsic},
                      JudgeRow{"DopedAboveMidGap", 1e22, 0.9, ConductionType::NType},
                      JudgeRow{"DopedBelowMidGap", 1e22, 0.2, ConductionType::PType},
                      JudgeRow{"DopedExactlyAtMidGapIsUndetermined", 1e22, 0.5, ConductionType::Undetermined}),
    test::ByName());

struct TextRow {
    const char* name;
    ConductionType type;
    std::string_view text;
};

class ConductionTypeTexts : public ::testing::TestWithParam<TextRow> {};

// The texts a result file holds: full-width letters with a blank between the two characters.
TEST_P(ConductionTypeTexts, NameEachVerdictAndReadBack)
{
    const TextRow& row = GetParam();
    EXPECT_EQ(ConductionTypeText(row.type), row.text);
    EXPECT_EQ(ConductionTypeFromText(row.text), row.type);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, ConductionTypeTexts,
                         ::testing::Values(TextRow{"Undetermined", ConductionType::Undetermined, "不 明"},
                                           TextRow{"NType", ConductionType::NType, "ｎ 型"},
                                           TextRow{"PType", ConductionType::PType, "ｐ 型"},
                                           TextRow{"Intrinsic", ConductionType::Intrinsic, "真 性"}),
                         test::ByName());

TEST(ConductionTypeTexts, AnyOtherTextIsUndetermined)
{
    for (const std::string_view text : {"", "n 型", "ｎ型", "ｎ 型 ", "真性", "abc"})
        EXPECT_EQ(ConductionTypeFromText(text), ConductionType::Undetermined) << "'" << text << "'";
}

} // namespace
} // namespace fermisim::test
