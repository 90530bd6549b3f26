#include "calc/BatchedSweep.h"

namespace fermisim {

namespace {

// Points solved side by side, measured with bench_sweep's BM_SweepLanes on this machine.
constexpr int SweepLanes = 8;

} // namespace

void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress)
{
    Sweep(fermi, form, progress, {});
}

// The lanes hold the Boltzmann balance only; Fermi-Dirac statistics, a choice for
// comparison, solve one point after the other.
void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress,
           const StepObserver& observeStep)
{
    if (fermi.model.statistics == Statistics::FermiDirac) {
        for (double T = SweepStart; T <= SweepEnd; T += SweepStep) {
            fermi.CalculatePoint(form, T, observeStep);
            if (progress)
                progress(T);
        }
        return;
    }
    SweepInLanes<SweepLanes>(fermi, form, progress, observeStep);
}

} // namespace fermisim
