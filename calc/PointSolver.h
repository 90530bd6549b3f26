#pragma once
// The Fermi level of a sample at any temperature, solved in a few evaluations of the charge
// balance instead of the sweep's 34 halvings: Newton's method with the secant's slope,
// safeguarded by bisection, on ln(P/N), which falls with the level nearly linearly (slope
// between -2/kT and 0). The balance, densities of states, band gap and bracket are
// FermiCalculation's own, so the solver agrees with the sweep's rows, and where the sweep
// stops at an end of its bracket (Boltzmann statistics in silicon beyond a band edge) the
// solver stops there too.

#include "calc/CarrierModel.h"
#include "calc/FermiCalculation.h"
#include "calc/SampleParameters.h"

#include <limits>

namespace fermisim {

// A level solved at one temperature.
struct PointSolution {
    double levelJoules = 0;      // J above the valence-band edge, as the bisection holds it
    double fermiLevel = 0;       // eV above the valence-band edge, unrounded
    double electronDensity = 0;  // cm^-3, unrounded
    double holeDensity = 0;      // cm^-3, unrounded
    // The level is an end of the bracket with the balance unmet: the balancing level lies
    // beyond it (as FermiCalculation::EndedUnbalanced says of a sweep's row).
    bool unbalanced = false;
    bool exactBalance = false;   // P == N in extended precision at the level
    int evaluations = 0;         // charge balances evaluated
};

// No earlier level to start from: the solver starts at the bracket's midpoint.
inline constexpr double NoGuess = std::numeric_limits<double>::quiet_NaN();

class PointSolver {
public:
    PointSolver(const SampleParameters& sample, const CarrierModel& model);

    // Takes another sample (levels J, densities m^-3) for the following solutions.
    void SetSample(const SampleParameters& sample);

    // The level at temperature T (K, any positive value, not rounded to 0.1 K). A guess (J),
    // e.g. the level of a nearby temperature or of slightly different parameters, saves
    // evaluations; it changes the result by less than the tolerance only.
    PointSolution Solve(double T, double guessJoules = NoGuess);

    // The same at a prepared point (FermiCalculation::PrepareTemperature), which depends on
    // the model and T only: a caller solving one temperature many times prepares it once.
    PointSolution Solve(const TemperaturePoint& point, double guessJoules = NoGuess);

    TemperaturePoint Prepare(double T) const { return fermi_.PrepareTemperature(T); }

    // ln(P/N) of the charge balance at level E (J): positive below the balancing level.
    long double Imbalance(const TemperaturePoint& point, long double E);

    // Free electrons and holes at level E (J), m^-3.
    Carriers CarriersAt(const TemperaturePoint& point, long double E) const { return fermi_.CarriersAt(point, E); }

    // The solution is closed to this many kT (the sweep's bisection to 1e-10 eV).
    static constexpr long double ToleranceInKT = 1e-10L;

private:
    // The safeguarded Newton iteration from the guess (or the bracket's midpoint), without
    // the look at an exact balance.
    PointSolution SolveBracketed(const TemperaturePoint& point, double guessJoules);
    PointSolution Finish(const TemperaturePoint& point, double level, bool exactBalance, bool unbalanced,
                         int evaluations) const;
    FermiCalculation fermi_;
};

} // namespace fermisim
