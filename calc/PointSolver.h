#pragma once
// The Fermi level of a sample at any temperature, solved in a few evaluations of the charge
// balance instead of the sweep's 34 halvings: Newton's method with the secant's slope,
// safeguarded by bisection, on ln(P/N), which falls with the level nearly linearly (slope
// between -2/kT and 0). The balance, densities of states, band gap and bracket are the
// sweep's own, so the solver agrees with the sweep's rows, and where the sweep stops at an
// end of its bracket (Boltzmann statistics in silicon beyond a band edge) the solver stops
// there too.

#include "calc/ChargeBalance.h"
#include "calc/CrystalModel.h"
#include "calc/TemperaturePoint.h"

#include <limits>

namespace fermisim {

// A level solved at one temperature.
struct PointSolution {
    double levelJoules = 0;      // J above the valence-band edge, as the bisection holds it
    double fermiLevel = 0;       // eV above the valence-band edge, unrounded
    double electronDensity = 0;  // cm^-3, unrounded
    double holeDensity = 0;      // cm^-3, unrounded
    // The level is an end of the bracket with the balance unmet: the balancing level lies
    // beyond it (as EndedUnbalanced says of a sweep's row).
    bool unbalanced = false;
    bool exactBalance = false;   // P == N in extended precision at the level
    int evaluations = 0;         // charge balances evaluated
};

// No earlier level to start from: the solver starts at the bracket's midpoint.
inline constexpr double NoGuess = std::numeric_limits<double>::quiet_NaN();

// The solution is closed to this many kT (the sweep's bisection to 1e-10 eV).
inline constexpr long double PointToleranceInKT = 1e-10L;

// The level of the model's sample at temperature T (K, any positive value, not rounded to
// 0.1 K). A guess (J), e.g. the level of a nearby temperature or of slightly different
// parameters, saves evaluations; it changes the result by less than the tolerance only.
PointSolution SolvePointLevel(const CrystalModel& model, double T, double guessJoules = NoGuess);

// The same at a prepared point (PrepareTemperature), which depends on the crystal and T
// only: a caller solving one temperature many times prepares it once.
PointSolution SolvePointLevel(const CrystalModel& model, const TemperaturePoint& point, double guessJoules = NoGuess);

// ln(P/N) of the charge balance at level E (J): positive below the balancing level.
long double Imbalance(const CrystalModel& model, const TemperaturePoint& point, long double E);

} // namespace fermisim
