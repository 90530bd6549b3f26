#include "calc/TemperaturePoint.h"

#include <cmath>

// Every intermediate is long double (x87 extended, 64-bit significand) and every stored
// field a double; decimal literals are doubles promoted for the operation, and products run
// left to right as written.

namespace fermisim {

double BandGapAt(const CrystalModel& model, long double T)
{
    if (model.BandGapLaw())
        return static_cast<double>(model.BandGapLaw()(T) * static_cast<long double>(model.Charge()));
    // Varshni law: Eg(T) = Eg(0) - alpha T^2 / (T + beta), J.
    return static_cast<double>(model.GapAt0K() - model.VarshniAlpha() * T * T / (T + model.VarshniBeta()));
}

Densities EffectiveDensities(const CrystalModel& model, long double T)
{
    DensityOfStatesMasses masses{model.ElectronMass(), model.HoleMass()};
    if (model.MassesLaw())
        masses = model.MassesLaw()(T);
    const double planck = model.Planck();
    const double pi = model.Pi();
    const double boltzmann = model.Boltzmann();
    const long double planckSquared = static_cast<long double>(planck) * planck;
    const double Ac = static_cast<double>(static_cast<long double>(2) * pi * masses.electron * boltzmann * T / planckSquared);
    const double Av = static_cast<double>(static_cast<long double>(2) * pi * masses.hole * boltzmann * T / planckSquared);
    return {2 * sqrtl(Ac) * Ac * model.ValleyCount(), 2 * sqrtl(Av) * Av};
}

TemperaturePoint PrepareTemperature(const CrystalModel& model, double T)
{
    const long double t = T;
    return {T, BandGapAt(model, t), model.Boltzmann() * t, EffectiveDensities(model, t)};
}

} // namespace fermisim
