// The fit of impurity levels and densities to densities made from the program's own sweep
// with a few percent of noise: the truth within 3 sigma, honest sigmas over many seeds, a
// parameter the data cannot fix reported as such, and the same result for the same input.

#include "FitTestSupport.h"

#include "calc/CrystalConstants.h"
#include "calc/SampleFit.h"
#include "support/CaseNames.h"

#include <limits>

namespace fermisim::test {
namespace {

using enum FitParameter;

struct FitCase {
    const char* name;
    int mode;
    std::vector<double> truth;  // meV and cm^-3 of the mode's impurities, as typed
    std::vector<double> start;
    Carrier carrier;
    std::vector<FitParameter> free;
    double fromK, toK;
    int points;
    double noise;  // sigma of ln(density)
};

const FitCase Uncompensated{"UncompensatedNType", 0, {45, 1e16}, {30, 3e15}, Carrier::Electrons, {Ed1, Nd1},
                            20, 400, 40, 0.03};
const FitCase Compensated{"CompensatedNType", 1, {45, 1e16, 45, 1e15}, {35, 5e15, 45, 3e14}, Carrier::Electrons,
                          {Ed1, Nd1, Na1}, 25, 400, 50, 0.03};
const FitCase PType{"PType", 1, {45, 1e14, 45, 1e16}, {45, 1e14, 60, 3e16}, Carrier::Holes, {Ea1, Na1},
                    20, 400, 30, 0.05};

struct Synthetic {
    SampleParameters truth;
    SweepResult sweep;
};

Synthetic MakeTruth(const FitCase& c)
{
    const SampleParameters truth = Sample(c.mode, c.truth);
    return {truth, Sweep(truth, CarrierModel{})};
}

FitRequest RequestFor(const FitCase& c, const Synthetic& synthetic, std::uint64_t seed)
{
    FitRequest request;
    request.start = Sample(c.mode, c.start);
    request.series = SyntheticSeries(synthetic.sweep, c.carrier, GridTemperatures(c.fromK, c.toK, c.points), c.noise,
                                     seed);
    for (const FitParameter parameter : c.free)
        request.free.push_back({parameter});
    return request;
}

// The fitted value's distance from the truth in its standard errors (ln for a density).
double Pulls(const FittedParameter& fitted, const SampleParameters& truth)
{
    const double expected = FitValue(truth, fitted.parameter);
    if (IsLevel(fitted.parameter))
        return (fitted.value - expected) / fitted.standardError;
    return std::log(fitted.value / expected) / fitted.lnStandardError;
}

std::string Describe(const FitResult& result)
{
    std::string text = result.failure + " chi2 " + std::to_string(result.reducedChiSquare) + " iterations "
                       + std::to_string(result.iterations);
    for (const FittedParameter& p : result.parameters)
        text += "\n  " + std::string(FitParameterName(2, p.parameter)) + " = " + Full(p.value) + " +- "
                + Full(p.standardError)
                + (p.Determined() ? "" : " (not determined, cause " + std::to_string(static_cast<int>(p.cause)) + ")");
    return text;
}

class FitToSweep : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToSweep, FindsTheTruthWithin3Sigma)
{
    const FitCase& c = GetParam();
    const Synthetic synthetic = MakeTruth(c);
    const FitResult result = FitSample(RequestFor(c, synthetic, 1));
    ASSERT_TRUE(result.converged) << Describe(result);
    EXPECT_EQ(result.pointsUsed, c.points);
    EXPECT_FALSE(result.weighted);
    EXPECT_NEAR(result.reducedChiSquare, c.noise * c.noise, 0.5 * c.noise * c.noise) << Describe(result);
    ASSERT_EQ(result.parameters.size(), c.free.size());
    for (std::size_t j = 0; j < c.free.size(); ++j) {
        const FittedParameter& fitted = result.parameters[j];
        EXPECT_EQ(fitted.parameter, c.free[j]);
        EXPECT_TRUE(fitted.Determined()) << Describe(result);
        EXPECT_LT(std::fabs(Pulls(fitted, synthetic.truth)), 3.0) << Describe(result);
        EXPECT_EQ(FitValue(result.fitted, fitted.parameter), fitted.value);
    }
    ASSERT_EQ(result.residuals.size(), static_cast<std::size_t>(c.points));
}

// Over 50 noise seeds about two thirds of the fitted values lie within one standard error of
// the truth: the errors are neither too small nor too large.
TEST_P(FitToSweep, StandardErrorsCoverTheTruthTwoTimesInThree)
{
    const FitCase& c = GetParam();
    const Synthetic synthetic = MakeTruth(c);
    constexpr int Seeds = 50;
    std::vector<int> within(c.free.size(), 0);
    for (int seed = 100; seed < 100 + Seeds; ++seed) {
        const FitResult result = FitSample(RequestFor(c, synthetic, static_cast<std::uint64_t>(seed)));
        ASSERT_TRUE(result.converged) << "seed " << seed << ": " << Describe(result);
        for (std::size_t j = 0; j < c.free.size(); ++j)
            within[j] += std::fabs(Pulls(result.parameters[j], synthetic.truth)) <= 1.0;
    }
    for (std::size_t j = 0; j < c.free.size(); ++j) {
        const double share = within[j] / static_cast<double>(Seeds);
        EXPECT_GE(share, 0.5) << FitParameterName(2, c.free[j]);
        EXPECT_LE(share, 0.85) << FitParameterName(2, c.free[j]);
    }
}

TEST_P(FitToSweep, GivesTheSameResultForTheSameInput)
{
    const FitCase& c = GetParam();
    const Synthetic synthetic = MakeTruth(c);
    const FitRequest request = RequestFor(c, synthetic, 7);
    const FitResult first = FitSample(request);
    const FitResult second = FitSample(request);
    EXPECT_EQ(first.converged, second.converged);
    EXPECT_EQ(first.iterations, second.iterations);
    EXPECT_PRED_FORMAT2(Identical, first.reducedChiSquare, second.reducedChiSquare);
    EXPECT_PRED_FORMAT2(SameSample, first.fitted, second.fitted);
    for (std::size_t j = 0; j < first.parameters.size(); ++j) {
        EXPECT_PRED_FORMAT2(Identical, first.parameters[j].value, second.parameters[j].value);
        EXPECT_PRED_FORMAT2(Identical, first.parameters[j].standardError, second.parameters[j].standardError);
    }
    for (std::size_t i = 0; i < first.residuals.size(); ++i)
        EXPECT_PRED_FORMAT2(Identical, first.residuals[i].lnResidual, second.residuals[i].lnResidual);
}

INSTANTIATE_TEST_SUITE_P(Samples, FitToSweep, ::testing::Values(Uncompensated, Compensated, PType), ByName());

// An uncompensated sample fitted with an acceptor: the data cannot tell its density, which
// is reported as not determined, with no standard error, while the donor's values are found.
TEST(SampleFit, AnAcceptorOfAnUncompensatedSampleIsNotDetermined)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request = RequestFor(Uncompensated, synthetic, 3);
    request.start = Sample(1, {30, 3e15, 45, 1e14});
    request.free = {{Ed1}, {Nd1}, {Na1}};
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    ASSERT_EQ(result.parameters.size(), 3u);
    EXPECT_FALSE(result.parameters[2].Determined()) << Describe(result);
    EXPECT_TRUE(std::isinf(result.parameters[2].standardError)) << Describe(result);
    EXPECT_LT(result.parameters[2].value, 1e14) << Describe(result);
    EXPECT_EQ(result.parameters[2].cause, UndeterminedCause::NoEffect) << Describe(result);
    for (std::size_t j = 0; j < 2; ++j) {
        EXPECT_TRUE(result.parameters[j].Determined()) << Describe(result);
        EXPECT_LT(std::fabs(Pulls(result.parameters[j], synthetic.truth)), 3.0) << Describe(result);
    }
}

