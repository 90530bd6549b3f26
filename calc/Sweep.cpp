/*
 * Runs the temperature sweep. The first point is solved alone so that it can also judge the
 * conduction type. The remaining points are then solved one by one under Fermi-Dirac statistics,
 * or passed to SweepInLanes otherwise. Rows that end unbalanced are gathered into spans as they
 * arrive, and degenerate rows are judged once every row is present.
 */
#include "calc/Sweep.h"

#include "calc/BatchedSweep.h"
#include "calc/ConductionVerdict.h"
#include "calc/Validity.h"
#include "base/Conversions.h"

#include <array>

namespace fermisim {

namespace {

// Points solved side by side, measured with bench_sweep's BM_SweepLanes on this machine.
constexpr int SweepLanes = 8;

// Adding the step repeatedly, rather than computing SweepStart + i * SweepStep, reproduces the
// same running sum the sweep loop holds, including its accumulated rounding.
constexpr std::array<double, SweepPointCount> PassedTemperatures()
{
    std::array<double, SweepPointCount> temperatures{};
    double T = SweepStart;
    for (double& passed : temperatures) {
        passed = T;
        T += SweepStep;
    }
    return temperatures;
}

} // namespace

// The lanes hold the Boltzmann balance only; Fermi-Dirac statistics, a choice for
// comparison, solve one point after the other.
SweepResult Sweep(const SampleParameters& parameters, const CarrierModel& model, const SweepProgress& progress,
                  const StepObserver& observeStep)
{
    const CrystalModel crystal(model, parameters);
    SweepResult result{parameters, model, ConductionType::Undetermined, {}};
    result.rows.reserve(SweepPointCount);

    // The first point also judges the conduction type, at the level of its bisection.
    const TemperaturePoint first = PrepareTemperature(crystal, RoundFixed1(SweepStart));
    // Passing row index 0 lets the observer tie each bisection step to its row.
    const double level = SolveLevel(crystal, first, observeStep, 0);
    result.conductionType = JudgeConductionType(crystal, first, level);
    if (EndedUnbalanced(crystal, first, level))
        AddRowToSpans(result.unbalanced, 0);
    result.rows.push_back(RowAtLevel(crystal, first, level));
    if (progress)
        progress(1, SweepPointCount);

    // The second point comes from a single addition, 10.0 + 0.1, so both branches continue from
    // the same running sum.
    const double second = SweepStart + SweepStep;
    if (model.statistics == Statistics::FermiDirac) {
        for (double T = second; T <= SweepEnd; T += SweepStep) {
            // The row count is read before the push, so it equals the index the new row will take.
            // Progress then reports row + 1 points done.
            const int row = static_cast<int>(result.rows.size());
            const TemperaturePoint point = PrepareTemperature(crystal, RoundFixed1(T));
            const double solved = SolveLevel(crystal, point, observeStep, row);
            if (EndedUnbalanced(crystal, point, solved))
                AddRowToSpans(result.unbalanced, row);
            result.rows.push_back(RowAtLevel(crystal, point, solved));
            if (progress)
                progress(row + 1, SweepPointCount);
        }
    } else {
        SweepInLanes<SweepLanes>(crystal, second, result, progress, observeStep);
    }
    result.degenerate = DegenerateRows(result.rows, model);
    return result;
}

ResultRow SolvePoint(const SampleParameters& parameters, const CarrierModel& model, double T)
{
    // A CrystalModel is built on each call, so repeated single points do not share any prepared
    // state.
    return SolvePointRow(CrystalModel(model, parameters), T);
}

double PassedTemperature(int index)
{
    static constexpr std::array<double, SweepPointCount> temperatures = PassedTemperatures();
    // at() throws std::out_of_range for an index outside 0 .. SweepPointCount - 1.
    return temperatures.at(static_cast<std::size_t>(index));
}

} // namespace fermisim
