#pragma once
// The model a fit adjusts: the logarithm of the measured carrier's density at each measured
// temperature as a function of the free parameters, and its derivatives. Each point's level
// comes from SolvePointLevel, started from the point's level of the last evaluation; the
// derivatives follow from the implicit function theorem at the solved level E, so they cost
// balances at fixed levels, not new solutions:
//   d ln rho / d theta = (d ln rho / dE) * (-(dG/d theta) / (dG/dE)),  G = ln(P/N),
// each partial derivative a forward difference of the sweep's own balance and carrier
// densities.

#include "calc/CarrierModel.h"
#include "calc/FitParameter.h"
#include "calc/MeasuredPoint.h"
#include "calc/PointSolver.h"

#include <functional>
#include <span>
#include <vector>

namespace fermisim {

class FitModel {
public:
    // The sample's fixed parameters come from `base` (J, m^-3); temperatures in K, each > 0.
    // `keepGoing`, when given, is asked every few hundred points solved; once it says false,
    // LnDensities and Sensitivities return false and Stopped() holds.
    FitModel(const SampleParameters& base, const CarrierModel& model, Carrier carrier,
             std::span<const double> temperatures, std::span<const FitParameter> free,
             std::function<bool()> keepGoing = {});

    bool Stopped() const { return stopped_; }

    // The sample at theta: per free parameter in order, a level in meV or ln(density / cm^-3).
    // Throws OverflowError where a density passes the double range.
    SampleParameters SampleAt(std::span<const double> theta) const;

    // ln(density / cm^-3) of the carrier at every point; false where theta gives no sample.
    bool LnDensities(std::span<const double> theta, std::span<double> lnDensity);

    // d ln(density) / d theta_j at every point i, row-major (i * free parameters + j). A
    // point whose level stopped at a band edge, or lies in an exact balance, has none (0).
    bool Sensitivities(std::span<const double> theta, std::span<double> jacobian);

private:
    // Solves every point at theta unless the last solution was at the same theta.
    bool SolveAt(std::span<const double> theta);
    long double LnDensityAt(std::size_t point, long double level) const;
    // Asks keepGoing at every PointsBetweenChecks-th point i.
    bool Stop(std::size_t i);

    SampleParameters base_;
    Carrier carrier_;
    std::vector<FitParameter> free_;
    // The model with the sample of the last solution (at first the base sample).
    CrystalModel model_;
    std::vector<TemperaturePoint> points_;
    // The last solution: its theta, and per point the level (J), whether it can be differentiated.
    std::vector<double> solvedTheta_;
    std::vector<double> levels_;
    std::vector<char> smooth_;
    std::function<bool()> keepGoing_;
    bool stopped_ = false;
};

} // namespace fermisim
