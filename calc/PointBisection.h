#pragma once
// One temperature point solved by bisection of the charge balance: the Fermi level in J,
// whether the bisection stopped at an end of its bracket with the balance unmet, and the
// point's row. Every function takes the model and returns values; none keeps anything.

#include "calc/ChargeBalance.h"
#include "calc/CrystalModel.h"
#include "calc/SweepResult.h"
#include "calc/TemperaturePoint.h"

#include <functional>

namespace fermisim {

// One evaluation of the charge balance inside a bisection: the row being solved, the trial
// Fermi level (J) and both sides of the balance (m^-3).
struct BisectionStep {
    int row;
    double level;
    Balance balance;
};

// Receives every bisection step; tests compare the steps of two ways of solving a sweep.
// An empty observer costs nothing.
using StepObserver = std::function<void(const BisectionStep&)>;

// How far the bisection's bracket reaches beyond each band edge, J. Fermi-Dirac
// statistics, and Boltzmann statistics in every crystal but the program's own silicon
// (Ge, GaAs and the reference silicon), search 1 eV beyond them, so that a level inside a
// band (heavy doping) is found. Boltzmann statistics in silicon keep the gap [0, Eg], the
// program's own rows; where their level would lie beyond a band edge, the bisection stops
// at the edge without a balance (see EndedUnbalanced).
double BracketBeyondEdge(const CrystalModel& model);

// The bisection of the charge balance at a prepared point: the Fermi level in J above the
// valence-band edge. The observer sees each step as one of row `row`.
double SolveLevel(const CrystalModel& model, const TemperaturePoint& point, const StepObserver& observeStep = {},
                  int row = 0);

// Whether the bisection at a prepared point that ended at levelJoules (J) stopped at an
// end of its bracket with the balance unmet: the balancing level lies beyond the end,
// and n (or p) of the row is that of the band edge, not of a neutral crystal. Costs a
// balance only for a level at an end of the bracket.
bool EndedUnbalanced(const CrystalModel& model, const TemperaturePoint& point, double levelJoules);

// The row of a point whose bisection ended at levelJoules (J): the Fermi level in eV and n
// and p in cm^-3, each at its printed precision (1 µeV, nine significant digits).
ResultRow RowAtLevel(const CrystalModel& model, const TemperaturePoint& point, double levelJoules);

// Solves one temperature point (K, rounded to 0.1 K first) and returns its row. The
// observer sees each step as one of row `row`.
ResultRow SolvePointRow(const CrystalModel& model, double T, const StepObserver& observeStep = {}, int row = 0);

} // namespace fermisim
