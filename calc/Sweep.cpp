#include "calc/FermiCalculation.h"

namespace fermisim {

void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress)
{
    // The temperature is accumulated, never computed as 10 + 0.1 i: only the first value is
    // exactly 10 K, and the last one, slightly above 1000 K, still passes the 1000.1 bound.
    double T = 10.0;
    while (T <= 1000.1) {
        fermi.CalculatePoint(form, T);
        if (progress)
            progress(T);
        T += 0.1;
    }
}

} // namespace fermisim
