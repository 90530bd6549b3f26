#include "calc/SampleFit.h"

#include "calc/FitModel.h"
#include "calc/FitInput.h"
#include "calc/FitUncertainty.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

namespace fermisim {

namespace {

// The trust region's stopping rules (gsl_multifit_nlinear_driver): each coordinate moving by
// less than this relative step, a scaled gradient below this, or the cost changing by less.
constexpr std::size_t MaxIterations = 200;
constexpr double StepTolerance = 1e-9;
constexpr double GradientTolerance = 1e-9;
constexpr double CostTolerance = 1e-12;

// Starting points: the request's own, then every free level and density scaled together,
// lower and higher, so that a local minimum near the start is not taken for the answer.
// Where a compensating density is free (acceptors below electron data, donors below hole
// data), a fourth start takes it a thousand times lower: freeze-out alone is fitted about as
// well by a compensated sample with about half the level (n ∝ exp(−Ed/kT)) as by an
// uncompensated one (n ∝ exp(−Ed/2kT)), and a start on the compensated side stays there.
struct StartScale {
    double level;
    double density;
    double compensatingDensity;
};
constexpr std::array<StartScale, 4> StartScales{{{1.0, 1.0, 1.0}, {0.6, 0.2, 0.2}, {1.6, 5.0, 5.0}, {1.0, 1.0, 1e-3}}};
constexpr int StartsWithoutCompensation = 3;

// Whether the parameter is the density of an impurity that compensates the measured carrier.
bool Compensates(FitParameter parameter, Carrier carrier)
{
    using enum FitParameter;
    return carrier == Carrier::Electrons ? parameter == Na1 || parameter == Na2 : parameter == Nd1 || parameter == Nd2;
}

// The starting points for these free parameters.
int StartCount(const FitInput& input, Carrier carrier)
{
    const bool compensationFree = std::ranges::any_of(input.free, [&](FitParameter p) { return Compensates(p, carrier); });
    return compensationFree ? static_cast<int>(StartScales.size()) : StartsWithoutCompensation;
}

// A residual that stands for a sample the model cannot form (a density beyond the double
// range): large, so that the trust region refuses the step.
constexpr double Refused = 1e3;

// A free parameter's fit coordinate u and its value theta (meV, or ln(density / cm^-3)):
// theta = u, or inside bounds the logistic theta = lower + (upper - lower) / (1 + exp(-u)).
struct Coordinate {
    std::optional<FitBounds> bounds;  // in theta's units

    double Theta(double u) const
    {
        return bounds ? bounds->lower + (bounds->upper - bounds->lower) / (1 + std::exp(-u)) : u;
    }
    double Slope(double u) const  // d theta / du
    {
        if (!bounds)
            return 1;
        const double s = 1 / (1 + std::exp(-u));
        return (bounds->upper - bounds->lower) * s * (1 - s);
    }
    double FromTheta(double theta) const
    {
        if (!bounds)
            return theta;
        const double t = std::clamp((theta - bounds->lower) / (bounds->upper - bounds->lower), 1e-9, 1 - 1e-9);
        return std::log(t / (1 - t));
    }
    enum Side { Inside, Lower, Upper };
    Side AtBound(double theta) const
    {
        if (!bounds)
            return Inside;
        const double margin = 1e-6 * (bounds->upper - bounds->lower);
        return theta <= bounds->lower + margin ? Lower : theta >= bounds->upper - margin ? Upper : Inside;
    }
};

// What the residual and Jacobian callbacks need.
struct Problem {
    FitModel& model;
    std::vector<double> lnMeasured;
    std::vector<double> weights;
    std::vector<Coordinate> coordinates;
    std::vector<double> theta, lnModel, sensitivities;

