#include "calc/PointSolver.h"

#include "calc/BalanceTerms.h"
#include "calc/PointBisection.h"

#include <algorithm>
#include <cmath>

namespace fermisim {

namespace {

// The solution at a level (J): eV and cm^-3, unrounded.
PointSolution Finish(const CrystalModel& model, const TemperaturePoint& point, double level, bool exactBalance,
                     bool unbalanced, int evaluations)
{
    const Carriers carriers = CarriersAt(model, point, level);
    PointSolution solution;
    solution.levelJoules = level;
    solution.fermiLevel = static_cast<double>(level / static_cast<long double>(model.Charge()));
    solution.electronDensity = static_cast<double>(carriers.n * 1e-6);
    solution.holeDensity = static_cast<double>(carriers.p * 1e-6);
    solution.unbalanced = unbalanced;
    solution.exactBalance = exactBalance;
    solution.evaluations = evaluations;
    return solution;
}

// The safeguarded Newton iteration from the guess (or the bracket's midpoint), without the
// look at an exact balance.
PointSolution SolveBracketed(const CrystalModel& model, const TemperaturePoint& point, double guessJoules)
{
    // Newton's method with the secant's slope, safeguarded by bisection (Numerical Recipes'
    // rtsafe): ln(P/N) falls with the level with a slope between -2/kT and 0, nearly
    // constant over a few kT, so from a nearby guess three or four balances close it. The
    // bracket is the sweep's: the gap, widened beyond each band edge where the model asks.
    // Its ends are assumed to enclose the level until a step would pass one; the end is then
    // evaluated, and where the level lies beyond it the solution stops there, as the sweep does.
    const double beyondEdge = BracketBeyondEdge(model);
    const long double lowest = -beyondEdge;
    const long double highest = point.bandGap + beyondEdge;
    const long double tolerance = PointToleranceInKT * point.kT;
    long double low = lowest, high = highest;  // imbalance > 0 at low, < 0 at high
    bool lowKnown = false, highKnown = false;
    int evaluations = 0;

    long double x = std::isfinite(guessJoules) ? std::clamp<long double>(guessJoules, lowest, highest)
                                                : Midpoint(static_cast<double>(lowest), static_cast<double>(highest));
    long double g = 0, slope = -1 / point.kT;
    long double step = highest - lowest, stepBefore = step;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const long double gNew = Imbalance(model, point, x);
        ++evaluations;
        if (iteration > 0)
            slope = (gNew - g) / step;
        g = gNew;
        if (g == 0)
            return Finish(model, point, static_cast<double>(x), true, false, evaluations);
        if (g > 0) {
            if (x == highest)
                return Finish(model, point, static_cast<double>(x), false, true, evaluations);
            low = x;
            lowKnown = true;
        } else {
            if (x == lowest)
                return Finish(model, point, static_cast<double>(x), false, true, evaluations);
            high = x;
            highKnown = true;
        }
        if (lowKnown && highKnown && high - low <= 2 * tolerance)
            return Finish(model, point, static_cast<double>(x), false, false, evaluations);
        long double next = x - g / slope;
        const bool newtonUsable = std::isfinite(next) && slope < 0 && 2 * std::fabs(g) <= std::fabs(stepBefore * slope);
        if (newtonUsable && next >= highest && !highKnown) {
            next = highest; // look at the end before the level is taken there
        } else if (newtonUsable && next <= lowest && !lowKnown) {
            next = lowest;
        } else if (!newtonUsable || next <= low || next >= high) {
            next = low + (high - low) * 0.5L;
        }
        // A step within the tolerance goes the whole tolerance, so that the balance changes
        // sign across it: a small step alone may come of a flat stretch far from the level.
        if (std::fabs(next - x) < tolerance)
            next = std::clamp(g > 0 ? x + tolerance : x - tolerance, low, high);
        stepBefore = step;
        step = next - x;
        x = next;
    }
    return Finish(model, point, static_cast<double>(x), false, false, evaluations);
}

} // namespace

long double Imbalance(const CrystalModel& model, const TemperaturePoint& point, long double E)
{
    const Balance balance = BalanceAt(model, point, E);
    if (balance.P == balance.N)
        return 0; // also both zero: no charge resolved at all, any level balances
    // The logarithm of the ratio keeps the resolution of P - N near the balance, where
    // ln P - ln N would lose it to the rounding of two logarithms of about 50.
    const long double ratio = balance.P / balance.N;
    if (std::isfinite(ratio) && ratio > 0)
        return logl(ratio);
    return logl(balance.P) - logl(balance.N);
}

PointSolution SolvePointLevel(const CrystalModel& model, double T, double guessJoules)
{
    return SolvePointLevel(model, PrepareTemperature(model, T), guessJoules);
}

PointSolution SolvePointLevel(const CrystalModel& model, const TemperaturePoint& point, double guessJoules)
{
    PointSolution solution = SolveBracketed(model, point, guessJoules);
    if (!solution.exactBalance)
        return solution;
    // An exact balance, P == N in extended precision, may hold over a range of levels where
    // the free carriers are too few to tip it (an exactly compensated crystal at 10 K): the
    // sweep's bisection then takes the first of its midpoints inside the range, and so does
    // this solver, by running that bisection.
    int steps = 0;
    const double level = SolveLevel(model, point, [&steps](const BisectionStep&) { ++steps; });
    return Finish(model, point, level, true, false, solution.evaluations + steps);
}

} // namespace fermisim
