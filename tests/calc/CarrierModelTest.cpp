// The carrier models beside the default one: Fermi-Dirac statistics and the constants of
// germanium and gallium arsenide.

#include "CalcTestSupport.h"

#include "calc/ReferenceLines.h"
#include "support/CaseNames.h"

#include <cmath>

namespace fermisim::test {
namespace {

constexpr int Row300K = 2900;  // 10 K + 2900 * 0.1 K

struct SweepResult {
    std::unique_ptr<FermiCalculation> fermi = NewFermi();
    std::vector<BisectionStep> lastSteps;  // the last bisection step of every row
};

SweepResult SweepOf(const CarrierModel& model, int mode, const std::vector<std::string>& texts)
{
    SweepResult result;
    result.fermi->SetModel(model);
    CountingWindow window;
    window.SetMode(mode, texts);
    result.lastSteps.resize(SweepPointCount);
    Sweep(*result.fermi, window, {}, [&result](const BisectionStep& step) {
        result.lastSteps[static_cast<std::size_t>(step.row)] = step;
    });
    EXPECT_EQ(result.fermi->pointCount, SweepPointCount);
    return result;
}

TEST(CarrierModel, TheDefaultModelKeepsEveryConstantAndRow)
{
    const auto fresh = NewFermi();
    const auto chosen = NewFermi();
    chosen->SetModel(CarrierModel{});
    for (const auto field : {&FermiCalculation::electronMass, &FermiCalculation::holeMass,
                             &FermiCalculation::valleyCount, &FermiCalculation::gapAt0K,
                             &FermiCalculation::varshniAlpha, &FermiCalculation::varshniBeta})
        EXPECT_PRED_FORMAT2(Identical, (*chosen).*field, (*fresh).*field);

    const SweepResult plain = SweepOf(CarrierModel{}, 1, {"39", "1e16", "45", "1e15"});
    CountingWindow window;
    window.SetMode(1, {"39", "1e16", "45", "1e15"});
    Sweep(*fresh, window, {});
    for (int row = 0; row < SweepPointCount; ++row) {
        ASSERT_PRED_FORMAT2(Identical, plain.fermi->fermiLevels[row], fresh->fermiLevels[row]) << "row " << row;
        ASSERT_PRED_FORMAT2(Identical, plain.fermi->electronDensities[row], fresh->electronDensities[row]) << "row " << row;
    }
}

// Where the level lies deep in the gap, Fermi-Dirac statistics give Boltzmann's densities:
// F1/2(x) = exp(x) (1 - exp(x) / 2^3/2 + ...).
TEST(CarrierModel, FermiDiracMatchesBoltzmannDeepInTheGap)
{
    const std::vector<std::string> sample{"39", "1e16", "45", "1e15"};
    const SweepResult boltzmann = SweepOf(CarrierModel{}, 1, sample);
    const SweepResult fermiDirac = SweepOf(CarrierModel{Statistics::FermiDirac, Crystal::Si}, 1, sample);
    int within5kT = 0;
    int within15kT = 0;
    for (int row = 0; row < SweepPointCount; row += 7) {
        const FermiCalculation& b = *boltzmann.fermi;
        const TemperaturePoint point = b.PrepareTemperature(b.temperatures[row]);
        const double kT = static_cast<double>(point.kT / b.charge);       // eV
        const double gap = point.bandGap / b.charge;                     // eV
        const double inside = std::min(b.fermiLevels[row], gap - b.fermiLevels[row]) / kT;
        if (inside <= 5)
            continue;
        const double tolerance = inside > 15 ? 1e-6 : 3e-3;
        ++within5kT;
        within15kT += inside > 15;
        const FermiCalculation& f = *fermiDirac.fermi;
        for (const auto column : {&FermiCalculation::electronDensities, &FermiCalculation::holeDensities}) {
            const double expected = (b.*column)[row];
            if (expected < 1e-280)
                continue;
            EXPECT_LE(std::fabs((f.*column)[row] - expected), tolerance * expected) << "row " << row << ", T = "
                                                                                    << b.temperatures[row];
        }
    }
    // Both thresholds are met by many rows of this sample (15 kT only below some 60 K).
    EXPECT_GT(within5kT, 1000);
    EXPECT_GT(within15kT, 20);
}

// Heavy doping: at 1e20 cm^-3 the electrons fill the band's bottom states, so Fermi-Dirac
// statistics need a higher level for fewer electrons; at 1e21 cm^-3 the level lies inside
// the conduction band, where Boltzmann's bracket ends at the edge.
TEST(CarrierModel, FermiDiracRaisesTheLevelOfHeavilyDopedSilicon)
{
    const SweepResult boltzmann20 = SweepOf(CarrierModel{}, 0, {"39", "1e20"});
    const SweepResult fermiDirac20 = SweepOf(CarrierModel{Statistics::FermiDirac, Crystal::Si}, 0, {"39", "1e20"});
    EXPECT_GT(fermiDirac20.fermi->fermiLevels[Row300K], boltzmann20.fermi->fermiLevels[Row300K]);
    EXPECT_LT(fermiDirac20.fermi->electronDensities[Row300K], boltzmann20.fermi->electronDensities[Row300K]);

    const SweepResult fermiDirac21 = SweepOf(CarrierModel{Statistics::FermiDirac, Crystal::Si}, 0, {"39", "1e21"});
    const FermiCalculation& f = *fermiDirac21.fermi;
    const double gap = f.PrepareTemperature(300.0).bandGap / f.charge;
    EXPECT_GT(f.fermiLevels[Row300K], gap) << "Eg = " << gap;
    const SweepResult boltzmann21 = SweepOf(CarrierModel{}, 0, {"39", "1e21"});
    EXPECT_LE(boltzmann21.fermi->fermiLevels[Row300K], gap + 1e-6);
}

struct IntrinsicRow {
    const char* name;
    Crystal crystal;
    double low;   // cm^-3
    double high;  // cm^-3
};

class IntrinsicDensityAt300K : public ::testing::TestWithParam<IntrinsicRow> {};

// The textbook intrinsic densities at 300 K, from each crystal's own constants; an undoped
// sample of that crystal then holds n = p = ni.
TEST_P(IntrinsicDensityAt300K, LiesInTheTextbookRange)
{
    const IntrinsicRow& row = GetParam();
    const SweepResult undoped = SweepOf(CarrierModel{Statistics::Boltzmann, row.crystal}, 0, {"39", "0"});
    const double ni = ReferenceAt(*undoped.fermi, 300.0).intrinsicDensity;
    EXPECT_GE(ni, row.low);
    EXPECT_LE(ni, row.high);
    EXPECT_NEAR(undoped.fermi->electronDensities[Row300K], ni, 1e-5 * ni);
    EXPECT_NEAR(undoped.fermi->holeDensities[Row300K], ni, 1e-5 * ni);
}

INSTANTIATE_TEST_SUITE_P(Crystals, IntrinsicDensityAt300K,
                         ::testing::Values(IntrinsicRow{"Si", Crystal::Si, 1e9, 2e10},
                                           IntrinsicRow{"Ge", Crystal::Ge, 1.5e13, 3e13},
                                           IntrinsicRow{"GaAs", Crystal::GaAs, 1e6, 3e6}),
                         test::ByName());

struct NeutralityRow {
    const char* name;
    CarrierModel model;
    int mode;
    std::vector<std::string> texts;
};

class ChargeNeutrality : public ::testing::TestWithParam<NeutralityRow> {};

// The bisection ends on a level where both sides of the balance agree at every row: the
// widened bracket of Fermi-Dirac statistics always holds the solution.
TEST_P(ChargeNeutrality, HoldsAtEveryRow)
{
    const NeutralityRow& row = GetParam();
    const SweepResult result = SweepOf(row.model, row.mode, row.texts);
    for (int i = 0; i < SweepPointCount; ++i) {
        const Balance& balance = result.lastSteps[static_cast<std::size_t>(i)].balance;
        const long double larger = std::max(balance.P, balance.N);
        ASSERT_LE(fabsl(balance.P - balance.N), 1e-6L * larger) << "row " << i << ": P = " << Full(balance.P)
                                                                 << ", N = " << Full(balance.N);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, ChargeNeutrality,
    ::testing::Values(
        NeutralityRow{"FermiDiracCompensatedSi", {Statistics::FermiDirac, Crystal::Si}, 1, {"39", "1e16", "45", "1e15"}},
        NeutralityRow{"FermiDiracDegenerateSi", {Statistics::FermiDirac, Crystal::Si}, 0, {"39", "1e21"}},
        NeutralityRow{"FermiDiracDegenerateAcceptorsGe", {Statistics::FermiDirac, Crystal::Ge}, 1, {"10", "1e15", "10", "1e21"}},
        NeutralityRow{"FermiDiracDegenerateGaAs", {Statistics::FermiDirac, Crystal::GaAs}, 0, {"6", "1e21"}},
        NeutralityRow{"BoltzmannTwoOfEachGaAs", {Statistics::Boltzmann, Crystal::GaAs}, 2,
                      {"6", "2e15", "100", "2e15", "30", "1e15", "100", "1e15"}}),
    test::ByName());

} // namespace
} // namespace fermisim::test
