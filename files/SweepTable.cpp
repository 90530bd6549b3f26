#include "files/SweepTable.h"

#include "calc/FermiCalculation.h"
#include "files/ResultStore.h"
#include "base/Errors.h"

#include <cstddef>

namespace fermisim {

void StoreSweep(const FermiCalculation& calculation, ResultStore& store)
{
    store.model = calculation.model;
    for (std::size_t row = 0; row < SweepPointCount; ++row) {
        store.temperatures[row] = calculation.temperatures[row];
        store.fermiLevels[row] = calculation.fermiLevels[row];
        store.electronDensities[row] = calculation.electronDensities[row];
        store.holeDensities[row] = calculation.holeDensities[row];
    }
}

void RestoreSweep(const ResultStore& store, FermiCalculation& calculation)
{
    for (std::size_t row = 0; row < SweepPointCount; ++row) {
        calculation.temperatures[row] = store.temperatures[row];
        calculation.fermiLevels[row] = store.fermiLevels[row];
        calculation.electronDensities[row] = store.electronDensities[row];
        calculation.holeDensities[row] = store.holeDensities[row];
        if (calculation.temperatures[row] == 0)
            throw ZeroDivideError();
        // Double division, as the calculation forms it: a load gives the run's own value.
        calculation.inverseTemperatures[row] = 1000 / calculation.temperatures[row];
    }
}

} // namespace fermisim