    void SetTheta(const gsl_vector* u)
    {
        for (std::size_t j = 0; j < theta.size(); ++j)
            theta[j] = coordinates[j].Theta(gsl_vector_get(u, j));
    }
};

// A stopped model ends the iteration: GSL hands the status on from the callback.
constexpr int StoppedStatus = GSL_EBADFUNC;

int Residuals(const gsl_vector* u, void* data, gsl_vector* f)
{
    Problem& problem = *static_cast<Problem*>(data);
    problem.SetTheta(u);
    const bool formed = problem.model.LnDensities(problem.theta, problem.lnModel);
    if (problem.model.Stopped())
        return StoppedStatus;
    for (std::size_t i = 0; i < problem.lnMeasured.size(); ++i)
        gsl_vector_set(f, i, formed ? problem.weights[i] * (problem.lnModel[i] - problem.lnMeasured[i]) : Refused);
    return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* u, void* data, gsl_matrix* J)
{
    Problem& problem = *static_cast<Problem*>(data);
    problem.SetTheta(u);
    if (!problem.model.Sensitivities(problem.theta, problem.sensitivities)) {
        gsl_matrix_set_zero(J);
        return problem.model.Stopped() ? StoppedStatus : GSL_SUCCESS;
    }
    const std::size_t p = problem.theta.size();
    for (std::size_t i = 0; i < problem.lnMeasured.size(); ++i)
        for (std::size_t j = 0; j < p; ++j)
            gsl_matrix_set(J, i, j,
                           problem.weights[i] * problem.sensitivities[i * p + j]
                               * problem.coordinates[j].Slope(gsl_vector_get(u, j)));
    return GSL_SUCCESS;
}

struct Run {
    std::vector<double> theta;
    double chiSquare = INFINITY;
    int status = GSL_FAILURE;
    int iterations = 0;
};

// gsl_multifit_nlinear_driver's loop, with the progress told and a stop seen after each
// iteration: the same iterations and the same test of convergence.
int Iterate(gsl_multifit_nlinear_workspace* workspace, Problem& problem, FitProgress& progress,
            const FitMonitor& monitor)
{
    int info = 0;
    int status = GSL_CONTINUE;
    std::size_t iteration = 0;
    while (status == GSL_CONTINUE && iteration < MaxIterations) {
        status = gsl_multifit_nlinear_iterate(workspace);
        if (problem.model.Stopped())
            return StoppedStatus;
        // No step from the start at all: more iterations will not find one.
        if (status == GSL_ENOPROG && iteration == 0)
            return GSL_EMAXITER;
        ++iteration;
        progress.iteration = static_cast<int>(iteration);
        if (monitor && !monitor(progress))
            return StoppedStatus;
        status = gsl_multifit_nlinear_test(StepTolerance, GradientTolerance, CostTolerance, &info, workspace);
    }
    // Convergence to within the machine's precision counts as convergence.
    if (status == GSL_ETOLF || status == GSL_ETOLX || status == GSL_ETOLG)
        return GSL_SUCCESS;
    return iteration >= MaxIterations && status != GSL_SUCCESS ? GSL_EMAXITER : status;
}

Run FitFrom(Problem& problem, const std::vector<double>& startTheta, FitProgress& progress, const FitMonitor& monitor)
{
    const std::size_t n = problem.lnMeasured.size();
    const std::size_t p = startTheta.size();
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    std::unique_ptr<gsl_multifit_nlinear_workspace, decltype(&gsl_multifit_nlinear_free)> workspace(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, p), &gsl_multifit_nlinear_free);
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = Jacobian;
    fdf.n = n;
    fdf.p = p;
    fdf.params = &problem;

