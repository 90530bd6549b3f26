// The temperature sweep: 9901 points from 10 K to 1000 K by repeated 0.1 K steps, the
// conduction type of its 10 K point, its progress, and the sample it keeps.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include <utility>

namespace fermisim::test {
namespace {

constexpr int SweepRows = 9901;

TEST(SweepTemperatures, AreTheRunningSumOfTenthsFrom10K)
{
    const std::vector<double> accumulated = AccumulatedTemperatures();
    ASSERT_EQ(accumulated.size(), static_cast<std::size_t>(SweepRows));
    ASSERT_EQ(SweepPointCount, SweepRows);
    for (int i = 0; i < SweepRows; ++i)
        ASSERT_PRED_FORMAT2(Identical, PassedTemperature(i), accumulated[static_cast<std::size_t>(i)]) << "point " << i;
    EXPECT_PRED_FORMAT2(Identical, PassedTemperature(0), 10.0);
    // The sum drifts from the decimal values: the last point lies just above 1000 K.
    EXPECT_GT(PassedTemperature(SweepRows - 1), 1000.0) << Full(PassedTemperature(SweepRows - 1));
    EXPECT_LE(PassedTemperature(SweepRows - 1), 1000.1) << Full(PassedTemperature(SweepRows - 1));
}

struct SweepCase {
    const char* name;
    int mode;
    ConductionType verdict;
};

class FullSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FullSweep, FillsEveryRowAndKeepsItsSample)
{
    const SweepCase& row = GetParam();
    const SampleParameters sample = DefaultSample(row.mode);

    const SweepResult result = Sweep(sample, CarrierModel{});

    ASSERT_EQ(result.rows.size(), static_cast<std::size_t>(SweepRows));
    EXPECT_PRED_FORMAT2(Identical, result.rows.front().temperature, 10.0);
    EXPECT_PRED_FORMAT2(Identical, result.rows.front().inverseTemperature, 100.0);
    EXPECT_PRED_FORMAT2(Identical, result.rows.back().temperature, 1000.0);
    EXPECT_PRED_FORMAT2(Identical, result.rows.back().inverseTemperature, 1.0);
    for (int i = 0; i < SweepRows; ++i) {
        const ResultRow& r = result.rows[static_cast<std::size_t>(i)];
        // The double nearest to the decimal 10.0, 10.1, ..., 1000.0.
        ASSERT_PRED_FORMAT2(Identical, r.temperature, (100 + i) / 10.0) << "row " << i;
        // A load recomputes 1000/T from the stored temperature; the run must hold that same value.
        ASSERT_PRED_FORMAT2(Identical, r.inverseTemperature, 1000 / r.temperature) << "row " << i;
        const double bandGap = 1.17 - 0.000473 * r.temperature * r.temperature / (r.temperature + 636.0);
        ASSERT_GE(r.fermiLevel, 0.0) << "row " << i;
        ASSERT_LE(r.fermiLevel, bandGap + 1e-6) << "row " << i;
        ASSERT_GE(r.electronDensity, 0.0) << "row " << i;
        ASSERT_GE(r.holeDensity, 0.0) << "row " << i;
    }
    EXPECT_EQ(result.conductionType, row.verdict) << ConductionTypeText(result.conductionType);
    EXPECT_PRED_FORMAT2(SameSample, result.parameters, sample);
    EXPECT_EQ(result.model, CarrierModel{});
}

INSTANTIATE_TEST_SUITE_P(Modes, FullSweep,
                         ::testing::Values(SweepCase{"OneDonor", 0, ConductionType::NType},
                                           SweepCase{"DonorAndAcceptor", 1, ConductionType::NType},
                                           SweepCase{"TwoOfEach", 2, ConductionType::NType}),
                         test::ByName());

struct ProgressCase {
    const char* name;
    CarrierModel model;
};

class SweepProgressReport : public ::testing::TestWithParam<ProgressCase> {};

// Once per point, in order, when the point's bisection is over: the lanes of Boltzmann
// statistics report a batch's points after solving them together, Fermi-Dirac statistics
// one point after the other.
TEST_P(SweepProgressReport, FollowsEveryPointInOrder)
{
    const CarrierModel model = GetParam().model;
    std::vector<int> stepsOfRow(SweepRows, 0);
    std::vector<std::pair<int, int>> calls;
    std::vector<int> stepsWhenReported;
    const auto progress = [&](int done, int total) {
        calls.emplace_back(done, total);
        stepsWhenReported.push_back(done >= 1 && done <= SweepRows ? stepsOfRow[static_cast<std::size_t>(done - 1)]
                                                                   : -1);
    };
    const auto observe = [&](const BisectionStep& step) {
        ASSERT_GE(step.row, 0);
        ASSERT_LT(step.row, SweepRows);
        ++stepsOfRow[static_cast<std::size_t>(step.row)];
    };

    const SweepResult result = Sweep(DefaultSample(1), model, progress, observe);

    ASSERT_EQ(result.rows.size(), static_cast<std::size_t>(SweepRows));
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(SweepRows));
    for (int k = 0; k < SweepRows; ++k) {
        const std::size_t call = static_cast<std::size_t>(k);
        ASSERT_EQ(calls[call], std::make_pair(k + 1, SweepRows)) << "call " << k;
        ASSERT_GT(stepsOfRow[call], 0) << "row " << k;
        ASSERT_EQ(stepsWhenReported[call], stepsOfRow[call]) << "row " << k << " reported before its bisection ended";
    }
    EXPECT_EQ(calls.back(), std::make_pair(9901, 9901));
    EXPECT_EQ(result.model, model);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SweepProgressReport,
    ::testing::Values(ProgressCase{"Boltzmann", CarrierModel{}},
                      ProgressCase{"FermiDirac", CarrierModel{Statistics::FermiDirac, Crystal::Si}}),
    test::ByName());

