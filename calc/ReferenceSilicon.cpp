#include "calc/ReferenceSilicon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fermisim {

namespace {

// Pässler's dispersion-related parameters of the indirect gap of silicon.
constexpr long double GapAt0K = 1.1701L;  // eV
constexpr long double Alpha = 3.23e-4L;   // eV/K, the slope at high temperature
constexpr long double Theta = 446.0L;     // K, the mean phonon temperature
constexpr long double Delta = 0.51L;      // the phonon dispersion coefficient

// Green's conduction-band masses, in units of the rest mass.
constexpr long double LongitudinalMass = 0.9163L;
constexpr long double TransverseMassAt0K = 0.1905L;

// Couderc, Amara and Lemiti's intrinsic density ni = A T^b exp(-Eg / 2kT), cm^-3, fitted from
// 50 K to 400 K.
constexpr long double CoudercPrefactor = 1.541e15L;  // cm^-3 K^-b
constexpr long double CoudercExponent = 1.712L;
constexpr long double CoudercLowestTemperature = 50.0L;  // K

// 2 (2 pi m0 kT / h^2)^(3/2): the effective density of a band of the rest mass, cm^-3.
long double RestMassDensity(long double T)
{
    const long double h = Codata2018Constants.planck;
    const long double a = 2 * std::numbers::pi_v<long double> * Codata2018RestMass * Codata2018Constants.boltzmann
                          * T / (h * h);  // m^-2
    return 2 * a * sqrtl(a) * 1e-6L;
}

// Green's mass of one conduction-band valley at T, in units of the rest mass.
long double ValleyMass(long double T)
{
    const long double transverse = TransverseMassAt0K * GapAt0K / ReferenceSiliconGap(T);
    return cbrtl(LongitudinalMass * transverse * transverse);
}

} // namespace

long double ReferenceSiliconGap(long double T)
{
    const long double squaredDelta = Delta * Delta;
    const long double xi = 2 * T / Theta;
    const long double boseEinstein = T > 0 ? (1 - 3 * squaredDelta) / expm1l(Theta / T) : 0;
    const long double pi = std::numbers::pi_v<long double>;
    const long double polynomial = 1 + pi * pi / (3 * (1 + squaredDelta)) * xi * xi
                                   + (3 * squaredDelta - 1) / 4 * xi * xi * xi + 8.0L / 3 * powl(xi, 4) + powl(xi, 6);
    return GapAt0K - Alpha * Theta * (boseEinstein + 1.5L * squaredDelta * (powl(polynomial, 1.0L / 6) - 1));
}

DensityOfStatesMasses ReferenceSiliconMasses(long double T)
{
    // Nc Nv = (A T^b)^2 with Nc = valleys (m_valley / m0)^(3/2) N0 and Nv = (m_dv / m0)^(3/2) N0.
    const long double fitT = std::max(T, CoudercLowestTemperature);
    const long double squaredDensity = powl(CoudercPrefactor * powl(fitT, CoudercExponent) / RestMassDensity(fitT), 2);
    const long double valleyAtFitT = ValleyMass(fitT);
    const long double hole = cbrtl(squaredDensity / (ReferenceSiliconValleyCount * valleyAtFitT * sqrtl(valleyAtFitT)));
    return {static_cast<double>(ValleyMass(T) * Codata2018RestMass),
            static_cast<double>(hole * hole * Codata2018RestMass)};
}

} // namespace fermisim
