// The batched sweep against SolvePointRow called point by point: the same trial level and
// the same 80-bit P and N at every bisection step (a changed rounding can leave the printed
// rows equal and still be wrong), the same rows and conduction type, and the same progress,
// for every doping mode and for zero, tiny, huge and negative parameters and exact balances.

#include "CalcTestSupport.h"

#include "calc/BatchedSweep.h"
#include "calc/ConductionVerdict.h"
#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace fermisim::test {
namespace {

constexpr int SweepRows = 9901;

struct ParameterSet {
    const char* name;
    SampleParameters sample;
};

// One balance evaluation, as recorded by a step observer.
struct RecordedStep {
    int row;
    double level;
    long double P;
    long double N;
};

struct SweepRecord {
    std::vector<RecordedStep> steps;
    std::vector<ResultRow> rows;
    ConductionType verdict = ConductionType::Undetermined;
    std::vector<std::pair<int, int>> progress;
};

StepObserver Recorder(std::vector<RecordedStep>& steps)
{
    return [&steps](const BisectionStep& step) {
        steps.push_back({step.row, step.level, step.balance.P, step.balance.N});
    };
}

SweepProgress ProgressRecorder(std::vector<std::pair<int, int>>& calls)
{
    return [&calls](int done, int total) { calls.emplace_back(done, total); };
}

// The reference: SolvePointRow at every accumulated temperature of the sweep, the full
// balance at every step, with the default model unless one is given; the conduction type
// judged at the 10 K point's level before it is finished.
SweepRecord PointByPoint(const SampleParameters& sample, const CarrierModel* model = nullptr)
{
    SweepRecord record;
    const CrystalModel crystal(model ? *model : CarrierModel{}, sample);
    const std::vector<double> temperatures = AccumulatedTemperatures();
    const StepObserver observe = Recorder(record.steps);
    for (std::size_t row = 0; row < temperatures.size(); ++row) {
        record.rows.push_back(SolvePointRow(crystal, temperatures[row], observe, static_cast<int>(row)));
        record.progress.emplace_back(static_cast<int>(row) + 1, SweepRows);
    }

    const TemperaturePoint first = PrepareTemperature(crystal, 10.0);
    record.verdict = JudgeConductionType(crystal, first, SolveLevel(crystal, first));
    return record;
}

SweepRecord Batched(const SampleParameters& sample, const CarrierModel& model = {})
{
    SweepRecord record;
    SweepResult result = Sweep(sample, model, ProgressRecorder(record.progress), Recorder(record.steps));
    record.rows = std::move(result.rows);
    record.verdict = result.conductionType;
    return record;
}

// The lanes alone, Lanes per batch, after a first point solved by SolvePointRow.
template <int Lanes>
SweepRecord InLanes(const SampleParameters& sample)
{
    SweepRecord record;
    const CrystalModel model(CarrierModel{}, sample);
    const StepObserver observe = Recorder(record.steps);
    SweepResult result;
    result.rows.push_back(SolvePointRow(model, 10.0, observe, 0));
    record.progress.emplace_back(1, SweepRows);
    SweepInLanes<Lanes>(model, 10.0 + 0.1, result, ProgressRecorder(record.progress), observe);
    record.rows = std::move(result.rows);
    return record;
}

std::string Describe(const RecordedStep& step)
{
    std::ostringstream text;
    text << "row " << step.row << " level " << Full(step.level) << " P " << Full(step.P) << " N " << Full(step.N);
    return text.str();
}

// The batched sweep interleaves the steps of the points of a batch: compared row by row,
// each row's steps in their order.
std::vector<RecordedStep> ByRow(std::vector<RecordedStep> steps)
{
    std::stable_sort(steps.begin(), steps.end(),
                     [](const RecordedStep& a, const RecordedStep& b) { return a.row < b.row; });
    return steps;
}

void ExpectSameSteps(const std::vector<RecordedStep>& batched, const std::vector<RecordedStep>& expected)
{
    const std::vector<RecordedStep> actual = ByRow(batched);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        const RecordedStep& a = actual[k];
        const RecordedStep& b = expected[k];
        ASSERT_TRUE(a.row == b.row && SameBits(a.level, b.level) && SameBits(a.P, b.P) && SameBits(a.N, b.N))
            << "step " << k << "\n  batched:        " << Describe(a) << "\n  point by point: " << Describe(b);
    }
}

void ExpectSameRows(const std::vector<ResultRow>& actual, const std::vector<ResultRow>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t row = 0; row < actual.size(); ++row)
        ASSERT_PRED_FORMAT2(SameRow, actual[row], expected[row]) << "row " << row;
}