    std::vector<double> u(p);
    for (std::size_t j = 0; j < p; ++j)
        u[j] = problem.coordinates[j].FromTheta(startTheta[j]);
    gsl_vector_view start = gsl_vector_view_array(u.data(), p);
    Run run;
    run.theta = startTheta;
    if (const int status = gsl_multifit_nlinear_init(&start.vector, &fdf, workspace.get()); status != GSL_SUCCESS) {
        run.status = status;
        return run;
    }
    run.status = Iterate(workspace.get(), problem, progress, monitor);
    if (run.status == StoppedStatus)
        return run;
    const gsl_vector* x = gsl_multifit_nlinear_position(workspace.get());
    const gsl_vector* f = gsl_multifit_nlinear_residual(workspace.get());
    for (std::size_t j = 0; j < p; ++j)
        run.theta[j] = problem.coordinates[j].Theta(gsl_vector_get(x, j));
    double chiSquare = 0;
    gsl_blas_ddot(f, f, &chiSquare);
    run.chiSquare = chiSquare;
    run.iterations = static_cast<int>(gsl_multifit_nlinear_niter(workspace.get()));
    return run;
}

std::string RunFailure(int status)
{
    if (status == GSL_EMAXITER)
        return "no convergence within " + std::to_string(MaxIterations) + " iterations";
    if (status == GSL_ENOPROG)
        return "no further decrease of the residuals could be found";
    return std::string("the fit stopped: ") + gsl_strerror(status);
}

// Turns GSL's abort on error off for the fit; errors come back as status codes instead.
class QuietGsl {
public:
    QuietGsl() : previous_(gsl_set_error_handler_off()) {}
    ~QuietGsl() { gsl_set_error_handler(previous_); }
    QuietGsl(const QuietGsl&) = delete;
    QuietGsl& operator=(const QuietGsl&) = delete;

private:
    gsl_error_handler_t* previous_;
};

// The fit coordinates of the free parameters, inside their ranges where they have one.
std::vector<Coordinate> CoordinatesOf(const FitInput& input)
{
    std::vector<Coordinate> coordinates;
    for (const std::optional<FitBounds>& range : input.ranges)
        coordinates.push_back({range});
    return coordinates;
}

// The run of least chi-square among those that converged (among all if none did), from each
// starting point in turn; the first of equals.
Run BestRun(Problem& problem, const FitInput& input, Carrier carrier, int& startsTried, const FitMonitor& monitor)
{
    Run best;
    const int starts = StartCount(input, carrier);
    FitProgress progress{0, starts, 0};
    for (const StartScale& scale : std::span(StartScales).first(static_cast<std::size_t>(starts))) {
        std::vector<double> theta = input.startTheta;
        for (std::size_t j = 0; j < theta.size(); ++j) {
            const FitParameter parameter = input.free[j];
            theta[j] = IsLevel(parameter) ? theta[j] * scale.level
                                          : theta[j] + std::log(Compensates(parameter, carrier) ? scale.compensatingDensity
                                                                                                  : scale.density);
        }
        progress = {startsTried + 1, progress.starts, 0};
        if (monitor && !monitor(progress))
            return Run{{}, INFINITY, StoppedStatus, 0};
        Run run = FitFrom(problem, theta, progress, monitor);
        ++startsTried;
        if (run.status == StoppedStatus)
            return run;
        const bool converged = run.status == GSL_SUCCESS, bestConverged = best.status == GSL_SUCCESS;
        if (best.theta.empty() || (converged && !bestConverged)
            || (converged == bestConverged && run.chiSquare < best.chiSquare))
            best = std::move(run);
    }
    return best;
}

// A parameter whose step of 1 meV or a factor e moves no point's ln(density) by more than
// this acts on nothing a measurement can resolve (a part per million), whatever error the
// covariance gives it: exact synthetic data scale the covariance down by their tiny χ².
constexpr double NegligibleEffect = 1e-6;

// Whether a parameter at theta (meV or ln(cm^-3)) with this deviation and this largest
// effect on a point's ln(density) per unit of theta is determined, and why not: an end of
// its range first, then no effect or a direction the data miss, then a deviation beyond
// half a level's value or a factor e of a density.
UndeterminedCause CauseOf(const Coordinate& coordinate, double theta, double deviation, double largestEffect,
                          double value, bool isLevel)
{
    switch (coordinate.AtBound(theta)) {
    case Coordinate::Lower:
        return UndeterminedCause::AtLowerBound;
    case Coordinate::Upper:
        return UndeterminedCause::AtUpperBound;
    case Coordinate::Inside:
        break;
    }
    if (!std::isfinite(deviation) || !(largestEffect > NegligibleEffect))
        return UndeterminedCause::NoEffect;
    if (isLevel ? deviation > 0.5 * std::fabs(value) : deviation > 1.0)
        return UndeterminedCause::ErrorTooLarge;
    return UndeterminedCause::None;
}

// Each free parameter's value and deviation at theta, from the weighted Jacobian there.
std::vector<FittedParameter> FittedParameters(Problem& problem, const FitInput& input, const std::vector<double>& theta,
                                              const SampleParameters& fitted, double reducedChiSquare)
{
    const std::size_t n = input.temperatures.size(), p = theta.size();
    std::vector<double> jacobian(n * p);
    std::vector<double> deviations(p, INFINITY);
    std::vector<double> largestEffects(p, 0.0);
    if (problem.model.Sensitivities(theta, jacobian)) {
        for (std::size_t i = 0; i < n * p; ++i) {
            largestEffects[i % p] = std::max(largestEffects[i % p], std::fabs(jacobian[i]));
            jacobian[i] *= input.weights[i / p];
        }
        deviations = ParameterDeviations(jacobian, n, p, reducedChiSquare);
    }
    std::vector<FittedParameter> parameters;
    for (std::size_t j = 0; j < p; ++j) {
        const FitParameter parameter = input.free[j];
        const bool level = IsLevel(parameter);
        const double value = FitValue(fitted, parameter);
        const double deviation = deviations[j];
        const UndeterminedCause cause =
            CauseOf(problem.coordinates[j], theta[j], deviation, largestEffects[j], value, level);
        if (cause != UndeterminedCause::None)
            parameters.push_back({parameter, value, INFINITY, level ? 0.0 : INFINITY, cause});
        else
            parameters.push_back(
                {parameter, value, level ? deviation : value * deviation, level ? 0.0 : deviation, cause});
    }
    return parameters;
}

} // namespace

