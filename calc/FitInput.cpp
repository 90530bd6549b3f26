#include "calc/FitInput.h"

#include "calc/CrystalConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fermisim {

namespace {

// The largest density (cm^-3) whose m^-3 the solver can hold.
constexpr double LargestDensity = std::numeric_limits<double>::max() * 1e-6;

std::string NameOf(FitParameter parameter)
{
    return std::string(FitParameterName(2, parameter)); // mode 2 names every parameter
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Unit(FitParameter parameter)
{
    return IsLevel(parameter) ? " meV" : " cm^-3";
}

bool Fail(FitResult& result, FitFailure kind, std::string failure)
{
    result.failureKind = kind;
    result.failure = std::move(failure);
    return false;
}

// The values a parameter may take at all: a level inside the crystal's band gap at 0 K, a
// density positive and within the solver's range (meV, cm^-3).
FitBounds AllowedRange(const FitRequest& request, FitParameter parameter)
{
    if (IsLevel(parameter))
        return {0.0, ConstantsOf(request.model.crystal).gapAt0K * 1000};
    return {0.0, LargestDensity};
}

bool Inside(double value, const FitBounds& range, bool level)
{
    // A level may sit on an end of the gap as a bound; a density bound must be above 0.
    return level ? value >= range.lower && value <= range.upper : value > range.lower && value <= range.upper;
}

bool CheckBounds(const FitRequest& request, const FreeParameter& free, FitResult& result)
{
    const FitParameter parameter = free.parameter;
    const FitBounds allowed = AllowedRange(request, parameter);
    const std::string name = NameOf(parameter);
    if (free.bounds) {
        const FitBounds& b = *free.bounds;
        for (const auto& [side, value, word] : {std::tuple{RefusedValue::Lower, b.lower, "lower"},
                                                 std::tuple{RefusedValue::Upper, b.upper, "upper"}}) {
            if (!Inside(value, allowed, IsLevel(parameter))) {
                result.refused = RefusedValue{parameter, side, value, allowed};
                return Fail(result, FitFailure::BoundOutsideRange,
                            "the " + std::string(word) + " bound of " + name + " (" + Number(value) + Unit(parameter)
                                + (IsLevel(parameter) ? ") is outside the band gap, 0 to " + Number(allowed.upper)
                                                      : ") is not a positive density up to " + Number(allowed.upper))
                                + Unit(parameter));
            }
        }
        if (!(b.lower < b.upper)) {
            result.refused = RefusedValue{parameter, RefusedValue::Lower, b.lower, {-INFINITY, b.upper}};
            return Fail(result, FitFailure::InvalidBounds,
                        "the bounds of " + name + " (" + Number(b.lower) + ", " + Number(b.upper)
                            + ") are not an interval");
        }
    }
    const FitBounds within = free.bounds.value_or(allowed);
    const double start = FitValue(request.start, parameter);
    const bool startsAtZero = !IsLevel(parameter) && start == 0; // replaced by a start of the fit's own
    if (!startsAtZero && (IsLevel(parameter) || free.bounds) && !(start > within.lower && start < within.upper)) {
        result.refused = RefusedValue{parameter, RefusedValue::Start, start, within};
        return Fail(result, FitFailure::StartOutsideBounds,
                    "the start of " + name + " (" + Number(start) + Unit(parameter) + ") is not inside "
                        + (free.bounds ? "its bounds (" : "the band gap (") + Number(within.lower) + ", "
                        + Number(within.upper) + ")");
    }
    return true;
}

// Whether an impurity of the kind that gives the measured carrier (donors electrons,
// acceptors holes) is in the mode with a density, or one the fit may give it.
bool CheckCarrier(const FitRequest& request, FitResult& result)
{
    const bool electrons = request.series.carrier == Carrier::Electrons;
    bool ofTheKind = false;
    for (const Impurity impurity : ImpuritiesOf(request.start.dopingMode)) {
        const bool donor = impurity == Impurity::Donor1 || impurity == Impurity::Donor2;
        if (donor != electrons)
            continue;
        ofTheKind = true;
        const auto density = static_cast<FitParameter>(2 * static_cast<int>(impurity) + 1);
        const bool free = std::ranges::any_of(request.free, [density](const FreeParameter& f) {
            return f.parameter == density;
        });
        if (free || request.start[impurity].density > 0)
            return true;
    }
    const std::string carrier = electrons ? "electron" : "hole";
    const std::string kind = electrons ? "donor" : "acceptor";
    return Fail(result, FitFailure::CarrierMismatch,
                ofTheKind ? "every " + kind + " density is fixed at 0: no impurity gives the measured " + carrier
                                + " densities"
                          : "doping mode " + std::to_string(request.start.dopingMode) + " has no " + kind
                                + ": no impurity gives the measured " + carrier + " densities");
}

bool CheckParameters(const FitRequest& request, FitResult& result)
{
    const int mode = request.start.dopingMode;
    if (FitParametersOf(mode).empty())
        return Fail(result, FitFailure::NoFreeParameter,
                    "doping mode " + std::to_string(mode) + " has no parameters to fit");
    if (request.free.empty())
        return Fail(result, FitFailure::NoFreeParameter, "no free parameter");
    for (std::size_t j = 0; j < request.free.size(); ++j) {
        const FreeParameter& free = request.free[j];
        if (FitParameterName(mode, free.parameter).empty())
            return Fail(result, FitFailure::NoFreeParameter,
                        NameOf(free.parameter) + " is not a parameter of doping mode " + std::to_string(mode));
        for (std::size_t k = 0; k < j; ++k) {
            if (request.free[k].parameter == free.parameter)
                return Fail(result, FitFailure::NoFreeParameter, NameOf(free.parameter) + " is set free twice");
        }
        if (!CheckBounds(request, free, result))
            return false;
    }
    return CheckCarrier(request, result);
}

bool InsideModelTemperatures(double T)
{
    return T >= ModelTemperatures.from && T <= ModelTemperatures.to;
}

bool TakePoints(const FitRequest& request, FitInput& input, FitResult& result)
{
    std::vector<double> uncertainties;
    for (const MeasuredPoint& point : request.series.points) {
        if (request.range && !(point.temperature >= request.range->from && point.temperature <= request.range->to))
            continue;
        if (!InsideModelTemperatures(point.temperature)) {
            result.leftOut.push_back(point);
            continue;
        }
        if (!(point.density > 0) || !std::isfinite(point.density))
            return Fail(result, FitFailure::InvalidPoint,
                        "the point at " + Number(point.temperature) + " K with density " + Number(point.density)
                            + " cm^-3 is not a positive temperature and density");
        input.temperatures.push_back(point.temperature);
        input.lnMeasured.push_back(std::log(point.density));
        uncertainties.push_back(point.uncertainty / point.density);
    }
    if (input.temperatures.size() <= request.free.size())
        return Fail(result, FitFailure::TooFewPoints,
                    std::to_string(input.temperatures.size()) + " points in the temperature range for "
                        + std::to_string(request.free.size()) + " free parameters: at least "
                        + std::to_string(request.free.size() + 1) + " are needed");
    input.weighted = std::ranges::all_of(uncertainties, [](double u) { return u > 0 && std::isfinite(u); });
    for (const double u : uncertainties)
        input.weights.push_back(input.weighted ? 1 / u : 1.0);
    return true;
}

} // namespace

std::optional<FitInput> PrepareFitInput(const FitRequest& request, FitResult& result)
{
    FitInput input;
    // The points first, so that the points left out are listed whatever else is refused.
    if (!TakePoints(request, input, result) || !CheckParameters(request, result))
        return std::nullopt;
    const double largest = std::exp(*std::ranges::max_element(input.lnMeasured));
    for (const FreeParameter& free : request.free) {
        input.free.push_back(free.parameter);
        const double value = FitValue(request.start, free.parameter);
        if (IsLevel(free.parameter)) {
            input.startTheta.push_back(value);
            input.ranges.push_back(free.bounds.value_or(AllowedRange(request, free.parameter)));
            continue;
        }
        std::optional<FitBounds> range;
        if (free.bounds)
            range = FitBounds{std::log(free.bounds->lower), std::log(free.bounds->upper)};
        // A density that starts at 0 starts at 1 % of the largest measured one, or in the
        // middle of its bounds where that lies outside them.
        double start = value > 0 ? std::log(value) : std::log(0.01 * largest);
        if (value == 0 && range && !(start > range->lower && start < range->upper))
            start = 0.5 * (range->lower + range->upper);
        input.startTheta.push_back(start);
        input.ranges.push_back(range);
    }
    return input;
}

} // namespace fermisim
