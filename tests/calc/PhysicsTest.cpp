// Physics the results must obey whatever the implementation: the band gap's Varshni law,
// the effective densities of states, the law of mass action, compensation and the three
// temperature regimes of a donor-doped crystal.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include <cmath>

namespace fermisim::test {
namespace {

TEST(BandGap, FollowsVarshniFromJustBelow117To088eV)
{
    const CrystalModel silicon(CarrierModel{}, DefaultSample(0));
    for (const double T : {10.0, 77.0, 300.0, 636.0, 1000.0}) {
        const double varshni = 1.17 - 0.000473 * T * T / (T + 636.0);
        SCOPED_TRACE(T);
        EXPECT_PRED_FORMAT3(WithinRelative, PrepareTemperature(silicon, T).bandGap / silicon.Charge(), varshni, 1e-14);
    }
    EXPECT_LT(PrepareTemperature(silicon, 10.0).bandGap / silicon.Charge(), 1.17);
    EXPECT_GT(PrepareTemperature(silicon, 10.0).bandGap / silicon.Charge(), 1.1699);
}

TEST(EffectiveDensities, HaveSiliconsValuesAndScaleAsTToTheThreeHalves)
{
    const CrystalModel silicon;
    const Densities at300 = EffectiveDensities(silicon, 300.0L);
    const Densities at1200 = EffectiveDensities(silicon, 1200.0L);

    // About 2.9e25 and 1.0e25 m^-3 at 300 K.
    EXPECT_PRED_FORMAT3(WithinRelative, static_cast<double>(at300.Nc), 2.9e25, 0.03);
    EXPECT_PRED_FORMAT3(WithinRelative, static_cast<double>(at300.Nv), 1.0e25, 0.05);
    // Six valleys of mass 0.33 against one band of mass 0.55.
    EXPECT_PRED_FORMAT3(WithinRelative, static_cast<double>(at300.Nc / at300.Nv),
                        6 * std::pow(3.00597 / 5.00995, 1.5), 1e-14);
    EXPECT_PRED_FORMAT3(WithinRelative, static_cast<double>(at1200.Nc / at300.Nc), 8.0, 1e-14);
    EXPECT_PRED_FORMAT3(WithinRelative, static_cast<double>(at1200.Nv / at300.Nv), 8.0, 1e-14);
}

struct MassActionRow {
    const char* name;
    SampleParameters sample;
    double T;
};

class MassAction : public ::testing::TestWithParam<MassActionRow> {};

// n p = Nc Nv exp(-Eg/kT) whatever the doping; the nine printed digits of n and p limit it.
TEST_P(MassAction, ProductOfTheCarriersIsTheIntrinsicSquare)
{
    const MassActionRow& row = GetParam();
    const CrystalModel model(CarrierModel{}, row.sample);
    const ResultRow point = SolvePointRow(model, row.T);

    const Densities densities = EffectiveDensities(model, row.T);
    const long double kT = static_cast<long double>(model.Boltzmann()) * row.T;
    const double niSquared =
        static_cast<double>(densities.Nc * densities.Nv * std::exp(-BandGapAt(model, row.T) / kT) * 1e-12L);
    EXPECT_PRED_FORMAT3(WithinRelative, point.electronDensity * point.holeDensity, niSquared, 2e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, MassAction,
    ::testing::Values(MassActionRow{"DonorAt200K", Sample(0, {39, 1e16}), 200.0},
                      MassActionRow{"DonorAt300K", Sample(0, {39, 1e16}), 300.0},
                      MassActionRow{"DonorAt1000K", Sample(0, {39, 1e16}), 1000.0},
                      MassActionRow{"UndopedAt300K", Sample(0, {39, 0}), 300.0},
                      MassActionRow{"AcceptorDominatesAt500K", Sample(1, {39, 1e15, 45, 1e16}), 500.0},
                      MassActionRow{"TwoOfEachAt700K", Sample(2, {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15}), 700.0}),
    test::ByName());

TEST(Compensation, ElectronsAt300KAreDonorsMinusAcceptors)
{
    const ResultRow row = SolvePoint(Sample(1, {39, 1e16, 45, 1e15}), CarrierModel{}, 300.0);
    EXPECT_PRED_FORMAT3(WithinRelative, row.electronDensity, 1e16 - 1e15, 0.01);
    EXPECT_LT(row.electronDensity, 1e16 - 1e15);
}

TEST(Compensation, UndopedCrystalHasEqualCarriers)
{
    for (const double T : {100.0, 300.0, 1000.0}) {
        const ResultRow row = SolvePoint(Sample(0, {39, 0}), CarrierModel{}, T);
        SCOPED_TRACE(T);
        EXPECT_PRED_FORMAT3(WithinRelative, row.holeDensity, row.electronDensity, 2e-7);
    }
}

// The donor of 1e16 cm^-3 at 39 meV: carriers frozen out on the donors at low temperature,
// all donors ionised around room temperature, thermal excitation across the gap at 1000 K.
TEST(Regimes, FreezeOutSaturationIntrinsic)
{
    const SampleParameters sample = DefaultSample(0);
    constexpr double donors = 1e16;

    const ResultRow frozen = SolvePoint(sample, CarrierModel{}, 20.0);
    EXPECT_LT(frozen.electronDensity, 1e-3 * donors) << Full(frozen.electronDensity);

    const ResultRow saturated = SolvePoint(sample, CarrierModel{}, 300.0);
    EXPECT_GT(saturated.electronDensity, 0.99 * donors) << Full(saturated.electronDensity);
    EXPECT_LT(saturated.holeDensity, 1e-9 * donors) << Full(saturated.holeDensity);

    const ResultRow intrinsic = SolvePoint(sample, CarrierModel{}, 1000.0);
    const double n = intrinsic.electronDensity;
    const double p = intrinsic.holeDensity;
    EXPECT_GT(n, 10 * donors) << Full(n);
    EXPECT_PRED_FORMAT3(WithinRelative, p, n, 0.02);
    // Neutrality: the excess of electrons over holes is the ionised donors.
    EXPECT_PRED_FORMAT3(WithinRelative, n - p, donors, 0.02);
    EXPECT_LT(n - p, donors);
}

} // namespace
} // namespace fermisim::test
