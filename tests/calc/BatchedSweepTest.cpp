// The batched sweep against CalculatePoint called point by point: the same trial level and
// the same 80-bit P and N at every bisection step (a changed rounding can leave the printed
// rows equal and still be wrong), the same rows and conduction type, and the same state seen
// by the progress callback, for every doping mode and for zero, tiny, huge and negative
// parameters and exact balances.

#include "CalcTestSupport.h"

#include "calc/BatchedSweep.h"
#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace fermisim::test {
namespace {

constexpr int SweepRows = 9901;
constexpr double Untouched = -1.0; // fills the table before a sweep

struct ParameterSet {
    const char* name;
    int mode; // -1: no selection, the object's parameters stay as preset
    std::vector<std::string> texts;
};

void PrintTo(const ParameterSet& set, std::ostream* os)
{
    *os << set.name;
}

// One balance evaluation, as recorded by a step observer.
struct RecordedStep {
    int row;
    double level;
    long double P;
    long double N;
};

// The fields and the table as the progress callback (or the caller after CalculatePoint)
// sees them after a point.
struct PointState {
    double passedT;
    int pointCount;
    int dopingMode;
    std::array<double, 12> fields;
    std::array<double, 5> lastRow;
    double nextRowTemperature;
};

struct SweepRecord {
    std::vector<RecordedStep> steps;
    std::vector<PointState> states;
    std::array<std::vector<double>, 5> table;
    std::string verdict;
    int pointCount = 0;
};

bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0; // sign, exponent and 64-bit significand
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

PointState StateAfterPoint(const FermiCalculation& fermi, double passedT)
{
    const int last = fermi.pointCount - 1;
    return {passedT,
            fermi.pointCount,
            fermi.dopingMode,
            {fermi.donorLevel1, fermi.donorLevel2, fermi.donorDensity1, fermi.donorDensity2,
             fermi.acceptorLevel1, fermi.acceptorLevel2, fermi.acceptorDensity1, fermi.acceptorDensity2,
             fermi.bandGap, fermi.fermiLevel, fermi.electronDensity, fermi.holeDensity},
            {fermi.temperatures[last], fermi.fermiLevels[last], fermi.electronDensities[last],
             fermi.holeDensities[last], fermi.inverseTemperatures[last]},
            fermi.temperatures[fermi.pointCount]};
}

// A fresh object with a marked table; with no mode selected it keeps preset parameters
// (one donor of 1e16 cm^-3 at 39 meV), the ones an earlier point would have left.
std::unique_ptr<FermiCalculation> PreparedFermi(const ParameterSet& set)
{
    auto fermi = NewFermi();
    fermi->temperatures.fill(Untouched);
    if (set.mode < 0) {
        fermi->donorLevel1 = 39 * 1.609e-19 * 0.001;
        fermi->donorDensity1 = 1e22;
    }
    return fermi;
}

void PrepareWindow(CountingWindow& window, const ParameterSet& set)
{
    if (set.mode < 0)
        window.forcedModeIndex = -1;
    else
        window.SetMode(set.mode, set.texts);
    window.SetEditText(Box::ConductionType, "不 明");
}

void KeepResults(const FermiCalculation& fermi, const CountingWindow& window, SweepRecord& record)
{
    record.table = {std::vector<double>(fermi.temperatures.begin(), fermi.temperatures.end()),
                    std::vector<double>(fermi.fermiLevels.begin(), fermi.fermiLevels.end()),
                    std::vector<double>(fermi.electronDensities.begin(), fermi.electronDensities.end()),
                    std::vector<double>(fermi.holeDensities.begin(), fermi.holeDensities.end()),
                    std::vector<double>(fermi.inverseTemperatures.begin(), fermi.inverseTemperatures.end())};
    record.verdict = window.EditText(Box::ConductionType);
    record.pointCount = fermi.pointCount;
}

StepObserver Recorder(std::vector<RecordedStep>& steps)
{
    return [&steps](const BisectionStep& step) {
        steps.push_back({step.row, step.level, step.balance.P, step.balance.N});
    };
}

// The reference: CalculatePoint at every accumulated temperature of the sweep, the full
// balance at every step.
SweepRecord PointByPoint(const ParameterSet& set)
{
    SweepRecord record;
    const auto fermi = PreparedFermi(set);
    CountingWindow window;
    PrepareWindow(window, set);
    const StepObserver observe = Recorder(record.steps);
    for (const double T : SweepTemperatures(10000)) {
        fermi->CalculatePoint(window, T, observe);
        record.states.push_back(StateAfterPoint(*fermi, T));
    }
    KeepResults(*fermi, window, record);
    return record;
}

template <typename SweepFunction>
SweepRecord Batched(const ParameterSet& set, SweepFunction sweep)
{
    SweepRecord record;
    const auto fermi = PreparedFermi(set);
    CountingWindow window;
    PrepareWindow(window, set);
    sweep(*fermi, window, [&](double T) { record.states.push_back(StateAfterPoint(*fermi, T)); },
          Recorder(record.steps));
    KeepResults(*fermi, window, record);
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

void ExpectSameStates(const std::vector<PointState>& actual, const std::vector<PointState>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        const PointState& a = actual[k];
        const PointState& b = expected[k];
        ASSERT_TRUE(SameBits(a.passedT, b.passedT)) << "call " << k << ": " << Full(a.passedT) << " vs " << Full(b.passedT);
        ASSERT_EQ(a.pointCount, b.pointCount) << "call " << k;
        ASSERT_EQ(a.dopingMode, b.dopingMode) << "call " << k;
        for (std::size_t f = 0; f < a.fields.size(); ++f)
            ASSERT_TRUE(SameBits(a.fields[f], b.fields[f]))
                << "call " << k << " field " << f << ": " << Full(a.fields[f]) << " vs " << Full(b.fields[f]);
        for (std::size_t c = 0; c < a.lastRow.size(); ++c)
            ASSERT_TRUE(SameBits(a.lastRow[c], b.lastRow[c]))
                << "call " << k << " column " << c << ": " << Full(a.lastRow[c]) << " vs " << Full(b.lastRow[c]);
        ASSERT_TRUE(SameBits(a.nextRowTemperature, b.nextRowTemperature))
            << "call " << k << ": the next row was written before its progress call";
    }
}

void ExpectSameTable(const SweepRecord& actual, const SweepRecord& expected)
{
    EXPECT_EQ(actual.pointCount, expected.pointCount);
    EXPECT_EQ(actual.verdict, expected.verdict);
    for (std::size_t c = 0; c < actual.table.size(); ++c)
        for (std::size_t row = 0; row < actual.table[c].size(); ++row)
            ASSERT_TRUE(SameBits(actual.table[c][row], expected.table[c][row]))
                << "column " << c << " row " << row << ": " << Full(actual.table[c][row]) << " vs "
                << Full(expected.table[c][row]);
}

class BatchedSweep : public ::testing::TestWithParam<ParameterSet> {};

TEST_P(BatchedSweep, MatchesPointByPointAtEveryStep)
{
    const SweepRecord expected = PointByPoint(GetParam());
    ASSERT_EQ(expected.pointCount, SweepRows);
    ASSERT_EQ(expected.states.size(), static_cast<std::size_t>(SweepRows));

    const SweepRecord actual = Batched(GetParam(), [](auto&&... arguments) { Sweep(arguments...); });

    ExpectSameSteps(actual.steps, expected.steps);
    ExpectSameStates(actual.states, expected.states);
    ExpectSameTable(actual, expected);
}

// Modes 0, 1, 2 read Edit1-2, Edit3-6 and Edit7-14: level (meV) and density (cm^-3) pairs.
INSTANTIATE_TEST_SUITE_P(
    ParameterSets, BatchedSweep,
    ::testing::Values(
        ParameterSet{"OneDonor", 0, {"39", "1e16"}},
        ParameterSet{"Undoped", 0, {"39", "0"}},
        ParameterSet{"NegativeZeroDensity", 0, {"39", "-0"}},
        ParameterSet{"SubnormalDensity", 0, {"39", "1e-315"}},
        ParameterSet{"TinyDensity", 0, {"39", "1e-300"}},
        ParameterSet{"DensityAboveTheBands", 0, {"39", "1e21"}},
        ParameterSet{"LargestDensity", 0, {"39", "1e302"}},
        ParameterSet{"NegativeDensity", 0, {"39", "-1e16"}},
        ParameterSet{"NegativeLevel", 0, {"-39", "1e16"}},
        ParameterSet{"ZeroLevel", 0, {"0", "1e16"}},
        ParameterSet{"DonorExponentOverflows", 0, {"-10000", "1e16"}},
        ParameterSet{"DonorAndAcceptor", 1, {"39", "1e16", "45", "1e15"}},
        ParameterSet{"AcceptorDominates", 1, {"39", "1e15", "45", "1e16"}},
        ParameterSet{"ExactlyCompensated", 1, {"39", "1e16", "45", "1e16"}},
        ParameterSet{"AcceptorOnly", 1, {"39", "0", "45", "1e16"}},
        ParameterSet{"DonorOnly", 1, {"39", "1e16", "45", "0"}},
        ParameterSet{"BothZero", 1, {"39", "0", "45", "0"}},
        ParameterSet{"AcceptorExponentOverflows", 1, {"39", "1e15", "10000", "1e16"}},
        ParameterSet{"TwoOfEachExactBalance", 2, {"39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"}},
        ParameterSet{"TwoOfEachSomeZero", 2, {"39", "1e16", "100", "0", "45", "0", "100", "1e15"}},
        ParameterSet{"TwoOfEachFirstsZero", 2, {"39", "0", "100", "1e16", "45", "0", "100", "1e15"}},
        ParameterSet{"TwoOfEachNegative", 2, {"39", "-1e15", "100", "2e15", "45", "1e15", "-100", "-1e14"}},
        ParameterSet{"TwoOfEachAllZero", 2, {"39", "0", "100", "-0", "45", "0", "100", "-0"}},
        ParameterSet{"TwoOfEachTinyAndHuge", 2, {"39", "1e-20", "100", "1e-300", "45", "1e-315", "100", "1e302"}},
        ParameterSet{"NoModeSelected", -1, {}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Batches of other sizes, with a short last batch (9900 later points: 7 leaves 2, 16 leaves
// 12) and lanes that close early on an exact balance beside lanes that go on.
class LaneCounts : public ::testing::TestWithParam<ParameterSet> {};

TEST_P(LaneCounts, GiveThePointByPointSteps)
{
    const SweepRecord expected = PointByPoint(GetParam());
    struct LaneSweep {
        int lanes;
        void (*sweep)(FermiCalculation&, MainWindowView&, const std::function<void(double)>&, const StepObserver&);
    };
    const LaneSweep sweeps[] = {{1, &SweepInLanes<1>}, {7, &SweepInLanes<7>}, {16, &SweepInLanes<16>}};
    for (const LaneSweep& variant : sweeps) {
        SCOPED_TRACE(::testing::Message() << variant.lanes << " lanes");
        const SweepRecord actual = Batched(GetParam(), variant.sweep);
        ExpectSameSteps(actual.steps, expected.steps);
        ExpectSameStates(actual.states, expected.states);
        ExpectSameTable(actual, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(ParameterSets, LaneCounts,
                         ::testing::Values(ParameterSet{"ExactlyCompensated", 1, {"39", "1e16", "45", "1e16"}},
                                           ParameterSet{"TwoOfEachExactBalance", 2,
                                                        {"39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// In a sweep every point takes 34 halvings; a lane that needs fewer must still stop at its
// own width while the other lanes of its batch go on.
TEST(BatchedSweep, LaneWithANarrowerGapStopsAtItsOwnWidth)
{
    const auto fermi = NewFermi();
    fermi->donorLevel1 = 39 * 1.609e-19 * 0.001;
    fermi->donorDensity1 = 1e22;
    TemperaturePoint narrow = fermi->PrepareTemperature(300.0);
    narrow.bandGap /= 16;
    const TemperaturePoint points[] = {fermi->PrepareTemperature(300.0), narrow};

    batched::LaneBatch<2> pair;
    pair.count = 2;
    pair.points[0] = points[0];
    pair.points[1] = points[1];
    std::vector<RecordedStep> pairSteps;
    batched::BisectLanes<2, batched::FirstDonor, true>(*fermi, pair, 0, Recorder(pairSteps));

    std::vector<RecordedStep> aloneSteps;
    for (int lane = 0; lane < 2; ++lane) {
        batched::LaneBatch<1> alone;
        alone.count = 1;
        alone.points[0] = points[lane];
        batched::BisectLanes<1, batched::FirstDonor, true>(*fermi, alone, lane, Recorder(aloneSteps));
        EXPECT_PRED_FORMAT2(Identical, pair.level[lane], alone.level[0]) << "lane " << lane;
    }
    ExpectSameSteps(pairSteps, aloneSteps);
    const auto stepsOfLane1 = std::count_if(aloneSteps.begin(), aloneSteps.end(),
                                            [](const RecordedStep& step) { return step.row == 1; });
    EXPECT_EQ(stepsOfLane1, 30);
}

TEST(BatchedSweep, AppendPointRefusesAFullTable)
{
    const auto fermi = NewFermi();
    const TemperaturePoint point = fermi->PrepareTemperature(300.0);
    fermi->pointCount = RowCapacity;
    EXPECT_THROW(fermi->AppendPoint(point, point.bandGap * 0.5), CapacityError);
    EXPECT_EQ(fermi->pointCount, RowCapacity);

    fermi->pointCount = RowCapacity - 1;
    fermi->AppendPoint(point, point.bandGap * 0.5);
    EXPECT_EQ(fermi->pointCount, RowCapacity);
    EXPECT_PRED_FORMAT2(Identical, fermi->temperatures[RowCapacity - 1], 300.0);
}

// The early-closing lanes above only test something if exact balances occur after 10 K.
TEST(BatchedSweep, CompensatedSampleBalancesExactlyAtLaterPoints)
{
    const SweepRecord record = PointByPoint({"ExactlyCompensated", 1, {"39", "1e16", "45", "1e16"}});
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