// Exact densities of the sweep scale the covariance down by a χ² of about 1e-18, so that an
// acceptor density that moves no point by a part per million would get a tiny error: it is
// not determined all the same, since the data hold no trace of it.
TEST(SampleFit, AnAcceptorWithoutEffectOnExactDataIsNotDetermined)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request;
    request.start = Sample(1, {30, 3e15, 45, 1e14});
    std::vector<double> everyThirtyKelvin;
    for (double t = 10; t <= 1000; t += 30)
        everyThirtyKelvin.push_back(t);
    request.series = SyntheticSeries(synthetic.sweep, Carrier::Electrons, everyThirtyKelvin, 0.0, 1);
    request.free = {{Ed1}, {Nd1}, {Na1}};
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    ASSERT_EQ(result.parameters.size(), 3u);
    EXPECT_FALSE(result.parameters[2].Determined()) << Describe(result);
    EXPECT_EQ(result.parameters[2].cause, UndeterminedCause::NoEffect) << Describe(result);
    EXPECT_TRUE(result.parameters[0].Determined()) << Describe(result);
    EXPECT_NEAR(result.parameters[0].value, 45, 1e-6) << Describe(result);
    EXPECT_TRUE(result.parameters[1].Determined()) << Describe(result);
}

// Points even in 1/T from 10 K to 1000 K lie mostly in freeze-out, which a sample of 3 %
// compensation with about half the level fits nearly as well (n ∝ exp(−Ed/kT) against
// exp(−Ed/2kT)): from such a start the fit must still find the uncompensated truth.
TEST(SampleFit, AnUncompensatedSampleIsNotTakenForACompensatedOne)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request;
    request.start = Sample(1, {30, 3e15, 45, 1e14});
    request.series = SyntheticSeries(synthetic.sweep, Carrier::Electrons, GridTemperatures(10, 1000, 34), 0.0, 1);
    request.free = {{Ed1}, {Nd1}, {Na1}};
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    EXPECT_LT(result.reducedChiSquare, 1e-12) << Describe(result);
    EXPECT_NEAR(result.parameters[0].value, 45, 1e-6) << Describe(result);
    EXPECT_NEAR(result.parameters[1].value / 1e16, 1, 1e-6) << Describe(result);
    EXPECT_FALSE(result.parameters[2].Determined()) << Describe(result);
}

