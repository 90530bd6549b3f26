#pragma once
// The fit of a sample's impurity levels and densities to a measured carrier density n(T) or
// p(T) (Hall effect): least squares of ln(model density) - ln(measured density), i.e. of
// relative differences, by GSL's trust-region Levenberg-Marquardt (gsl_multifit_nlinear) from
// several starting points. The model is the program's own: each point is solved by the
// point solver (SolvePointLevel) with the chosen carrier model. The same request gives the
// same result.

#include "calc/CarrierModel.h"
#include "calc/FitParameter.h"
#include "calc/MeasuredPoint.h"
#include "calc/SampleParameters.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fermisim {

// A range a free parameter is kept inside: meV for a level, cm^-3 for a density.
struct FitBounds {
    double lower;
    double upper;
};

struct FreeParameter {
    FitParameter parameter;
    // Without bounds a density may take any positive value, and a level any value between 0
    // and the crystal's band gap at 0 K (1170 meV in silicon). Bounds lie inside those (a
    // density's upper one at most the largest density the solver can hold in m^-3), the
    // lower below the upper, and the start strictly between them.
    std::optional<FitBounds> bounds = std::nullopt;
};

// Temperatures of the measured points taken into the fit, K, both ends included.
struct TemperatureRange {
    double from;
    double to;
};

// The temperatures the model is made for, the program's own range: a measured point outside
// it is left out of the fit and listed in the result.
inline constexpr TemperatureRange ModelTemperatures{10.0, 1000.0};

struct FitRequest {
    // The starting sample, levels in J and densities in m^-3 as the solver holds them
    // (LevelFromMilliElectronVolts, DensityFromPerCubicCentimetre); mode 0, 1 or 2. Its values
    // of the parameters not set free stay fixed. A free density that starts at 0 starts at 1 %
    // of the largest measured density instead.
    SampleParameters start;
    CarrierModel model;
    // Electrons (compared with n) or holes (with p). Points with an uncertainty (cm^-3, > 0)
    // at every point in range weigh 1/sigma^2 with sigma = uncertainty / density in ln; if
    // any point lacks one, all weigh the same.
    MeasuredSeries series;
    // Parameters of the start's mode, each at most once.
    std::vector<FreeParameter> free;
    std::optional<TemperatureRange> range = std::nullopt;
};

// Why the data do not fix a parameter.
enum class UndeterminedCause {
    None,            // determined
    AtLowerBound,    // it ends at its lower bound (or a level at 0)
    AtUpperBound,    // it ends at its upper bound (or a level at the band gap)
    NoEffect,        // the points in range do not change with it, or not apart from another parameter
    ErrorTooLarge,   // its deviation exceeds half a level's value or a factor e of a density
};

struct FittedParameter {
    FitParameter parameter;
    double value;          // meV for a level, cm^-3 for a density
    // One standard deviation in the value's unit, from the covariance (J^T J)^-1 scaled by
    // the reduced chi-square; for a density value * the deviation of ln(density). Infinite
    // where the parameter is not determined.
    double standardError;
    double lnStandardError;  // a density's deviation of ln(density); 0 for a level
    // Why the data do not fix the parameter, or None: its deviation exceeds half a level's
    // value or a factor e of a density, it does not move the points (an acceptor density of
    // an uncompensated sample, a level that acts only outside the measured temperatures), or
    // it ends at a bound. The value is then only where the iterations stopped, no result to
    // show.
    UndeterminedCause cause = UndeterminedCause::None;

    bool Determined() const { return cause == UndeterminedCause::None; }
};

struct FitResidual {
    double temperature;  // K
    double lnResidual;   // ln(model density) - ln(measured density)
    double weighted;     // lnResidual / sigma of ln(density), or lnResidual when unweighted
};

// Why a fit gave no values, for a front end to word in its own language.
enum class FitFailure {
    None,
    NoFreeParameter,    // none set free, one not of the mode, or one set free twice
    InvalidBounds,        // a lower bound not below its upper one
    BoundOutsideRange,    // a level bound outside the band gap, a density bound not a positive double
    StartOutsideBounds,   // a start not strictly inside its bounds (a level's: the band gap)
    CarrierMismatch,      // no impurity of the mode can give the measured carrier
    InvalidPoint,         // a point in range without a positive temperature and density
    TooFewPoints,         // no more points in range than free parameters
    ModelNotEvaluable,    // the model gives no density at the starting parameters
    NotConverged,         // the iterations ended without convergence
    NothingDetermined,    // converged, but the data fix none of the free parameters
    Cancelled,            // the monitor stopped the fit
};

// The bound or start a fit refused (InvalidBounds, BoundOutsideRange, StartOutsideBounds),
// with the numbers a message names: meV for a level, cm^-3 for a density.
struct RefusedValue {
    enum Side { Lower, Upper, Start };
    FitParameter parameter;
    Side side;
    double value;     // the refused bound or start
    FitBounds within; // where it must lie: the parameter's range, or its bounds for a start
};

// How far a running fit has come: the starting point being run (1 .. starts) and its
// iterations so far.
struct FitProgress {
    int start;
    int starts;
    int iteration;
};

// Called from the thread that runs the fit between iterations and every few hundred points
// solved; returning false stops the fit (FitFailure::Cancelled).
using FitMonitor = std::function<bool(const FitProgress&)>;

struct FitResult {
    bool converged = false;
    FitFailure failureKind = FitFailure::None;
    // Why the fit failed, in a short English sentence; empty when it converged.
    std::string failure;
    std::optional<RefusedValue> refused;  // with the three kinds of refused bounds and starts
    // Points inside the requested range but outside ModelTemperatures, left out, in the
    // series' order.
    std::vector<MeasuredPoint> leftOut;
    // The free parameters, in the request's order.
    std::vector<FittedParameter> parameters;
    // The start with the free parameters at their fitted values (J, m^-3).
    SampleParameters fitted;
    // Sum of the squared weighted residuals over (points - free parameters).
    double reducedChiSquare = 0;
    int pointsUsed = 0;
    bool weighted = false;
    int iterations = 0;    // of the run from the best starting point
    int startsTried = 0;
    std::vector<FitResidual> residuals;  // one per point used, in the series' order
};

// The fit of the request, or the reason it cannot be made. GSL's error handler (global) is
// switched off while it runs, so two fits must not run on two threads at once. A fit that
// ends with no free parameter determined has not converged (NothingDetermined) but still
// lists its parameters, each with its cause.
FitResult FitSample(const FitRequest& request, const FitMonitor& monitor = {});

} // namespace fermisim
