#include "calc/PointBisection.h"

#include "calc/BalanceTerms.h"
#include "base/Conversions.h"

#include <cmath>

namespace fermisim {

double BracketBeyondEdge(const CrystalModel& model)
{
    // A degenerate level lies at most some 0.1 eV inside a band of these crystals even at
    // 1e21 cm^-3 (the ionised donors fall off exponentially once the level passes them).
    const CarrierModel& chosen = model.Chosen();
    if (chosen.statistics == Statistics::FermiDirac || chosen.crystal != Crystal::Si)
        return static_cast<double>(static_cast<long double>(model.Charge()) * 1.0);
    return 0.0;
}

double SolveLevel(const CrystalModel& model, const TemperaturePoint& point, const StepObserver& observeStep, int row)
{
    // Bisection on P - N over the bracket; P falls and N rises with the trial level, so
    // there is one sign change at most. The bracket is closed at 1e-10 eV (34 halvings over
    // the gap, 35 over the wide bracket). The first trial level of the gap's bracket,
    // (-0 + Eg) / 2, is Eg / 2 exactly.
    const long double stopWidth = StopWidth(model.Charge());
    const double beyondEdge = BracketBeyondEdge(model);
    double lower = -beyondEdge;
    double upper = point.bandGap + beyondEdge;
    double level = Midpoint(lower, upper);
    while (BracketOpen(lower, upper, stopWidth)) {
        const Balance balance = BalanceAt(model, point, level);
        if (observeStep)
            observeStep({row, level, balance});
        if (balance.P > balance.N) {
            lower = level;
        } else if (balance.P < balance.N) {
            upper = level;
        } else {
            lower = level;
            upper = level;
        }
        level = Midpoint(lower, upper);
    }
    return level;
}

bool EndedUnbalanced(const CrystalModel& model, const TemperaturePoint& point, double levelJoules)
{
    const long double stopWidth = StopWidth(model.Charge());
    const double beyondEdge = BracketBeyondEdge(model);
    const double lower = -beyondEdge;
    const double upper = point.bandGap + beyondEdge;
    // Only a bisection that never left an end of the bracket ends within the closing width
    // of it; the balance at the end itself tells whether the solution lies beyond.
    if (static_cast<long double>(upper) - levelJoules <= stopWidth) {
        const Balance atEnd = BalanceAt(model, point, upper);
        return atEnd.P > atEnd.N;
    }
    if (levelJoules - static_cast<long double>(lower) <= stopWidth) {
        const Balance atEnd = BalanceAt(model, point, lower);
        return atEnd.P < atEnd.N;
    }
    return false;
}

ResultRow RowAtLevel(const CrystalModel& model, const TemperaturePoint& point, double levelJoules)
{
    // m^-3 to cm^-3, J to eV; then the precision of the printed forms.
    const long double Ef = levelJoules;
    const Carriers carriers = CarriersAt(model, point, Ef);
    const double fermiLevel = static_cast<double>(Ef / model.Charge());
    const double electronDensity = static_cast<double>(carriers.n * 1e-6);
    const double holeDensity = static_cast<double>(carriers.p * 1e-6);
    return RowFromStoredValues(point.T, RoundFixed6(fermiLevel), RoundScientific8(electronDensity),
                               RoundScientific8(holeDensity));
}

ResultRow SolvePointRow(const CrystalModel& model, double T, const StepObserver& observeStep, int row)
{
    const TemperaturePoint point = PrepareTemperature(model, RoundFixed1(T));
    return RowAtLevel(model, point, SolveLevel(model, point, observeStep, row));
}

} // namespace fermisim