FitResult FitSample(const FitRequest& request, const FitMonitor& monitor)
{
    FitResult result;
    result.fitted = request.start;
    const std::optional<FitInput> input = PrepareFitInput(request, result);
    if (!input)
        return result;
    const std::size_t n = input->temperatures.size();
    const std::size_t p = input->free.size();
    result.pointsUsed = static_cast<int>(n);
    result.weighted = input->weighted;

    const QuietGsl quiet;
    // Asked in the middle of an evaluation, the monitor hears where the iterations stand.
    FitProgress reached{1, StartCount(*input, request.series.carrier), 0};
    const FitMonitor watch = monitor ? FitMonitor([&](const FitProgress& progress) {
        reached = progress;
        return monitor(progress);
    })
                                     : FitMonitor();
    std::function<bool()> keepGoing;
    if (monitor)
        keepGoing = [&] { return monitor(reached); };
    FitModel model(request.start, request.model, request.series.carrier, input->temperatures, input->free, keepGoing);
    Problem problem{model, input->lnMeasured, input->weights, CoordinatesOf(*input), std::vector<double>(p),
                    std::vector<double>(n), std::vector<double>(n * p)};
    const Run best = BestRun(problem, *input, request.series.carrier, result.startsTried, watch);
    if (best.status == StoppedStatus || model.Stopped()) {
        result.failureKind = FitFailure::Cancelled;
        result.failure = "the fit was stopped";
        return result;
    }
    result.iterations = best.iterations;
    // Every position the trust region accepts forms a sample; only a refused start does not.
    if (!model.LnDensities(best.theta, problem.lnModel)) {
        result.failureKind = FitFailure::ModelNotEvaluable;
        result.failure = "the model cannot be evaluated at the starting parameters";
        return result;
    }
    result.fitted = model.SampleAt(best.theta);
    for (std::size_t i = 0; i < n; ++i) {
        const double lnResidual = problem.lnModel[i] - problem.lnMeasured[i];
        result.residuals.push_back({input->temperatures[i], lnResidual, problem.weights[i] * lnResidual});
    }
    result.reducedChiSquare = best.chiSquare / static_cast<double>(n - p);
    result.parameters = FittedParameters(problem, *input, best.theta, result.fitted, result.reducedChiSquare);
    result.converged = best.status == GSL_SUCCESS;
    if (!result.converged) {
        result.failureKind = FitFailure::NotConverged;
        result.failure = RunFailure(best.status);
    } else if (std::ranges::none_of(result.parameters, &FittedParameter::Determined)) {
        result.converged = false;
        result.failureKind = FitFailure::NothingDetermined;
        result.failure = "the data determine none of the free parameters";
    }
    return result;
}

} // namespace fermisim
