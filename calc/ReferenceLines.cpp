#include "calc/ReferenceLines.h"

#include "calc/TemperaturePoint.h"

#include <cmath>

namespace fermisim {

BandReference ReferenceAt(const CrystalModel& model, double T)
{
    const long double t = T;
    const long double Eg = BandGapAt(model, t);
    const long double kT = model.Boltzmann() * t;
    const Densities densities = EffectiveDensities(model, t);
    const long double charge = model.Charge();
    const long double intrinsicLevel = Eg / 2 + kT / 2 * logl(densities.Nv / densities.Nc);
    // m^-3 to cm^-3.
    const long double intrinsicDensity = sqrtl(densities.Nc * densities.Nv) * expl(-Eg / (2 * kT)) * 1e-6L;
    return {static_cast<double>(Eg / charge), static_cast<double>(intrinsicLevel / charge),
            static_cast<double>(intrinsicDensity)};
}

std::vector<ImpurityLevel> ImpuritiesOfMode(const SampleParameters& sample)
{
    std::vector<ImpurityLevel> levels;
    for (const Impurity impurity : ImpuritiesOf(sample.dopingMode)) {
        const bool donor = impurity == Impurity::Donor1 || impurity == Impurity::Donor2;
        const int number = impurity == Impurity::Donor2 || impurity == Impurity::Acceptor2 ? 2 : 1;
        const ImpurityParameters& parameters = sample[impurity];
        levels.push_back({donor ? ImpurityKind::Donor : ImpurityKind::Acceptor, number, parameters.level,
                          MilliElectronVoltsOfLevel(parameters.level), PerCubicCentimetreOfDensity(parameters.density)});
    }
    return levels;
}

double ImpurityLevelAt(const CrystalModel& model, const ImpurityLevel& impurity, double T)
{
    // The ionisation energy as the calculation of the crystal holds it.
    const double ionisation = model.LevelInCrystal(impurity.ionisation);
    const long double charge = model.Charge();
    if (impurity.kind == ImpurityKind::Acceptor)
        return static_cast<double>(ionisation / charge);
    return static_cast<double>((static_cast<long double>(BandGapAt(model, T)) - ionisation) / charge);
}

} // namespace fermisim
