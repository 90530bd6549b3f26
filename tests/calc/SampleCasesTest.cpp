// Whole points for particular samples: the known first row of the default donor, the
// minority carrier's underflow, the exact balance of the default four-impurity sample,
// the undoped crystal, a donor density beyond the conduction band's, and exponentials
// beyond the extended range.

#include "CalcTestSupport.h"

#include "support/CaseNames.h"

#include "base/Conversions.h"

#include <cfloat>
#include <cmath>

namespace fermisim::test {
namespace {

TEST(OneDonorDefaults, FirstRowIsTheKnownPrintout)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->CalculatePoint(window, 10.0);

    // "10 1.148904 3984459.62 0"
    EXPECT_PRED_FORMAT2(Identical, fermi->fermiLevels[0], 1.148904);
    EXPECT_PRED_FORMAT2(Identical, fermi->electronDensities[0], 3984459.62);
    EXPECT_PRED_FORMAT2(Identical, fermi->holeDensities[0], 0.0);
    // Between the donor level and the conduction-band edge, eV.
    const double donorLevel = (fermi->bandGap - fermi->donorLevel1) / fermi->charge;
    const double bandEdge = fermi->bandGap / fermi->charge;
    EXPECT_GT(fermi->fermiLevels[0], donorLevel) << Full(fermi->fermiLevels[0]) << " vs " << Full(donorLevel);
    EXPECT_LT(fermi->fermiLevels[0], bandEdge) << Full(fermi->fermiLevels[0]) << " vs " << Full(bandEdge);
}

TEST(OneDonorDefaults, HoleDensityFirstBecomesPositiveAsASubnormalAt17Point1K)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    SweepUpTo(*fermi, window, 171);

    for (int row = 0; row <= RowOf(170); ++row)
        ASSERT_EQ(fermi->holeDensities[row], 0.0) << "at " << fermi->temperatures[row] << " K";
    const double first = fermi->holeDensities[RowOf(171)];
    EXPECT_PRED_FORMAT2(Identical, fermi->temperatures[RowOf(171)], 17.1);
    EXPECT_EQ(std::fpclassify(first), FP_SUBNORMAL) << Full(first);
    EXPECT_GT(first, 0.0);
}

TEST(OneDonorDefaults, ElectronDensityAt300KIsJustBelowTheDonorDensity)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->CalculatePoint(window, 300.0);
    EXPECT_LT(fermi->electronDensity, 1e16) << Full(fermi->electronDensity);
    EXPECT_GT(fermi->electronDensity, 0.99e16) << Full(fermi->electronDensity);
}

TEST(AcceptorDominates, FermiLevelAt10KSitsNearTheAcceptorLevel)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetMode(1, {"39", "1e15", "45", "1e16"});
    fermi->CalculatePoint(window, 10.0);

    // Within 1 meV of the acceptor level at 45 meV, far below mid-gap (about 0.585 eV).
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->fermiLevels[0], 0.045, 1e-3 / 0.045);
    EXPECT_LT(fermi->fermiLevels[0], 0.1);
}

// Walks the bisection's midpoints at 10 K with the public balance and returns the step at
// which P and N first became equal, or -1.
int StepOfExactBalance(const FermiCalculation& fermi, double& level)
{
    double lower = 0;
    double upper = fermi.bandGap;
    level = fermi.bandGap * 0.5;
    for (int step = 1; std::fabs(upper - lower) > static_cast<long double>(fermi.charge) * 1e-10; ++step) {
        const Balance balance = fermi.ChargeBalance(level, 10.0L);
        if (balance.P == balance.N)
            return step;
        (balance.P > balance.N ? lower : upper) = level;
        level = static_cast<double>(lower + (static_cast<long double>(upper) - lower) * 0.5);
    }
    return -1;
}

TEST(TwoOfEachDefaults, BisectionEndsOnAnExactBalance)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetDopingModeIndex(2);
    fermi->CalculatePoint(window, 10.0);

    double level = 0;
    const int step = StepOfExactBalance(*fermi, level);
    ASSERT_GT(step, 0) << "P and N never became equal";
    EXPECT_LT(step, 34);
    EXPECT_PRED_FORMAT2(Identical, fermi->fermiLevels[0], RoundFixed6(level / fermi->charge));
    // The balance is exact although the level is far above mid-gap (about 0.585 eV).
    EXPECT_GT(fermi->fermiLevels[0], 1.0);
    EXPECT_EQ(window.EditText(Box::ConductionType), "真 性");
}

TEST(Undoped, CarriersAt10KAreTinyButEqualAndTheLevelJustBelowMidGap)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetEditText(Box::OneDonorDensity, "0");
    fermi->CalculatePoint(window, 10.0);

    const double n = fermi->electronDensities[0];
    const double p = fermi->holeDensities[0];
    // About 9.2e-280 cm^-3: tiny, but still normal doubles.
    EXPECT_EQ(std::fpclassify(n), FP_NORMAL) << Full(n);
    EXPECT_PRED_FORMAT3(WithinRelative, n, 9.2e-280, 0.01);
    // Equal to the bisection's resolution: 1e-10 eV against kT = 0.86 meV.
    EXPECT_PRED_FORMAT3(WithinRelative, p, n, 2e-7);
    const double midGap = fermi->bandGap / fermi->charge * 0.5;
    EXPECT_LT(fermi->fermiLevels[0], midGap) << Full(fermi->fermiLevels[0]) << " vs " << Full(midGap);
    EXPECT_GT(fermi->fermiLevels[0], midGap - 0.001) << Full(fermi->fermiLevels[0]) << " vs " << Full(midGap);
    EXPECT_EQ(window.EditText(Box::ConductionType), "真 性");
}

