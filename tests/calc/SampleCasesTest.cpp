// Whole points for particular samples: the known first row of the default donor, the
// minority carrier's underflow, the exact balance of the default four-impurity sample,
// the undoped crystal, a donor density beyond the conduction band's, and exponentials
// beyond the extended range.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include "base/Conversions.h"

#include <cfloat>
#include <cmath>

namespace fermisim::test {
namespace {

TEST(OneDonorDefaults, FirstRowIsTheKnownPrintout)
{
    const CrystalModel model(CarrierModel{}, DefaultSample(0));
    const ResultRow row = SolvePointRow(model, 10.0);
    const double bandGap = PrepareTemperature(model, 10.0).bandGap;

    // "10 1.148904 3984459.62 0"
    EXPECT_PRED_FORMAT2(Identical, row.fermiLevel, 1.148904);
    EXPECT_PRED_FORMAT2(Identical, row.electronDensity, 3984459.62);
    EXPECT_PRED_FORMAT2(Identical, row.holeDensity, 0.0);
    // Between the donor level and the conduction-band edge, eV.
    const double donorLevel = (bandGap - model.Sample().donor1.level) / model.Charge();
    const double bandEdge = bandGap / model.Charge();
    EXPECT_GT(row.fermiLevel, donorLevel) << Full(row.fermiLevel) << " vs " << Full(donorLevel);
    EXPECT_LT(row.fermiLevel, bandEdge) << Full(row.fermiLevel) << " vs " << Full(bandEdge);
}

TEST(OneDonorDefaults, HoleDensityFirstBecomesPositiveAsASubnormalAt17Point1K)
{
    const std::vector<ResultRow> rows = PointRows(DefaultSample(0), 171);

    for (int row = 0; row <= RowOf(170); ++row)
        ASSERT_EQ(rows[row].holeDensity, 0.0) << "at " << rows[row].temperature << " K";
    const double first = rows[RowOf(171)].holeDensity;
    EXPECT_PRED_FORMAT2(Identical, rows[RowOf(171)].temperature, 17.1);
    EXPECT_EQ(std::fpclassify(first), FP_SUBNORMAL) << Full(first);
    EXPECT_GT(first, 0.0);
}

TEST(OneDonorDefaults, ElectronDensityAt300KIsJustBelowTheDonorDensity)
{
    const ResultRow row = SolvePoint(DefaultSample(0), CarrierModel{}, 300.0);
    EXPECT_LT(row.electronDensity, 1e16) << Full(row.electronDensity);
    EXPECT_GT(row.electronDensity, 0.99e16) << Full(row.electronDensity);
}

TEST(AcceptorDominates, FermiLevelAt10KSitsNearTheAcceptorLevel)
{
    const ResultRow row = SolvePoint(Sample(1, {39, 1e15, 45, 1e16}), CarrierModel{}, 10.0);

    // Within 1 meV of the acceptor level at 45 meV, far below mid-gap (about 0.585 eV).
    EXPECT_PRED_FORMAT3(WithinRelative, row.fermiLevel, 0.045, 1e-3 / 0.045);
    EXPECT_LT(row.fermiLevel, 0.1);
}

// Walks the bisection's midpoints at 10 K with the public balance and returns the step at
// which P and N first became equal, or -1.
int StepOfExactBalance(const CrystalModel& model, double& level)
{
    const TemperaturePoint point = PrepareTemperature(model, 10.0);
    double lower = 0;
    double upper = point.bandGap;
    level = point.bandGap * 0.5;
    for (int step = 1; std::fabs(upper - lower) > static_cast<long double>(model.Charge()) * 1e-10; ++step) {
        const Balance balance = BalanceAt(model, point, level);
        if (balance.P == balance.N)
            return step;
        (balance.P > balance.N ? lower : upper) = level;
        level = static_cast<double>(lower + (static_cast<long double>(upper) - lower) * 0.5);
    }
    return -1;
}

TEST(TwoOfEachDefaults, BisectionEndsOnAnExactBalance)
{
    const CrystalModel model(CarrierModel{}, DefaultSample(2));
    const ResultRow row = SolvePointRow(model, 10.0);

    double level = 0;
    const int step = StepOfExactBalance(model, level);
    ASSERT_GT(step, 0) << "P and N never became equal";
    EXPECT_LT(step, 34);
    EXPECT_PRED_FORMAT2(Identical, row.fermiLevel, RoundFixed6(level / model.Charge()));
    // The balance is exact although the level is far above mid-gap (about 0.585 eV), where
    // the electrons outnumber the holes by hundreds of decades: the side of mid-gap decides.
    EXPECT_GT(row.fermiLevel, 1.0);
    EXPECT_EQ(Sweep(DefaultSample(2), CarrierModel{}).conductionType, ConductionType::NType);
}

TEST(Undoped, CarriersAt10KAreTinyButEqualAndTheLevelJustBelowMidGap)
{
    const CrystalModel model(CarrierModel{}, Sample(0, {39, 0}));
    const ResultRow row = SolvePointRow(model, 10.0);

    const double n = row.electronDensity;
    const double p = row.holeDensity;
    // About 9.2e-280 cm^-3: tiny, but still normal doubles.
    EXPECT_EQ(std::fpclassify(n), FP_NORMAL) << Full(n);
    EXPECT_PRED_FORMAT3(WithinRelative, n, 9.2e-280, 0.01);
    // Equal to the bisection's resolution: 1e-10 eV against kT = 0.86 meV.
    EXPECT_PRED_FORMAT3(WithinRelative, p, n, 2e-7);
    const double midGap = PrepareTemperature(model, 10.0).bandGap / model.Charge() * 0.5;
    EXPECT_LT(row.fermiLevel, midGap) << Full(row.fermiLevel) << " vs " << Full(midGap);
    EXPECT_GT(row.fermiLevel, midGap - 0.001) << Full(row.fermiLevel) << " vs " << Full(midGap);
    EXPECT_EQ(Sweep(Sample(0, {39, 0}), CarrierModel{}).conductionType, ConductionType::Intrinsic);
}

TEST(DonorBeyondTheDensityOfStates, FermiLevelEndsAtTheConductionBandEdge)
{
    const CrystalModel model(CarrierModel{}, Sample(0, {39, 1e21}));
    const ResultRow row = SolvePointRow(model, 300.0);

    // No sign change in the gap: the level converges to within 1e-10 eV of the edge,
    // then is printed to 1 µeV.
    const double edge = PrepareTemperature(model, 300.0).bandGap / model.Charge();
    EXPECT_LE(row.fermiLevel, RoundFixed6(edge)) << Full(row.fermiLevel) << " vs " << Full(edge);
    EXPECT_LE(std::fabs(row.fermiLevel - edge), 0.5e-6 + 1e-10) << Full(row.fermiLevel) << " vs " << Full(edge);
    // n = Nc exp(-(Eg - Ef)/kT) with Eg - Ef below 1e-10 eV: Nc to within 4e-9, then nine digits.
    const double Nc = static_cast<double>(EffectiveDensities(model, 300.0L).Nc * 1e-6);
    EXPECT_PRED_FORMAT3(WithinRelative, row.electronDensity, Nc, 1e-8);
    EXPECT_LE(row.electronDensity, RoundScientific8(Nc)) << Full(row.electronDensity);
}

struct LimitRow {
    const char* name;
    SampleParameters sample;
    SampleParameters reference;
};

// An exponential beyond the extended range (about e^11356) acts as its limit: a donor
// level far above the conduction band gives a fully ionised donor, an acceptor level far
// above the valence band an acceptor that takes no electron. The points come out exactly
// as for a sample where the exponential is huge but finite, or the impurity absent.
class ExponentialOverflow : public ::testing::TestWithParam<LimitRow> {};

TEST_P(ExponentialOverflow, ActsAsTheLimit)
{
    const LimitRow& row = GetParam();
    const std::vector<ResultRow> rows = PointRows(row.sample, 105);
    const std::vector<ResultRow> reference = PointRows(row.reference, 105);

    EXPECT_EQ(Sweep(row.sample, CarrierModel{}).conductionType, Sweep(row.reference, CarrierModel{}).conductionType);
    for (int point = 0; point <= RowOf(105); ++point) {
        SCOPED_TRACE(point);
        ASSERT_FALSE(std::isnan(rows[point].fermiLevel));
        EXPECT_PRED_FORMAT2(SameRow, rows[point], reference[point]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ExponentialOverflow,
    ::testing::Values(
        LimitRow{"DonorFarAboveTheBand", Sample(0, {-20000, 1e16}), Sample(0, {-8000, 1e16})},
        LimitRow{"AcceptorFarAboveTheBand", Sample(1, {39, 1e16, 20000, 1e15}), Sample(0, {39, 1e16})},
        LimitRow{"BothBeyondTheRange", Sample(1, {-20000, 1e16, 20000, 1e15}), Sample(0, {-8000, 1e16})},
        LimitRow{"ZeroDensitiesStayZero", Sample(2, {-20000, 0, -20000, 0, 20000, 0, 20000, 0}),
                 Sample(0, {39, 0})}),
    test::ByName());

TEST(ExponentialOverflow, FullyIonisedDonorGivesItsDensityAsElectrons)
{
    const ResultRow row = SolvePoint(Sample(0, {-20000, 1e16}), CarrierModel{}, 10.0);
    // All 1e16 cm^-3 donors ionised; n known to the bisection's 1e-10 eV against kT.
    EXPECT_PRED_FORMAT3(WithinRelative, row.electronDensity, 1e16, 2e-7);
}

TEST(ExponentialOverflow, BalanceTermsHaveTheirLimitsWithoutNaN)
{
    const CrystalModel undoped;
    TemperaturePoint point = PrepareTemperature(undoped, 10.0);
    point.bandGap = undoped.GapAt0K();
    const long double E = point.bandGap * 0.5;
    const auto balanceOf = [&](const SampleParameters& sample) {
        return BalanceAt(undoped.WithSample(sample), point, E);
    };
    const Balance without = balanceOf({});

    // Levels of +-1000 eV: both exponents far beyond the extended range at 10 K.
    SampleParameters sample;
    sample.donor1.level = -1000 * ElementaryCharge;
    sample.acceptor1.level = 1000 * ElementaryCharge;
    const Balance emptyImpurities = balanceOf(sample);
    EXPECT_PRED_FORMAT2(Identical, emptyImpurities.P, without.P);
    EXPECT_PRED_FORMAT2(Identical, emptyImpurities.N, without.N);

    sample.donor1.density = 1e22;
    sample.acceptor1.density = 1e21;
    const Balance limits = balanceOf(sample);
    EXPECT_PRED_FORMAT2(Identical, limits.P, 1e22L + without.P);
    EXPECT_PRED_FORMAT2(Identical, limits.N, without.N);
}

} // namespace
} // namespace fermisim::test