// A donor of 1e16 cm^-3 at 39 meV under no doping mode: it still takes part in the balance.
SampleParameters WithoutMode()
{
    SampleParameters sample = Sample(0, {39, 1e16});
    sample.dopingMode = -1;
    return sample;
}

class BatchedSweep : public ::testing::TestWithParam<ParameterSet> {};

TEST_P(BatchedSweep, MatchesPointByPointAtEveryStep)
{
    const SampleParameters& sample = GetParam().sample;
    const SweepRecord expected = PointByPoint(sample);
    ASSERT_EQ(expected.rows.size(), static_cast<std::size_t>(SweepRows));

    const SweepRecord actual = Batched(sample);
    ExpectSameSteps(actual.steps, expected.steps);
    ExpectSameRows(actual.rows, expected.rows);
    EXPECT_EQ(actual.verdict, expected.verdict) << ConductionTypeText(actual.verdict) << " vs "
                                                << ConductionTypeText(expected.verdict);
    EXPECT_EQ(actual.progress, expected.progress);

    // Without an observer the lanes take their unobserved form: the same rows.
    const SweepResult unobserved = Sweep(sample, CarrierModel{});
    ExpectSameRows(unobserved.rows, expected.rows);
    EXPECT_EQ(unobserved.conductionType, expected.verdict);
}

// Mode 0 takes a donor, mode 1 a donor and an acceptor, mode 2 two of each: level (meV) and
// density (cm^-3) pairs.
INSTANTIATE_TEST_SUITE_P(
    ParameterSets, BatchedSweep,
    ::testing::Values(
        ParameterSet{"OneDonor", Sample(0, {39, 1e16})},
        ParameterSet{"Undoped", Sample(0, {39, 0})},
        ParameterSet{"NegativeZeroDensity", Sample(0, {39, -0.0})},
        ParameterSet{"SubnormalDensity", Sample(0, {39, 1e-315})},
        ParameterSet{"TinyDensity", Sample(0, {39, 1e-300})},
        ParameterSet{"DensityAboveTheBands", Sample(0, {39, 1e21})},
        ParameterSet{"LargestDensity", Sample(0, {39, 1e302})},
        ParameterSet{"NegativeDensity", Sample(0, {39, -1e16})},
        ParameterSet{"NegativeLevel", Sample(0, {-39, 1e16})},
        ParameterSet{"ZeroLevel", Sample(0, {0, 1e16})},
        ParameterSet{"DonorExponentOverflows", Sample(0, {-10000, 1e16})},
        ParameterSet{"DonorAndAcceptor", Sample(1, {39, 1e16, 45, 1e15})},
        ParameterSet{"AcceptorDominates", Sample(1, {39, 1e15, 45, 1e16})},
        ParameterSet{"ExactlyCompensated", Sample(1, {39, 1e16, 45, 1e16})},
        ParameterSet{"AcceptorOnly", Sample(1, {39, 0, 45, 1e16})},
        ParameterSet{"DonorOnly", Sample(1, {39, 1e16, 45, 0})},
        ParameterSet{"BothZero", Sample(1, {39, 0, 45, 0})},
        ParameterSet{"AcceptorExponentOverflows", Sample(1, {39, 1e15, 10000, 1e16})},
        ParameterSet{"TwoOfEachExactBalance", Sample(2, {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15})},
        ParameterSet{"TwoOfEachSomeZero", Sample(2, {39, 1e16, 100, 0, 45, 0, 100, 1e15})},
        ParameterSet{"TwoOfEachFirstsZero", Sample(2, {39, 0, 100, 1e16, 45, 0, 100, 1e15})},
        ParameterSet{"TwoOfEachNegative", Sample(2, {39, -1e15, 100, 2e15, 45, 1e15, -100, -1e14})},
        ParameterSet{"TwoOfEachAllZero", Sample(2, {39, 0, 100, -0.0, 45, 0, 100, -0.0})},
        ParameterSet{"TwoOfEachTinyAndHuge", Sample(2, {39, 1e-20, 100, 1e-300, 45, 1e-315, 100, 1e302})},
        ParameterSet{"NoModeSelected", WithoutMode()}),
    test::ByName());

struct ModelSet {
    const char* name;
    CarrierModel model;
    SampleParameters sample;
};

class BatchedSweepOfModel : public ::testing::TestWithParam<ModelSet> {};