// A deep donor that ionises only above the measured temperatures: its level has no effect on
// the data and is not determined.
TEST(SampleFit, ALevelActingOutsideTheDataIsNotDetermined)
{
    const SampleParameters truth = Sample(2, {45, 1e16, 250, 1e15, 45, 0, 100, 0});
    const SweepResult sweep = Sweep(truth, CarrierModel{});
    FitRequest request;
    request.start = Sample(2, {35, 5e15, 200, 1e15, 45, 0, 100, 0});
    request.series = SyntheticSeries(sweep, Carrier::Electrons, GridTemperatures(20, 400, 40), 0.03, 5);
    request.range = TemperatureRange{20, 100};
    request.free = {{Ed1}, {Nd1}, {Ed2}};
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    EXPECT_LT(result.pointsUsed, 40);
    EXPECT_GT(result.pointsUsed, 20);
    EXPECT_TRUE(result.parameters[0].Determined()) << Describe(result);
    EXPECT_TRUE(result.parameters[1].Determined()) << Describe(result);
    EXPECT_FALSE(result.parameters[2].Determined()) << Describe(result);
    EXPECT_TRUE(std::isinf(result.parameters[2].standardError)) << Describe(result);
    EXPECT_EQ(result.parameters[2].cause, UndeterminedCause::ErrorTooLarge) << Describe(result);
}

// Points with uncertainties weigh by them: the reduced chi-square is then about 1.
TEST(SampleFit, WeighsPointsByTheirUncertainties)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request = RequestFor(Uncompensated, synthetic, 11);
    request.series =
        SyntheticSeries(synthetic.sweep, Carrier::Electrons, GridTemperatures(20, 400, 40), 0.03, 11, true);
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    EXPECT_TRUE(result.weighted);
    EXPECT_NEAR(result.reducedChiSquare, 1.0, 0.5) << Describe(result);
    for (const FitResidual& residual : result.residuals)
        EXPECT_NEAR(residual.weighted, residual.lnResidual / 0.03, 0.05 * std::fabs(residual.weighted) + 1e-12);
    for (const FittedParameter& fitted : result.parameters)
        EXPECT_LT(std::fabs(Pulls(fitted, synthetic.truth)), 3.0) << Describe(result);
}

// A start far from the truth still ends at it: the several starting points.
TEST(SampleFit, FindsTheTruthFromAPoorStart)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request = RequestFor(Uncompensated, synthetic, 2);
    request.start = Sample(0, {120, 1e18});
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    for (const FittedParameter& fitted : result.parameters)
        EXPECT_LT(std::fabs(Pulls(fitted, synthetic.truth)), 3.0) << Describe(result);
}

