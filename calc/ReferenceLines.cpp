#include "calc/ReferenceLines.h"

#include "calc/FermiCalculation.h"

#include <cmath>

namespace fermisim {

double BandGapAt(const FermiCalculation& fermi, double T)
{
    // The same expression and evaluation order as a point of the sweep, in extended
    // precision: Eg(T) = Eg(0) - alpha T^2 / (T + beta).
    const long double t = T;
    return static_cast<double>(fermi.gapAt0K - fermi.varshniAlpha * t * t / (t + fermi.varshniBeta));
}

BandReference ReferenceAt(const FermiCalculation& fermi, double T)
{
    const long double t = T;
    const long double Eg = BandGapAt(fermi, T);
    const long double kT = fermi.boltzmann * t;
    const Densities densities = fermi.EffectiveDensities(t);
    const long double charge = fermi.charge;
    const long double intrinsicLevel = Eg / 2 + kT / 2 * logl(densities.Nv / densities.Nc);
    // m^-3 to cm^-3.
    const long double intrinsicDensity = sqrtl(densities.Nc * densities.Nv) * expl(-Eg / (2 * kT)) * 1e-6L;
    return {static_cast<double>(Eg / charge), static_cast<double>(intrinsicLevel / charge),
            static_cast<double>(intrinsicDensity)};
}

namespace {

// Level in J and density in m^-3 as the calculation holds them.
ImpurityLevel Impurity(const FermiCalculation& fermi, ImpurityKind kind, int number, double level, double density)
{
    const long double charge = fermi.charge;
    return {kind, number, level, static_cast<double>(level / charge * 1000), static_cast<double>(density * 1e-6L)};
}

} // namespace

std::vector<ImpurityLevel> ImpuritiesOfMode(const FermiCalculation& fermi)
{
    const ImpurityLevel donor1 = Impurity(fermi, ImpurityKind::Donor, 1, fermi.donorLevel1, fermi.donorDensity1);
    const ImpurityLevel acceptor1 =
        Impurity(fermi, ImpurityKind::Acceptor, 1, fermi.acceptorLevel1, fermi.acceptorDensity1);
    switch (fermi.dopingMode) {
    case 0:
        return {donor1};
    case 1:
        return {donor1, acceptor1};
    case 2:
        return {donor1, Impurity(fermi, ImpurityKind::Donor, 2, fermi.donorLevel2, fermi.donorDensity2), acceptor1,
                Impurity(fermi, ImpurityKind::Acceptor, 2, fermi.acceptorLevel2, fermi.acceptorDensity2)};
    default:
        return {};
    }
}

double ImpurityLevelAt(const FermiCalculation& fermi, const ImpurityLevel& impurity, double T)
{
    const long double charge = fermi.charge;
    if (impurity.kind == ImpurityKind::Acceptor)
        return static_cast<double>(impurity.ionisation / charge);
    return static_cast<double>((static_cast<long double>(BandGapAt(fermi, T)) - impurity.ionisation) / charge);
}

} // namespace fermisim