// The sweep takes its sample when it starts: a caller who changes the object it passed while
// the sweep runs changes neither the rows nor the sample the result names.
TEST(FullSweep, SampleChangedDuringTheSweepDoesNotReachIt)
{
    const SampleParameters original = DefaultSample(0);
    const SweepResult plain = Sweep(original, CarrierModel{});

    SampleParameters sample = original;
    const auto progress = [&sample](int done, int) {
        if (done == 400) {
            sample.dopingMode = 1;
            sample.donor1.density = 3e22;
            sample.acceptor1 = {LevelFromMilliElectronVolts(45), 1e21};
        }
    };
    const SweepResult changed = Sweep(sample, CarrierModel{}, progress);

    ASSERT_EQ(sample.donor1.density, 3e22) << "the progress callback never ran";
    ASSERT_EQ(changed.rows.size(), plain.rows.size());
    for (std::size_t i = 0; i < plain.rows.size(); ++i)
        ASSERT_PRED_FORMAT2(SameRow, changed.rows[i], plain.rows[i]) << "row " << i;
    EXPECT_PRED_FORMAT2(SameSample, changed.parameters, original);
}

struct SolvePointCase {
    const char* name;
    CarrierModel model;
    int mode;
};

class SolvePointAlone : public ::testing::TestWithParam<SolvePointCase> {};

// One point from numbers alone is the sweep's row at the same passed temperature.
TEST_P(SolvePointAlone, GivesTheSweepsRow)
{
    const SolvePointCase& c = GetParam();
    const SampleParameters sample = DefaultSample(c.mode);
    const SweepResult result = Sweep(sample, c.model);
    ASSERT_EQ(result.rows.size(), static_cast<std::size_t>(SweepRows));
    for (const int row : {0, 1, 7, 8, 400, RowOf(3000), SweepRows - 2, SweepRows - 1}) {
        SCOPED_TRACE(row);
        EXPECT_PRED_FORMAT2(SameRow, SolvePoint(sample, c.model, PassedTemperature(row)),
                            result.rows[static_cast<std::size_t>(row)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, SolvePointAlone,
    ::testing::Values(SolvePointCase{"BoltzmannSiOneDonor", CarrierModel{}, 0},
                      SolvePointCase{"BoltzmannGaAsTwoOfEach", CarrierModel{Statistics::Boltzmann, Crystal::GaAs}, 2},
                      SolvePointCase{"FermiDiracGeDonorAndAcceptor", CarrierModel{Statistics::FermiDirac, Crystal::Ge},
                                     1}),
    test::ByName());

} // namespace
} // namespace fermisim::test