// Bounds keep a parameter inside them; one that ends at its bound is not determined.
TEST(SampleFit, KeepsParametersInsideTheirBounds)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request = RequestFor(Uncompensated, synthetic, 4);
    request.free = {{Ed1, FitBounds{20, 40}}, {Nd1, FitBounds{1e14, 1e18}}};
    const FitResult result = FitSample(request);
    ASSERT_EQ(result.parameters.size(), 2u);
    EXPECT_LE(result.parameters[0].value, 40.0);
    EXPECT_GT(result.parameters[0].value, 39.9) << Describe(result);
    EXPECT_FALSE(result.parameters[0].Determined()) << Describe(result);
    EXPECT_EQ(result.parameters[0].cause, UndeterminedCause::AtUpperBound) << Describe(result);

    request.free = {{Ed1, FitBounds{20, 80}}, {Nd1, FitBounds{1e14, 1e18}}};
    const FitResult inside = FitSample(request);
    ASSERT_TRUE(inside.converged) << Describe(inside);
    for (const FittedParameter& fitted : inside.parameters) {
        EXPECT_TRUE(fitted.Determined()) << Describe(inside);
        EXPECT_LT(std::fabs(Pulls(fitted, synthetic.truth)), 3.0) << Describe(inside);
    }
}

// Points outside the program's temperatures are left out and listed; the others are fitted.
TEST(SampleFit, LeavesOutPointsOutsideTheModelsTemperatures)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    FitRequest request = RequestFor(Uncompensated, synthetic, 2);
    const std::vector<MeasuredPoint> outside{{1e308, 1e16, 0}, {3e-299, 1e10, 0}, {9.9, 1e9, 0}, {1000.5, 1e16, 0}};
    request.series.points.insert(request.series.points.begin() + 5, outside.begin(), outside.end());
    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << Describe(result);
    EXPECT_EQ(result.pointsUsed, Uncompensated.points);
    ASSERT_EQ(result.leftOut.size(), outside.size());
    for (std::size_t i = 0; i < outside.size(); ++i)
        EXPECT_EQ(result.leftOut[i].temperature, outside[i].temperature);
    for (const FittedParameter& fitted : result.parameters)
        EXPECT_LT(std::fabs(Pulls(fitted, synthetic.truth)), 3.0) << Describe(result);

    // Only such points: too few to fit, and still listed.
    request.series.points = outside;
    const FitResult none = FitSample(request);
    EXPECT_EQ(none.failureKind, FitFailure::TooFewPoints);
    EXPECT_EQ(none.leftOut.size(), outside.size());
}

// A fit whose every free parameter is undetermined has given no values, though it lists
// them with their causes.
TEST(SampleFit, AFitThatDeterminesNothingHasNotConverged)
{
    const SampleParameters truth = Sample(2, {45, 1e16, 250, 1e15, 45, 0, 100, 0});
    FitRequest request;
    request.start = Sample(2, {45, 1e16, 200, 1e15, 45, 0, 100, 0});
    request.series = SyntheticSeries(Sweep(truth, CarrierModel{}), Carrier::Electrons, GridTemperatures(20, 400, 40),
                                     0.03, 5);
    request.range = TemperatureRange{20, 100};
    request.free = {{Ed2}};
    const FitResult result = FitSample(request);
    EXPECT_FALSE(result.converged) << Describe(result);
    EXPECT_EQ(result.failureKind, FitFailure::NothingDetermined) << Describe(result);
    ASSERT_EQ(result.parameters.size(), 1u);
    EXPECT_FALSE(result.parameters[0].Determined());
    EXPECT_NE(result.parameters[0].cause, UndeterminedCause::None);
}

