#include "calc/ConductionVerdict.h"

#include "calc/ChargeBalance.h"

#include <cmath>

namespace fermisim {

ConductionType JudgeConductionType(const CrystalModel& model, const TemperaturePoint& point, double levelJoules)
{
    const long double Eg = point.bandGap;
    const long double Ef = levelJoules;
    ConductionType verdict = ConductionType::Undetermined;
    if (Ef > Eg * 0.5)
        verdict = ConductionType::NType;
    else if (Ef < Eg * 0.5)
        verdict = ConductionType::PType;

    // An absolute residual of 0.001 m^-3 is met by an undoped crystal, whose every charge is
    // vanishingly small at 10 K, but also by a bisection that ended on an exact balance of
    // the impurities alone, with a level far from mid-gap. The crystal is intrinsic only
    // where the free carriers are also alike: n and p within a factor of 10 of each other.
    const Balance balance = BalanceAt(model, point, Ef);
    const double residual = static_cast<double>(balance.P - balance.N);
    if (std::fabs(residual) <= 0.001) {
        const Carriers carriers = CarriersAt(model, point, Ef);
        if (carriers.n <= 10 * carriers.p && carriers.p <= 10 * carriers.n)
            verdict = ConductionType::Intrinsic;
    }
    return verdict;
}

} // namespace fermisim
