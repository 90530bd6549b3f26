// Which row a point goes to: the reset of the row counter at exactly 10 K, the rounding of
// the temperature to 0.1 K, and the refusal of rows beyond the table.

#include "CalcTestSupport.h"

#include "support/CaseNames.h"

#include "base/Errors.h"

#include <cmath>

namespace fermisim::test {
namespace {

struct RoundingRow {
    const char* name;
    double passed;        // K, as the sweep hands it over
    double stored;        // K, the row's temperature
    int expectedRow;      // with the counter at 7 before the call
    bool judged;          // the conduction type is written (rounded T is 10)
};

class TemperatureRounding : public ::testing::TestWithParam<RoundingRow> {};

TEST_P(TemperatureRounding, PicksTheRowAndRoundsTheTemperature)
{
    const RoundingRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->pointCount = 7;

    fermi->CalculatePoint(window, row.passed);

    EXPECT_EQ(fermi->pointCount, row.expectedRow + 1);
    EXPECT_PRED_FORMAT2(Identical, fermi->temperatures[row.expectedRow], row.stored);
    EXPECT_PRED_FORMAT2(Identical, fermi->inverseTemperatures[row.expectedRow], 1000 / row.stored);
    EXPECT_EQ(window.conductionTypeWrites, row.judged ? 1 : 0);
    EXPECT_EQ(window.EditText(Box::ConductionType), row.judged ? "ｎ 型" : "不 明");
}

INSTANTIATE_TEST_SUITE_P(
    Points, TemperatureRounding,
    ::testing::Values(
        RoundingRow{"Exactly10ResetsAndJudges", 10.0, 10.0, 0, true},
        RoundingRow{"FourUlpsAbove10JudgesWithoutReset",
                    std::nextafter(std::nextafter(std::nextafter(std::nextafter(10.0, 11.0), 11.0), 11.0), 11.0),
                    10.0, 7, true},
        RoundingRow{"JustBelow10JudgesWithoutReset", 10.0 - 1e-12, 10.0, 7, true},
        RoundingRow{"TenPointZeroFourRoundsDownTo10", 10.04, 10.0, 7, true},
        RoundingRow{"TenPointZeroFiveRoundsUp", 10.05, 10.1, 7, false},
        RoundingRow{"AccumulatedTenPointOne", 10.0 + 0.1, 10.1, 7, false},
        RoundingRow{"LastSweepPoint", 1000.0000000001, 1000.0, 7, false}),
    test::ByName());

TEST(TemperatureRounding, SlightlyLowAccumulatedTemperatureGives300)
{
    const double accumulated = SweepTemperatures(3000).back();
    ASSERT_LT(accumulated, 300.0) << Full(accumulated);
    ASSERT_GT(accumulated, 300.0 - 1e-9) << Full(accumulated);

    const auto swept = NewFermi();
    const auto exact = NewFermi();
    CountingWindow window;
    swept->CalculatePoint(window, accumulated);
    exact->CalculatePoint(window, 300.0);

    EXPECT_PRED_FORMAT2(Identical, swept->temperatures[0], 300.0);
    EXPECT_PRED_FORMAT2(Identical, swept->inverseTemperatures[0], 1000.0 / 300.0);
    // Everything after the rounding sees 300 K exactly.
    EXPECT_PRED_FORMAT2(Identical, swept->bandGap, exact->bandGap);
    EXPECT_PRED_FORMAT2(Identical, swept->fermiLevels[0], exact->fermiLevels[0]);
    EXPECT_PRED_FORMAT2(Identical, swept->electronDensities[0], exact->electronDensities[0]);
    EXPECT_PRED_FORMAT2(Identical, swept->holeDensities[0], exact->holeDensities[0]);
}

TEST(TemperatureRounding, RowHoldsThePointsResults)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->CalculatePoint(window, 10.0);
    fermi->CalculatePoint(window, 10.1);

    EXPECT_PRED_FORMAT2(Identical, fermi->fermiLevels[1], fermi->fermiLevel);
    EXPECT_PRED_FORMAT2(Identical, fermi->electronDensities[1], fermi->electronDensity);
    EXPECT_PRED_FORMAT2(Identical, fermi->holeDensities[1], fermi->holeDensity);
    EXPECT_NE(fermi->fermiLevels[0], fermi->fermiLevels[1]);
}

struct CapacityRow {
    const char* name;
    int countBefore;
    double T;
    bool refused;
    int countAfter;
};

class RowCapacityLimit : public ::testing::TestWithParam<CapacityRow> {};

TEST_P(RowCapacityLimit, RefusesRowsBeyondTheTable)
{
    const CapacityRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->pointCount = row.countBefore;
    fermi->temperatures.back() = -1.0;

    if (row.refused) {
        try {
            fermi->CalculatePoint(window, row.T);
            FAIL() << "no CapacityError";
        } catch (const CapacityError& error) {
            EXPECT_NE(std::string(error.what()).find("10001"), std::string::npos) << error.what();
        }
        // Refused before anything else: nothing read, nothing computed, nothing written.
        EXPECT_EQ(window.editReads, 0);
        EXPECT_EQ(fermi->bandGap, 0.0);
        EXPECT_EQ(fermi->temperatures.back(), -1.0);
    } else {
        fermi->CalculatePoint(window, row.T);
    }
    EXPECT_EQ(fermi->pointCount, row.countAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowCapacityLimit,
    ::testing::Values(CapacityRow{"LastRowIsWritten", RowCapacity - 1, 10.1, false, RowCapacity},
                      CapacityRow{"FullTableRefuses", RowCapacity, 10.1, true, RowCapacity},
                      CapacityRow{"FarBeyondRefuses", RowCapacity + 5, 10.1, true, RowCapacity + 5},
                      CapacityRow{"NegativeCounterRefuses", -1, 10.1, true, -1},
                      CapacityRow{"ResetAt10StartsAgain", RowCapacity, 10.0, false, 1}),
    test::ByName());

TEST(RowCapacityLimit, LastRowHoldsThePoint)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->pointCount = RowCapacity - 1;
    fermi->CalculatePoint(window, 10.1);
    EXPECT_PRED_FORMAT2(Identical, fermi->temperatures.back(), 10.1);
}

} // namespace
} // namespace fermisim::test