// The monitor hears each start and iteration in order, and stops the fit when it says so.
TEST(SampleFit, TheMonitorFollowsTheFitAndStopsIt)
{
    const Synthetic synthetic = MakeTruth(Uncompensated);
    const FitRequest request = RequestFor(Uncompensated, synthetic, 2);
    std::vector<FitProgress> heard;
    const FitResult whole = FitSample(request, [&](const FitProgress& progress) {
        heard.push_back(progress);
        return true;
    });
    ASSERT_TRUE(whole.converged) << Describe(whole);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().start, 3);
    for (std::size_t k = 1; k < heard.size(); ++k) {
        EXPECT_EQ(heard[k].starts, 3);
        EXPECT_TRUE(heard[k].start > heard[k - 1].start
                    || (heard[k].start == heard[k - 1].start && heard[k].iteration >= heard[k - 1].iteration));
    }
    EXPECT_PRED_FORMAT2(Identical, whole.reducedChiSquare, FitSample(request).reducedChiSquare)
        << "a monitor that lets it run changes nothing";

    for (const std::size_t stopAt : {std::size_t{0}, heard.size() / 2}) {
        std::size_t calls = 0;
        const FitResult stopped = FitSample(request, [&](const FitProgress&) { return calls++ < stopAt; });
        EXPECT_FALSE(stopped.converged);
        EXPECT_EQ(stopped.failureKind, FitFailure::Cancelled);
        EXPECT_TRUE(stopped.parameters.empty());
        EXPECT_EQ(calls, stopAt + 1) << "asked no more once it said stop";
    }
}

struct RefusalCase {
    const char* name;
    int mode;
    std::vector<FreeParameter> free;
    int points;  // at 50, 60, ... K
    std::optional<TemperatureRange> range;
    FitFailure kind;
    const char* failure;
    bool zeroAt70K = false;  // the point at 70 K measured 0 cm^-3
    Carrier carrier = Carrier::Electrons;
    std::vector<double> start = {45, 1e16, 45, 1e15};  // of mode 1, as typed
    std::optional<RefusedValue> refused = std::nullopt;
};

class FitRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FitRefusal, SaysWhy)
{
    const RefusalCase& row = GetParam();
    FitRequest request;
    request.start = Sample(1, row.start);
    request.start.dopingMode = row.mode;
    request.series.carrier = row.carrier;
    for (int i = 0; i < row.points; ++i)
        request.series.points.push_back({50.0 + 10 * i, i == 2 && row.zeroAt70K ? 0.0 : 1e15, 0});
    request.free = row.free;
    request.range = row.range;
    const FitResult result = FitSample(request);
    EXPECT_FALSE(result.converged);
    EXPECT_EQ(result.failureKind, row.kind);
    EXPECT_EQ(result.failure, row.failure);
    EXPECT_TRUE(result.parameters.empty());
    ASSERT_EQ(result.refused.has_value(), row.refused.has_value());
    if (row.refused) {
        EXPECT_EQ(result.refused->parameter, row.refused->parameter);
        EXPECT_EQ(result.refused->side, row.refused->side);
        EXPECT_DOUBLE_EQ(result.refused->value, row.refused->value);
        EXPECT_EQ(result.refused->within.lower, row.refused->within.lower);
        EXPECT_EQ(result.refused->within.upper, row.refused->within.upper);
    }
}

const double SiGap = ConstantsOf(Crystal::Si).gapAt0K * 1000;  // meV
const double LargestDensity = std::numeric_limits<double>::max() * 1e-6;  // cm^-3

