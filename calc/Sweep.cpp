#include "calc/BatchedSweep.h"

namespace fermisim {

namespace {

// Points solved side by side, measured with bench_sweep's BM_SweepLanes on this machine.
constexpr int SweepLanes = 8;

} // namespace

void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress)
{
    SweepInLanes<SweepLanes>(fermi, form, progress, {});
}

void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress,
           const StepObserver& observeStep)
{
    SweepInLanes<SweepLanes>(fermi, form, progress, observeStep);
}

} // namespace fermisim
