// The carrier models beside the default one: Fermi-Dirac statistics and the constants of
// germanium and gallium arsenide.

#include "CalcTestSupport.h"

#include "calc/ReferenceLines.h"
#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fermisim::test {
namespace {

constexpr int Row300K = 2900;  // 10 K + 2900 * 0.1 K

struct ObservedSweep {
    std::vector<ResultRow> rows;
    std::vector<BisectionStep> lastSteps;  // the last bisection step of every row
};

ObservedSweep SweepOf(const CarrierModel& model, const SampleParameters& sample)
{
    ObservedSweep sweep;
    sweep.lastSteps.resize(SweepPointCount);
    SweepResult result = Sweep(sample, model, {}, [&sweep](const BisectionStep& step) {
        sweep.lastSteps[static_cast<std::size_t>(step.row)] = step;
    });
    EXPECT_EQ(result.rows.size(), static_cast<std::size_t>(SweepPointCount));
    sweep.rows = std::move(result.rows);
    return sweep;
}

TEST(CarrierModel, TheDefaultModelKeepsEveryConstantAndRow)
{
    // The default model holds the program's own silicon (its gap: FermiConstants).
    const CrystalModel chosen{CarrierModel{}};
    EXPECT_PRED_FORMAT2(Identical, chosen.ElectronMass(), 3.00597e-31);
    EXPECT_PRED_FORMAT2(Identical, chosen.HoleMass(), 5.00995e-31);
    EXPECT_PRED_FORMAT2(Identical, chosen.ValleyCount(), 6.0);
    EXPECT_PRED_FORMAT2(Identical, chosen.VarshniBeta(), 636.0);

    // The sweep takes the model it is given; points solved with the default model agree.
    const SampleParameters sample = DefaultSample(1);
    const ObservedSweep plain = SweepOf(CarrierModel{}, sample);
    const std::vector<ResultRow> unset = PointRows(sample, 10000);
    ASSERT_EQ(unset.size(), plain.rows.size());
    for (std::size_t row = 0; row < unset.size(); ++row)
        ASSERT_PRED_FORMAT2(SameRow, plain.rows[row], unset[row]) << "row " << row;
}

// Where the level lies deep in the gap, Fermi-Dirac statistics give Boltzmann's densities:
// F1/2(x) = exp(x) (1 - exp(x) / 2^3/2 + ...).
TEST(CarrierModel, FermiDiracMatchesBoltzmannDeepInTheGap)
{
    const SampleParameters sample = DefaultSample(1);
    const ObservedSweep boltzmann = SweepOf(CarrierModel{}, sample);
    const ObservedSweep fermiDirac = SweepOf(CarrierModel{Statistics::FermiDirac, Crystal::Si}, sample);
    const CrystalModel si;
    int within5kT = 0;
    int within15kT = 0;
    for (std::size_t row = 0; row < SweepPointCount; row += 7) {
        const ResultRow& b = boltzmann.rows[row];
        const ResultRow& f = fermiDirac.rows[row];
        const TemperaturePoint point = PrepareTemperature(si, b.temperature);
        const double kT = static_cast<double>(point.kT / si.Charge());  // eV
        const double gap = point.bandGap / si.Charge();                 // eV
        const double inside = std::min(b.fermiLevel, gap - b.fermiLevel) / kT;
        if (inside <= 5)
            continue;
        const double tolerance = inside > 15 ? 1e-6 : 3e-3;
        ++within5kT;
        within15kT += inside > 15;
        for (const auto column : {&ResultRow::electronDensity, &ResultRow::holeDensity}) {
            const double expected = b.*column;
            if (expected < 1e-280)
                continue;
            EXPECT_LE(std::fabs(f.*column - expected), tolerance * expected) << "row " << row << ", T = "
                                                                             << b.temperature;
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
    const CarrierModel fermiDirac{Statistics::FermiDirac, Crystal::Si};
    const ObservedSweep boltzmann20 = SweepOf(CarrierModel{}, Sample(0, {39, 1e20}));
    const ObservedSweep fermiDirac20 = SweepOf(fermiDirac, Sample(0, {39, 1e20}));
    EXPECT_GT(fermiDirac20.rows[Row300K].fermiLevel, boltzmann20.rows[Row300K].fermiLevel);
    EXPECT_LT(fermiDirac20.rows[Row300K].electronDensity, boltzmann20.rows[Row300K].electronDensity);

    const ObservedSweep fermiDirac21 = SweepOf(fermiDirac, Sample(0, {39, 1e21}));
    const CrystalModel si(fermiDirac);
    const double gap = PrepareTemperature(si, 300.0).bandGap / si.Charge();
    EXPECT_GT(fermiDirac21.rows[Row300K].fermiLevel, gap) << "Eg = " << gap;
    const ObservedSweep boltzmann21 = SweepOf(CarrierModel{}, Sample(0, {39, 1e21}));
    EXPECT_LE(boltzmann21.rows[Row300K].fermiLevel, gap + 1e-6);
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
    const CarrierModel model{Statistics::Boltzmann, row.crystal};
    const ObservedSweep undoped = SweepOf(model, Sample(0, {39, 0}));
    const double ni = ReferenceAt(CrystalModel(model), 300.0).intrinsicDensity;
    EXPECT_GE(ni, row.low);
    EXPECT_LE(ni, row.high);
    EXPECT_PRED_FORMAT2(Identical, undoped.rows[Row300K].temperature, 300.0);
    EXPECT_NEAR(undoped.rows[Row300K].electronDensity, ni, 1e-5 * ni);
    EXPECT_NEAR(undoped.rows[Row300K].holeDensity, ni, 1e-5 * ni);
}

INSTANTIATE_TEST_SUITE_P(Crystals, IntrinsicDensityAt300K,
                         ::testing::Values(IntrinsicRow{"Si", Crystal::Si, 1e9, 2e10},
                                           IntrinsicRow{"Ge", Crystal::Ge, 1.5e13, 3e13},
                                           IntrinsicRow{"GaAs", Crystal::GaAs, 1e6, 3e6}),
                         test::ByName());

struct NeutralityRow {
    const char* name;
    CarrierModel model;
    SampleParameters sample;
};

class ChargeNeutrality : public ::testing::TestWithParam<NeutralityRow> {};

// The bisection ends on a level where both sides of the balance agree at every row: the
// widened bracket of Fermi-Dirac statistics, and of Boltzmann statistics in Ge, GaAs and the
// reference silicon, always holds the solution.
TEST_P(ChargeNeutrality, HoldsAtEveryRow)
{
    const NeutralityRow& row = GetParam();
    const ObservedSweep result = SweepOf(row.model, row.sample);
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
        NeutralityRow{"FermiDiracCompensatedSi", {Statistics::FermiDirac, Crystal::Si}, Sample(1, {39, 1e16, 45, 1e15})},
        NeutralityRow{"FermiDiracDegenerateSi", {Statistics::FermiDirac, Crystal::Si}, Sample(0, {39, 1e21})},
        NeutralityRow{"FermiDiracDegenerateAcceptorsGe", {Statistics::FermiDirac, Crystal::Ge},
                      Sample(1, {10, 1e15, 10, 1e21})},
        NeutralityRow{"FermiDiracDegenerateGaAs", {Statistics::FermiDirac, Crystal::GaAs}, Sample(0, {6, 1e21})},
        NeutralityRow{"BoltzmannTwoOfEachGaAs", {Statistics::Boltzmann, Crystal::GaAs},
                      Sample(2, {6, 2e15, 100, 2e15, 30, 1e15, 100, 1e15})},
        NeutralityRow{"BoltzmannDegenerateGaAs", {Statistics::Boltzmann, Crystal::GaAs}, Sample(0, {5.8, 1e19})},
        NeutralityRow{"BoltzmannDegenerateAcceptorsGe", {Statistics::Boltzmann, Crystal::Ge},
                      Sample(1, {10, 1e15, 10, 1e21})},
        NeutralityRow{"BoltzmannCompensatedReferenceSi", {Statistics::Boltzmann, Crystal::SiReference},
                      Sample(1, {45, 1e16, 45, 1e15})},
        NeutralityRow{"BoltzmannDegenerateReferenceSi", {Statistics::Boltzmann, Crystal::SiReference},
                      Sample(0, {39, 1e21})}),
    test::ByName());

} // namespace
} // namespace fermisim::test
