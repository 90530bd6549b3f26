// One point and its row: the rounding of the temperature to 0.1 K, the row the observer
// names, a point that owes nothing to the one solved before it, and the point taken apart
// into the steps a sweep calls one by one.

#include "CalcTestSupport.h"

#include "support/CaseNames.h"

#include <cmath>

namespace fermisim::test {
namespace {

struct RoundingRow {
    const char* name;
    double passed;  // K, as the sweep hands it over
    double stored;  // K, the row's temperature
};

class TemperatureRounding : public ::testing::TestWithParam<RoundingRow> {};

// Everything after the rounding sees the rounded temperature: the row is bit for bit that
// of the rounded value passed directly.
TEST_P(TemperatureRounding, RowHoldsTheRoundedTemperatureAndItsPoint)
{
    const RoundingRow& row = GetParam();
    const CrystalModel model(CarrierModel{}, DefaultSample(0));
    // The first trial level is mid-gap: the band gap of the temperature the bisection sees.
    double passedMidGap = 0;
    double roundedMidGap = 0;
    const auto firstTrial = [](double& midGap) {
        return [&midGap](const BisectionStep& step) {
            if (midGap == 0)
                midGap = step.level;
        };
    };

    const ResultRow passed = SolvePointRow(model, row.passed, firstTrial(passedMidGap));
    const ResultRow rounded = SolvePointRow(model, row.stored, firstTrial(roundedMidGap));

    EXPECT_PRED_FORMAT2(Identical, passed.temperature, row.stored);
    EXPECT_PRED_FORMAT2(Identical, passed.inverseTemperature, 1000 / row.stored);
    EXPECT_PRED_FORMAT2(SameRow, passed, rounded);
    EXPECT_PRED_FORMAT2(Identical, passedMidGap, roundedMidGap);
}

INSTANTIATE_TEST_SUITE_P(
    Points, TemperatureRounding,
    ::testing::Values(
        RoundingRow{"Exactly10", 10.0, 10.0},
        RoundingRow{"FourUlpsAbove10",
                    std::nextafter(std::nextafter(std::nextafter(std::nextafter(10.0, 11.0), 11.0), 11.0), 11.0),
                    10.0},
        RoundingRow{"JustBelow10", 10.0 - 1e-12, 10.0},
        RoundingRow{"TenPointZeroFourRoundsDownTo10", 10.04, 10.0},
        RoundingRow{"TenPointZeroFiveRoundsUp", 10.05, 10.1},
        RoundingRow{"AccumulatedTenPointOne", 10.0 + 0.1, 10.1},
        RoundingRow{"AccumulatedJustBelow300", AccumulatedTemperatures()[RowOf(3000)], 300.0},
        RoundingRow{"LastSweepPoint", 1000.0000000001, 1000.0}),
    test::ByName());

// The sum of 2900 steps of 0.1 K falls short of 300 K: only the rounding makes it 300.
TEST(TemperatureRounding, AccumulatedTemperatureAt300KIsSlightlyLow)
{
    const double accumulated = AccumulatedTemperatures()[static_cast<std::size_t>(RowOf(3000))];
    EXPECT_LT(accumulated, 300.0) << Full(accumulated);
    EXPECT_GT(accumulated, 300.0 - 1e-9) << Full(accumulated);
}

// A point owes nothing to the point solved before it with the same model: its row is bit
// for bit that of the point solved alone with a model of its own.
TEST(PointRow, OwesNothingToThePointBefore)
{
    const CrystalModel model(CarrierModel{}, DefaultSample(1));
    const ResultRow first = SolvePointRow(model, 10.0);
    const ResultRow second = SolvePointRow(model, 250.0);

    EXPECT_PRED_FORMAT2(SameRow, second, SolvePointRow(CrystalModel(CarrierModel{}, DefaultSample(1)), 250.0));
    EXPECT_NE(first.fermiLevel, second.fermiLevel);
}

// The observer sees every step as one of the row it was given; a point whose balance never
// meets exactly takes 34 halvings of the gap down to 1e-10 eV.
TEST(PointSteps, CarryTheRowTheCallerNames)
{
    const CrystalModel model(CarrierModel{}, DefaultSample(0));
    std::vector<BisectionStep> steps;
    SolvePointRow(model, 300.0, [&steps](const BisectionStep& step) { steps.push_back(step); }, 4711);

    ASSERT_EQ(steps.size(), 34u);
    for (const BisectionStep& step : steps)
        EXPECT_EQ(step.row, 4711);
    // The first trial is mid-gap.
    EXPECT_PRED_FORMAT2(Identical, steps.front().level, PrepareTemperature(model, 300.0).bandGap * 0.5);
}

struct PartsCase {
    const char* name;
    int mode;
    double T;
};

class PointInParts : public ::testing::TestWithParam<PartsCase> {};

// PrepareTemperature, SolveLevel and RowAtLevel in turn, as a sweep calls them, are
// SolvePointRow: the same steps and the same row. The temperatures lie on the 0.1 K grid
// already, so PrepareTemperature takes them as SolvePointRow does after its rounding.
TEST_P(PointInParts, IsSolvePointRow)
{
    const PartsCase& c = GetParam();
    std::vector<BisectionStep> wholeSteps;
    std::vector<BisectionStep> partSteps;
    const CrystalModel model(CarrierModel{}, DefaultSample(c.mode));
    const ResultRow expected =
        SolvePointRow(model, c.T, [&wholeSteps](const BisectionStep& step) { wholeSteps.push_back(step); }, 3);

    const TemperaturePoint point = PrepareTemperature(model, c.T);
    const double level =
        SolveLevel(model, point, [&partSteps](const BisectionStep& step) { partSteps.push_back(step); }, 3);
    const ResultRow actual = RowAtLevel(model, point, level);

    EXPECT_PRED_FORMAT2(SameRow, actual, expected);
    ASSERT_EQ(partSteps.size(), wholeSteps.size());
    for (std::size_t k = 0; k < partSteps.size(); ++k) {
        EXPECT_EQ(partSteps[k].row, wholeSteps[k].row);
        EXPECT_TRUE(SameBits(partSteps[k].level, wholeSteps[k].level)) << "step " << k;
        EXPECT_TRUE(SameBits(partSteps[k].balance.P, wholeSteps[k].balance.P)) << "step " << k;
        EXPECT_TRUE(SameBits(partSteps[k].balance.N, wholeSteps[k].balance.N)) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Points, PointInParts,
                         ::testing::Values(PartsCase{"OneDonorAt10K", 0, 10.0},
                                           PartsCase{"DonorAndAcceptorAt300K", 1, 300.0},
                                           PartsCase{"TwoOfEachExactBalanceAt10K", 2, 10.0},
                                           PartsCase{"TwoOfEachAt1000K", 2, 1000.0}),
                         test::ByName());

} // namespace
} // namespace fermisim::test
