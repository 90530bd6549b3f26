#include "calc/FitModel.h"

#include "base/Errors.h"

#include <algorithm>
#include <cmath>

namespace fermisim {

namespace {

// Forward-difference steps: a level by 1e-7 meV, ln(density) by 1e-7, the Fermi level by
// 1e-7 kT. Each changes G by some 1e-7, far above its rounding (about 1e-18).
constexpr long double ParameterStep = 1e-7L;
constexpr long double LevelStepInKT = 1e-7L;

// Points solved between two questions to keep going: some milliseconds.
constexpr std::size_t PointsBetweenChecks = 256;

// ln(1e-6): from m^-3 to cm^-3.
const long double LnPerCubicCentimetre = logl(1e-6L);

} // namespace

FitModel::FitModel(const SampleParameters& base, const CarrierModel& model, Carrier carrier,
                   std::span<const double> temperatures, std::span<const FitParameter> free,
                   std::function<bool()> keepGoing)
    : base_(base)
    , carrier_(carrier)
    , free_(free.begin(), free.end())
    , model_(model, base)
    , levels_(temperatures.size(), NoGuess)
    , smooth_(temperatures.size(), 0)
    , keepGoing_(std::move(keepGoing))
{
    points_.reserve(temperatures.size());
    for (const double T : temperatures)
        points_.push_back(PrepareTemperature(model_, T));
}

SampleParameters FitModel::SampleAt(std::span<const double> theta) const
{
    SampleParameters sample = base_;
    for (std::size_t j = 0; j < free_.size(); ++j)
        SetFitValue(sample, free_[j], IsLevel(free_[j]) ? theta[j] : expl(theta[j]));
    return sample;
}

long double FitModel::LnDensityAt(std::size_t point, long double level) const
{
    const Carriers carriers = CarriersAt(model_, points_[point], level);
    return logl(carrier_ == Carrier::Electrons ? carriers.n : carriers.p) + LnPerCubicCentimetre;
}

bool FitModel::Stop(std::size_t i)
{
    if (!stopped_ && keepGoing_ && i % PointsBetweenChecks == 0)
        stopped_ = !keepGoing_();
    return stopped_;
}

bool FitModel::SolveAt(std::span<const double> theta)
{
    if (std::ranges::equal(theta, solvedTheta_))
        return true;
    solvedTheta_.clear();
    try {
        model_ = model_.WithSample(SampleAt(theta));
    } catch (const OverflowError&) {
        return false;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (Stop(i))
            return false;
        const PointSolution solution = SolvePointLevel(model_, points_[i], levels_[i]);
        levels_[i] = solution.levelJoules;
        smooth_[i] = !solution.unbalanced && !solution.exactBalance;
    }
    solvedTheta_.assign(theta.begin(), theta.end());
    return true;
}

bool FitModel::LnDensities(std::span<const double> theta, std::span<double> lnDensity)
{
    if (!SolveAt(theta))
        return false;
    for (std::size_t i = 0; i < points_.size(); ++i)
        lnDensity[i] = static_cast<double>(LnDensityAt(i, levels_[i]));
    return std::ranges::all_of(lnDensity, [](double value) { return std::isfinite(value); });
}

bool FitModel::Sensitivities(std::span<const double> theta, std::span<double> jacobian)
{
    if (!SolveAt(theta))
        return false;
    const std::size_t p = free_.size();
    // The models with one parameter stepped, each formed once for every point.
    std::vector<CrystalModel> stepped;
    std::vector<long double> steps;
    try {
        for (std::size_t j = 0; j < p; ++j) {
            std::vector<double> moved(theta.begin(), theta.end());
            const long double step = ParameterStep * (IsLevel(free_[j]) ? std::max(1.0, std::fabs(theta[j])) : 1.0);
            moved[j] = static_cast<double>(theta[j] + step);
            steps.push_back(moved[j] - static_cast<long double>(theta[j]));
            stepped.push_back(model_.WithSample(SampleAt(moved)));
        }
    } catch (const OverflowError&) {
        return false;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (Stop(i))
            return false;
        std::fill_n(jacobian.begin() + static_cast<std::ptrdiff_t>(i * p), p, 0.0);
        if (!smooth_[i])
            continue;
        const TemperaturePoint& point = points_[i];
        const long double E = levels_[i];
        const long double dE = LevelStepInKT * point.kT;
        const long double G = Imbalance(model_, point, E);
        const long double dGdE = (Imbalance(model_, point, E + dE) - G) / dE;
        const long double dRhodE = (LnDensityAt(i, E + dE) - LnDensityAt(i, E)) / dE;
        if (!(dGdE < 0))
            continue; // a flat balance: the level is not a function of the parameters here
        for (std::size_t j = 0; j < p; ++j) {
            const long double dGdTheta = (Imbalance(stepped[j], point, E) - G) / steps[j];
            jacobian[i * p + j] = static_cast<double>(-dRhodE * dGdTheta / dGdE);
        }
    }
    return true;
}

} // namespace fermisim
