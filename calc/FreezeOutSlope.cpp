#include "calc/FreezeOutSlope.h"

#include "calc/CrystalModel.h"

#include <gsl/gsl_fit.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fermisim {

namespace {

// The activation energy (meV) of a line fitted to y against x, E = -factor * slope.
ActivationEnergy FromLine(const std::vector<double>& x, const std::vector<double>& y, double factor)
{
    double intercept = 0, slope = 0, cov00 = 0, cov01 = 0, cov11 = 0, sumsq = 0;
    gsl_fit_linear(x.data(), 1, y.data(), 1, x.size(), &intercept, &slope, &cov00, &cov01, &cov11, &sumsq);
    return {-factor * slope, factor * std::sqrt(cov11)};
}

} // namespace

std::optional<FreezeOutSlope> FitFreezeOutSlope(const MeasuredSeries& series, double fromK, double toK)
{
    std::vector<double> inverseT, quarter, half;
    for (const MeasuredPoint& point : series.points) {
        const double T = point.temperature;
        if (!(T >= fromK && T <= toK) || !(T > 0) || !(point.density > 0) || !std::isfinite(point.density))
            continue;
        inverseT.push_back(1 / T);
        quarter.push_back(std::log(point.density) - 0.75 * std::log(T));
        half.push_back(std::log(point.density) - 1.5 * std::log(T));
    }
    if (inverseT.size() < 3 || std::ranges::all_of(inverseT, [&](double x) { return x == inverseT.front(); }))
        return std::nullopt;
    const CrystalModel silicon;
    const double k = silicon.Boltzmann() / silicon.Charge() * 1000; // meV/K
    return FreezeOutSlope{FromLine(inverseT, quarter, 2 * k), FromLine(inverseT, half, k),
                          static_cast<int>(inverseT.size())};
}

} // namespace fermisim