// Boltzmann statistics in Ge and GaAs: the lanes search the wide bracket 1 eV beyond each
// band edge step for step as a point does, also where the level lies inside a band.
TEST_P(BatchedSweepOfModel, MatchesPointByPointAtEveryStep)
{
    const ModelSet& set = GetParam();
    const SweepRecord expected = PointByPoint(set.sample, &set.model);
    const SweepRecord actual = Batched(set.sample, set.model);
    ExpectSameSteps(actual.steps, expected.steps);
    ExpectSameRows(actual.rows, expected.rows);
    EXPECT_EQ(actual.verdict, expected.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Models, BatchedSweepOfModel,
    ::testing::Values(
        ModelSet{"GaAsDonorsInsideTheBand", {Statistics::Boltzmann, Crystal::GaAs}, Sample(0, {5.8, 1e19})},
        ModelSet{"GeAcceptorsInsideTheBand", {Statistics::Boltzmann, Crystal::Ge}, Sample(1, {10, 1e15, 10, 1e21})},
        ModelSet{"GaAsTwoOfEach", {Statistics::Boltzmann, Crystal::GaAs},
                 Sample(2, {6, 2e15, 100, 2e15, 30, 1e15, 100, 1e15})}),
    test::ByName());

// Batches of other sizes, with a short last batch (9900 later points: 7 leaves 2, 16 leaves
// 12) and lanes that close early on an exact balance beside lanes that go on.
class LaneCounts : public ::testing::TestWithParam<ParameterSet> {};

TEST_P(LaneCounts, GiveThePointByPointSteps)
{
    const SampleParameters& sample = GetParam().sample;
    const SweepRecord expected = PointByPoint(sample);
    struct LaneSweep {
        int lanes;
        SweepRecord (*sweep)(const SampleParameters&);
    };
    const LaneSweep sweeps[] = {{1, &InLanes<1>}, {7, &InLanes<7>}, {16, &InLanes<16>}};
    for (const LaneSweep& variant : sweeps) {
        SCOPED_TRACE(::testing::Message() << variant.lanes << " lanes");
        const SweepRecord actual = variant.sweep(sample);
        ExpectSameSteps(actual.steps, expected.steps);
        ExpectSameRows(actual.rows, expected.rows);
        EXPECT_EQ(actual.progress, expected.progress);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ParameterSets, LaneCounts,
    ::testing::Values(ParameterSet{"ExactlyCompensated", Sample(1, {39, 1e16, 45, 1e16})},
                      ParameterSet{"TwoOfEachExactBalance", Sample(2, {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15})}),
    test::ByName());

// In a sweep every point takes 34 halvings; a lane that needs fewer must still stop at its
// own width while the other lanes of its batch go on.
TEST(BatchedSweep, LaneWithANarrowerGapStopsAtItsOwnWidth)
{
    const CrystalModel model(CarrierModel{}, Sample(0, {39, 1e16}));
    TemperaturePoint narrow = PrepareTemperature(model, 300.0);
    narrow.bandGap /= 16;
    const TemperaturePoint points[] = {PrepareTemperature(model, 300.0), narrow};

    batched::LaneBatch<2> pair;
    pair.count = 2;
    pair.points[0] = points[0];
    pair.points[1] = points[1];
    std::vector<RecordedStep> pairSteps;
    batched::BisectLanes<2, batched::FirstDonor, true>(model, pair, 0, Recorder(pairSteps));

    std::vector<RecordedStep> aloneSteps;
    for (int lane = 0; lane < 2; ++lane) {
        batched::LaneBatch<1> alone;
        alone.count = 1;
        alone.points[0] = points[lane];
        batched::BisectLanes<1, batched::FirstDonor, true>(model, alone, lane, Recorder(aloneSteps));
        EXPECT_PRED_FORMAT2(Identical, pair.level[lane], alone.level[0]) << "lane " << lane;
    }
    ExpectSameSteps(pairSteps, aloneSteps);
    const auto stepsOfLane1 = std::count_if(aloneSteps.begin(), aloneSteps.end(),
                                            [](const RecordedStep& step) { return step.row == 1; });
    EXPECT_EQ(stepsOfLane1, 30);
}

// The early-closing lanes above only test something if exact balances occur after 10 K.
TEST(BatchedSweep, CompensatedSampleBalancesExactlyAtLaterPoints)
{
    const SweepRecord record = PointByPoint(Sample(1, {39, 1e16, 45, 1e16}));
    std::vector<int> stepsPerRow(SweepRows, 0);
    for (const RecordedStep& step : record.steps)
        ++stepsPerRow[static_cast<std::size_t>(step.row)];
    int shortRows = 0;
    for (int row = 1; row < SweepRows; ++row)
        shortRows += stepsPerRow[static_cast<std::size_t>(row)] < 34;
    EXPECT_GT(shortRows, 0);
    EXPECT_LT(shortRows, SweepRows - 1);
}

} // namespace
} // namespace fermisim::test
