#pragma once
// The two copies of a result: the calculation object's arrays, which the charts draw, and
// the stored table, which is saved and loaded. Rows 0..SweepPointCount-1 pass between them.

namespace fermisim {

class FermiCalculation;
class ResultStore;

// After a run: the sweep's rows and its carrier model into the stored table.
void StoreSweep(const FermiCalculation& calculation, ResultStore& store);

// After a load: the stored rows back into the calculation's arrays, with 1000/T computed
// again (the files do not hold it). A row at 0 K, which only a set saved before any run
// holds, throws ZeroDivideError.
void RestoreSweep(const ResultStore& store, FermiCalculation& calculation);

} // namespace fermisim
