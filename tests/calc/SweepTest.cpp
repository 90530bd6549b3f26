// The temperature sweep: 9901 points from 10 K to 1000 K by repeated 0.1 K steps.

#include "CalcTestSupport.h"

#include "support/CaseNames.h"

#include "base/Errors.h"

#include <cmath>

namespace fermisim::test {
namespace {

constexpr int SweepRows = 9901;

struct SweepRow {
    const char* name;
    int mode;
    std::string verdict;
};

class FullSweep : public ::testing::TestWithParam<SweepRow> {};

TEST_P(FullSweep, FillsRows0To9900)
{
    const SweepRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetDopingModeIndex(row.mode);
    window.SetEditText(Box::ConductionType, "不 明");
    fermi->pointCount = 17;
    fermi->temperatures[SweepRows] = -1.0;
    window.editReads = 0;
    window.conductionTypeWrites = 0;
    std::vector<double> progress;

    Sweep(*fermi, window, [&progress](double T) { progress.push_back(T); });

    ASSERT_EQ(fermi->pointCount, SweepRows);
    EXPECT_PRED_FORMAT2(Identical, fermi->temperatures[0], 10.0);
    EXPECT_PRED_FORMAT2(Identical, fermi->inverseTemperatures[0], 100.0);
    EXPECT_PRED_FORMAT2(Identical, fermi->temperatures[SweepRows - 1], 1000.0);
    EXPECT_PRED_FORMAT2(Identical, fermi->inverseTemperatures[SweepRows - 1], 1.0);
    EXPECT_EQ(fermi->temperatures[SweepRows], -1.0);
    for (int i = 0; i < SweepRows; ++i) {
        // The double nearest to the decimal 10.0, 10.1, ..., 1000.0.
        ASSERT_PRED_FORMAT2(Identical, fermi->temperatures[i], (100 + i) / 10.0) << "row " << i;
        // A load recomputes 1000/T from the stored temperature; the run must store that same value.
        ASSERT_PRED_FORMAT2(Identical, fermi->inverseTemperatures[i], 1000 / fermi->temperatures[i]) << "row " << i;
        const double bandGap = 1.17 - 0.000473 * fermi->temperatures[i] * fermi->temperatures[i]
                                          / (fermi->temperatures[i] + 636.0);
        ASSERT_GE(fermi->fermiLevels[i], 0.0) << "row " << i;
        ASSERT_LE(fermi->fermiLevels[i], bandGap + 1e-6) << "row " << i;
        ASSERT_GE(fermi->electronDensities[i], 0.0) << "row " << i;
        ASSERT_GE(fermi->holeDensities[i], 0.0) << "row " << i;
    }

    ASSERT_EQ(progress.size(), static_cast<std::size_t>(SweepRows));
    EXPECT_PRED_FORMAT2(Identical, progress.front(), 10.0);
    EXPECT_GT(progress.back(), 1000.0) << Full(progress.back());
    EXPECT_LE(progress.back(), 1000.1) << Full(progress.back());

    // The boxes are read once, at the first point: nothing can change them during a sweep.
    const int editsOfMode[] = {2, 4, 8};
    EXPECT_EQ(window.editReads, editsOfMode[row.mode]);
    EXPECT_EQ(window.conductionTypeWrites, 1);
    EXPECT_EQ(window.EditText(Box::ConductionType), row.verdict);
}

INSTANTIATE_TEST_SUITE_P(Modes, FullSweep,
                         ::testing::Values(SweepRow{"OneDonor", 0, "ｎ 型"},
                                           SweepRow{"DonorAndAcceptor", 1, "ｎ 型"},
                                           SweepRow{"TwoOfEach", 2, "真 性"}),
                         test::ByName());

TEST(FullSweep, RefusedTextStopsBeforeTheFirstRow)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetEditText(Box::OneDonorDensity, "abc");
    fermi->pointCount = 17;
    int calls = 0;

    EXPECT_THROW(Sweep(*fermi, window, [&](double) { ++calls; }), ConversionError);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fermi->pointCount, 0);
}

TEST(FullSweep, BoxesChangedDuringTheSweepDoNotReachIt)
{
    const auto plain = NewFermi();
    CountingWindow plainWindow;
    Sweep(*plain, plainWindow, {});

    const auto fermi = NewFermi();
    CountingWindow window;
    const auto progress = [&](double T) {
        if (T > 49.95)
            window.SetEditText(Box::OneDonorDensity, "abc");
    };
    Sweep(*fermi, window, progress);
    ASSERT_EQ(fermi->pointCount, SweepRows);
    for (int i = 0; i < SweepRows; ++i)
        ASSERT_PRED_FORMAT2(Identical, fermi->electronDensities[i], plain->electronDensities[i]) << "row " << i;
}

TEST(FullSweep, RunsWithoutAProgressCallback)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    Sweep(*fermi, window, {});
    EXPECT_EQ(fermi->pointCount, SweepRows);
}

} // namespace
} // namespace fermisim::test
