// The reference values beside a result agree with what the calculation itself computes:
// the band gap of a point, the Fermi level and densities of an undoped crystal, and the
// impurities each doping mode lists, and the places where the balance puts their levels.

#include "calc/ReferenceLines.h"

#include "CalcTestSupport.h"
#include "support/CaseNames.h"

#include <cmath>

namespace fermisim::test {
namespace {

// Temperatures that are values of the sweep after its rounding to 0.1 K.
class AtTemperature : public ::testing::TestWithParam<double> {};

TEST_P(AtTemperature, BandGapIsThatOfAPoint)
{
    const double T = GetParam();
    const CrystalModel model(CarrierModel{}, DefaultSample(0));
    // The gap the bisection of the point sees: twice its first trial level, mid-gap.
    double firstTrial = 0;
    SolvePointRow(model, T, [&firstTrial](const BisectionStep& step) {
        if (firstTrial == 0)
            firstTrial = step.level;
    });
    const double pointGap = PrepareTemperature(model, T).bandGap;
    EXPECT_PRED_FORMAT2(Identical, firstTrial, pointGap * 0.5);
    EXPECT_PRED_FORMAT2(Identical, BandGapAt(model, T), pointGap);
    EXPECT_PRED_FORMAT2(Identical, ReferenceAt(model, T).conductionEdge,
                        static_cast<double>(static_cast<long double>(pointGap) / model.Charge()));
}

// An undoped crystal (mode 0, donor density 0) has its Fermi level at Ei and n = p = ni.
// The run rounds the level to 1 µeV and the densities to nine digits, and its bisection
// stops within 1e-10 eV, which moves n and p by about 1e-10 eV / kT.
TEST_P(AtTemperature, IntrinsicLevelAndDensityAreThoseOfAnUndopedRun)
{
    const double T = GetParam();
    const CrystalModel model(CarrierModel{}, Sample(0, {39, 0}));
    const ResultRow row = SolvePointRow(model, T);
    const BandReference band = ReferenceAt(model, T);
    EXPECT_NEAR(band.intrinsicLevel, row.fermiLevel, 0.6e-6) << "T = " << T;
    EXPECT_PRED_FORMAT3(WithinRelative, band.intrinsicDensity, row.electronDensity, 1e-7);
    EXPECT_PRED_FORMAT3(WithinRelative, band.intrinsicDensity, row.holeDensity, 1e-7);
    // Below mid-gap: the valence band's density of states is the smaller one here.
    EXPECT_LT(band.intrinsicLevel, band.conductionEdge / 2);
}

INSTANTIATE_TEST_SUITE_P(Sweep, AtTemperature, ::testing::Values(100.0, 300.0, 612.5, 1000.0));

using K = ImpurityKind;

struct ModeCase {
    const char* name;
    SampleParameters sample;
    // Kind, number, meV and cm^-3 of each impurity of the mode, in its order.
    struct Expected {
        ImpurityKind kind;
        int number;
        double meV;
        double density;
    };
    std::vector<Expected> impurities;
};

class ImpuritiesOfEachMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ImpuritiesOfEachMode, AreThoseOfTheSamplesMode)
{
    const ModeCase& row = GetParam();
    const std::vector<ImpurityLevel> impurities = ImpuritiesOfMode(row.sample);
    ASSERT_EQ(impurities.size(), row.impurities.size());
    for (std::size_t i = 0; i < impurities.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(impurities[i].kind, row.impurities[i].kind);
        EXPECT_EQ(impurities[i].number, row.impurities[i].number);
        EXPECT_PRED_FORMAT3(WithinRelative, impurities[i].ionisationMeV, row.impurities[i].meV, 1e-15);
        EXPECT_PRED_FORMAT3(WithinRelative, impurities[i].density, row.impurities[i].density, 1e-15);
        // The level in J as the sample holds it.
        EXPECT_PRED_FORMAT2(Identical, impurities[i].ionisation, LevelFromMilliElectronVolts(row.impurities[i].meV));
    }
}

// A sample with every impurity set: only those of its mode are listed.
SampleParameters WithMode(int mode)
{
    SampleParameters sample = Sample(2, {39, 2e15, 100, 3e15, 45, 1e15, 160, 4e14});
    sample.dopingMode = mode;
    return sample;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ImpuritiesOfEachMode,
    ::testing::Values(
        ModeCase{"OneDonor", Sample(0, {39, 1e16}), {{K::Donor, 1, 39, 1e16}}},
        ModeCase{"DonorAndAcceptor", Sample(1, {39, 1e16, 45, 1e15}),
                 {{K::Donor, 1, 39, 1e16}, {K::Acceptor, 1, 45, 1e15}}},
        ModeCase{"TwoOfEach", WithMode(2),
                 {{K::Donor, 1, 39, 2e15}, {K::Donor, 2, 100, 3e15}, {K::Acceptor, 1, 45, 1e15}, {K::Acceptor, 2, 160, 4e14}}},
        ModeCase{"OneDonorOfFour", WithMode(0), {{K::Donor, 1, 39, 2e15}}},
        ModeCase{"DonorAndAcceptorOfFour", WithMode(1), {{K::Donor, 1, 39, 2e15}, {K::Acceptor, 1, 45, 1e15}}},
        ModeCase{"NoMode", WithMode(-1), {}},
        ModeCase{"ModeBeyondTheLast", WithMode(3), {}}),
    test::ByName());

// At its own level a donor (degeneracy 2) is one third ionised and an acceptor (degeneracy
// 4) one fifth: the levels drawn are where the charge balance puts the impurities.
TEST(ImpurityLevels, SitWhereTheBalanceIonisesThemByTheirDegeneracy)
{
    const SampleParameters sample = Sample(1, {39, 1e16, 45, 1e15});
    const CrystalModel model(CarrierModel{}, sample);
    for (const double T : {50.0, 300.0, 900.0}) {
        SCOPED_TRACE(T);
        const TemperaturePoint point = PrepareTemperature(model, T);
        const long double kT = point.kT;
        const Densities densities = point.densities;
        for (const ImpurityLevel& impurity : ImpuritiesOfMode(sample)) {
            const long double E = ImpurityLevelAt(model, impurity, T) * static_cast<long double>(model.Charge());
            const Balance balance = BalanceAt(model, point, E);
            const long double holes = densities.Nv * expl(-E / kT);
            const long double electrons = densities.Nc * expl(-(static_cast<long double>(point.bandGap) - E) / kT);
            if (impurity.kind == ImpurityKind::Donor)
                EXPECT_NEAR(static_cast<double>((balance.P - holes) / sample.donor1.density), 1.0 / 3, 1e-6);
            else
                EXPECT_NEAR(static_cast<double>((balance.N - electrons) / sample.acceptor1.density), 1.0 / 5, 1e-6);
        }
    }
}

} // namespace
} // namespace fermisim::test