INSTANTIATE_TEST_SUITE_P(
    Requests, FitRefusal,
    ::testing::Values(
        RefusalCase{"NoFreeParameter", 1, {}, 10, {}, FitFailure::NoFreeParameter, "no free parameter"},
        RefusalCase{"NoMode", 3, {{Ed1}}, 10, {}, FitFailure::NoFreeParameter, "doping mode 3 has no parameters to fit"},
        RefusalCase{"NotOfTheMode", 0, {{Ea1}}, 10, {}, FitFailure::NoFreeParameter, "Ea1 is not a parameter of doping mode 0"},
        RefusalCase{"Twice", 1, {{Nd1}, {Nd1}}, 10, {}, FitFailure::NoFreeParameter, "Nd1 is set free twice"},
        RefusalCase{"ReversedBounds", 1, {{Ed1, FitBounds{50, 40}}}, 10, {}, FitFailure::InvalidBounds,
                    "the bounds of Ed1 (50, 40) are not an interval", false, Carrier::Electrons,
                    {45, 1e16, 45, 1e15}, RefusedValue{Ed1, RefusedValue::Lower, 50, {-INFINITY, 40}}},
        RefusalCase{"DensityBoundAtZero", 1, {{Na1, FitBounds{0, 1e16}}}, 10, {}, FitFailure::BoundOutsideRange,
                    "the lower bound of Na1 (0 cm^-3) is not a positive density up to 1.79769e+302 cm^-3", false,
                    Carrier::Electrons, {45, 1e16, 45, 1e15},
                    RefusedValue{Na1, RefusedValue::Lower, 0, {0, LargestDensity}}},
        RefusalCase{"NegativeLevelRange", 1, {{Ed1, FitBounds{-50, -10}}}, 10, {}, FitFailure::BoundOutsideRange,
                    "the lower bound of Ed1 (-50 meV) is outside the band gap, 0 to 1170 meV", false,
                    Carrier::Electrons, {45, 1e16, 45, 1e15}, RefusedValue{Ed1, RefusedValue::Lower, -50, {0, SiGap}}},
        RefusalCase{"LevelBoundsOfTheDoubleRange", 1, {{Ed1, FitBounds{10, 1.7e308}}}, 10, {},
                    FitFailure::BoundOutsideRange,
                    "the upper bound of Ed1 (1.7e+308 meV) is outside the band gap, 0 to 1170 meV", false,
                    Carrier::Electrons, {45, 1e16, 45, 1e15},
                    RefusedValue{Ed1, RefusedValue::Upper, 1.7e308, {0, SiGap}}},
        RefusalCase{"DensityBoundBeyondTheSolver", 1, {{Nd1, FitBounds{1e14, 1.7e308}}}, 10, {},
                    FitFailure::BoundOutsideRange,
                    "the upper bound of Nd1 (1.7e+308 cm^-3) is not a positive density up to 1.79769e+302 cm^-3",
                    false, Carrier::Electrons, {45, 1e16, 45, 1e15},
                    RefusedValue{Nd1, RefusedValue::Upper, 1.7e308, {0, LargestDensity}}},
        RefusalCase{"StartAboveItsBounds", 1, {{Ed1, FitBounds{20, 40}}}, 10, {}, FitFailure::StartOutsideBounds,
                    "the start of Ed1 (45 meV) is not inside its bounds (20, 40)", false, Carrier::Electrons,
                    {45, 1e16, 45, 1e15}, RefusedValue{Ed1, RefusedValue::Start, 45, {20, 40}}},
        RefusalCase{"StartBelowItsBounds", 1, {{Na1, FitBounds{1e16, 1e17}}}, 10, {}, FitFailure::StartOutsideBounds,
                    "the start of Na1 (1e+15 cm^-3) is not inside its bounds (1e+16, 1e+17)", false,
                    Carrier::Electrons, {45, 1e16, 45, 1e15},
                    RefusedValue{Na1, RefusedValue::Start, 1e15, {1e16, 1e17}}},
        RefusalCase{"StartBeyondTheGap", 1, {{Ed1}}, 10, {}, FitFailure::StartOutsideBounds,
                    "the start of Ed1 (2000 meV) is not inside the band gap (0, 1170)", false, Carrier::Electrons,
                    {2000, 1e16, 45, 1e15}, RefusedValue{Ed1, RefusedValue::Start, 2000, {0, SiGap}}},
        RefusalCase{"HolesOfADonorMode", 0, {{Ed1}, {Nd1}}, 10, {}, FitFailure::CarrierMismatch,
                    "doping mode 0 has no acceptor: no impurity gives the measured hole densities", false,
                    Carrier::Holes},
        RefusalCase{"ElectronsWithoutDonors", 1, {{Ed1}, {Na1}}, 10, {}, FitFailure::CarrierMismatch,
                    "every donor density is fixed at 0: no impurity gives the measured electron densities", false,
                    Carrier::Electrons, {45, 0, 45, 1e15}},
        RefusalCase{"ZeroDensity", 1, {{Ed1}}, 10, {}, FitFailure::InvalidPoint,
                    "the point at 70 K with density 0 cm^-3 is not a positive temperature and density", true},
        RefusalCase{"TooFewPoints", 1, {{Ed1}, {Nd1}, {Na1}}, 3, {}, FitFailure::TooFewPoints,
                    "3 points in the temperature range for 3 free parameters: at least 4 are needed"},
        RefusalCase{"TooFewInRange", 1, {{Ed1}}, 10, TemperatureRange{55, 65}, FitFailure::TooFewPoints,
                    "1 points in the temperature range for 1 free parameters: at least 2 are needed"}),
    ByName());

} // namespace
} // namespace fermisim::test