TEST(DonorBeyondTheDensityOfStates, FermiLevelEndsAtTheConductionBandEdge)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetEditText(Box::OneDonorDensity, "1e21");
    fermi->CalculatePoint(window, 300.0);

    // No sign change in the gap: the level converges to within 1e-10 eV of the edge,
    // then is printed to 1 µeV.
    const double edge = fermi->bandGap / fermi->charge;
    EXPECT_LE(fermi->fermiLevel, RoundFixed6(edge)) << Full(fermi->fermiLevel) << " vs " << Full(edge);
    EXPECT_LE(std::fabs(fermi->fermiLevel - edge), 0.5e-6 + 1e-10)
        << Full(fermi->fermiLevel) << " vs " << Full(edge);
    // n = Nc exp(-(Eg - Ef)/kT) with Eg - Ef below 1e-10 eV: Nc to within 4e-9, then nine digits.
    const double Nc = static_cast<double>(fermi->EffectiveDensities(300.0L).Nc * 1e-6);
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->electronDensity, Nc, 1e-8);
    EXPECT_LE(fermi->electronDensity, RoundScientific8(Nc)) << Full(fermi->electronDensity);
}

struct LimitRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    int referenceMode;
    std::vector<std::string> referenceTexts;
};

// An exponential beyond the extended range (about e^11356) acts as its limit: a donor
// level far above the conduction band gives a fully ionised donor, an acceptor level far
// above the valence band an acceptor that takes no electron. The points come out exactly
// as for a sample where the exponential is huge but finite, or the impurity absent.
class ExponentialOverflow : public ::testing::TestWithParam<LimitRow> {};

TEST_P(ExponentialOverflow, ActsAsTheLimit)
{
    const LimitRow& row = GetParam();
    const auto fermi = NewFermi();
    const auto reference = NewFermi();
    CountingWindow window;
    CountingWindow referenceWindow;
    window.SetMode(row.mode, row.texts);
    referenceWindow.SetMode(row.referenceMode, row.referenceTexts);
    SweepUpTo(*fermi, window, 105);
    SweepUpTo(*reference, referenceWindow, 105);

    EXPECT_EQ(window.EditText(Box::ConductionType), referenceWindow.EditText(Box::ConductionType));
    for (int point = 0; point <= RowOf(105); ++point) {
        SCOPED_TRACE(point);
        ASSERT_FALSE(std::isnan(fermi->fermiLevels[point]));
        EXPECT_PRED_FORMAT2(Identical, fermi->fermiLevels[point], reference->fermiLevels[point]);
        EXPECT_PRED_FORMAT2(Identical, fermi->electronDensities[point], reference->electronDensities[point]);
        EXPECT_PRED_FORMAT2(Identical, fermi->holeDensities[point], reference->holeDensities[point]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ExponentialOverflow,
    ::testing::Values(
        LimitRow{"DonorFarAboveTheBand", 0, {"-20000", "1e16"}, 0, {"-8000", "1e16"}},
        LimitRow{"AcceptorFarAboveTheBand", 1, {"39", "1e16", "20000", "1e15"}, 0, {"39", "1e16"}},
        LimitRow{"BothBeyondTheRange", 1, {"-20000", "1e16", "20000", "1e15"}, 0, {"-8000", "1e16"}},
        LimitRow{"ZeroDensitiesStayZero", 2, {"-20000", "0", "-20000", "0", "20000", "0", "20000", "0"},
                 0, {"39", "0"}}),
    test::ByName());

TEST(ExponentialOverflow, FullyIonisedDonorGivesItsDensityAsElectrons)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetEditText(Box::OneDonorLevel, "-20000");
    fermi->CalculatePoint(window, 10.0);
    // All 1e16 cm^-3 donors ionised; n known to the bisection's 1e-10 eV against kT.
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->electronDensity, 1e16, 2e-7);
}

TEST(ExponentialOverflow, BalanceTermsHaveTheirLimitsWithoutNaN)
{
    const auto fermi = NewFermi();
    fermi->bandGap = fermi->gapAt0K;
    const long double E = fermi->bandGap * 0.5;
    const Balance without = fermi->ChargeBalance(E, 10.0L);

    // Levels of +-1000 eV: both exponents far beyond the extended range at 10 K.
    fermi->donorLevel1 = -1000 * fermi->charge;
    fermi->acceptorLevel1 = 1000 * fermi->charge;
    const Balance emptyImpurities = fermi->ChargeBalance(E, 10.0L);
    EXPECT_PRED_FORMAT2(Identical, emptyImpurities.P, without.P);
    EXPECT_PRED_FORMAT2(Identical, emptyImpurities.N, without.N);

    fermi->donorDensity1 = 1e22;
    fermi->acceptorDensity1 = 1e21;
    const Balance limits = fermi->ChargeBalance(E, 10.0L);
    EXPECT_PRED_FORMAT2(Identical, limits.P, 1e22L + without.P);
    EXPECT_PRED_FORMAT2(Identical, limits.N, without.N);
}

} // namespace
} // namespace fermisim::test
