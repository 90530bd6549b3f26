#include "calc/ChargeBalance.h"

#include "calc/BalanceTerms.h"
#include "calc/FermiDiracIntegral.h"

#include <cmath>

// Every intermediate is long double (x87 extended, 64-bit significand): at 10 K the
// exponents reach about ±1400, far outside the double range, and the bisection compares P
// with N at that range and resolution.

namespace fermisim {

namespace {

// The occupation of a band at the reduced energy x = (level - band edge) / kT, sign taken
// towards the band: exp(x) for Boltzmann statistics, F1/2(x) for Fermi-Dirac.
long double Occupancy(Statistics statistics, long double x)
{
    return statistics == Statistics::FermiDirac ? FermiDiracHalf(x) : expl(x);
}

} // namespace

Balance BalanceAt(const CrystalModel& model, const TemperaturePoint& point, long double E)
{
    // Donor levels lie at Eg - DonorLevel (degeneracy 2), acceptor levels at AcceptorLevel
    // (degeneracy 4). An exponential beyond the extended range is infinite: the donor is
    // then fully ionised and the acceptor not at all, without a NaN.
    const SampleParameters& sample = model.Sample();
    const Statistics statistics = model.Chosen().statistics;
    const long double Eg = point.bandGap;
    const long double kT = point.kT;
    long double exponents[6] = {
        DonorExponent(Eg, sample.donor1.level, E, kT),
        DonorExponent(Eg, sample.donor2.level, E, kT),
        HoleExponent(E, kT),
        AcceptorExponent(sample.acceptor1.level, E, kT),
        AcceptorExponent(sample.acceptor2.level, E, kT),
        ElectronExponent(Eg, E, kT),
    };
    // Kept in memory, the arguments reach expl through integer copies. Stored from x87
    // registers right before each call they could not be forwarded to expl's own load,
    // which would then wait for the previous exponential, and the six would not overlap.
    asm volatile("" : "+m"(exponents));
    const long double donor1 = expl(exponents[0]);
    const long double donor2 = expl(exponents[1]);
    const long double holes = Occupancy(statistics, exponents[2]);
    const long double acceptor1 = expl(exponents[3]);
    const long double acceptor2 = expl(exponents[4]);
    const long double electrons = Occupancy(statistics, exponents[5]);
    const long double D1 = IonisedDonors(sample.donor1.density, donor1);
    const long double D2 = IonisedDonors(sample.donor2.density, donor2);
    const long double p = point.densities.Nv * holes;
    const long double A1 = IonisedAcceptors(sample.acceptor1.density, acceptor1);
    const long double A2 = IonisedAcceptors(sample.acceptor2.density, acceptor2);
    const long double n = point.densities.Nc * electrons;
    return {D1 + D2 + p, A1 + A2 + n};
}

Carriers CarriersAt(const CrystalModel& model, const TemperaturePoint& point, long double E)
{
    const Statistics statistics = model.Chosen().statistics;
    const long double Eg = point.bandGap;
    return {point.densities.Nc * Occupancy(statistics, ElectronExponent(Eg, E, point.kT)),
            point.densities.Nv * Occupancy(statistics, HoleExponent(E, point.kT))};
}

} // namespace fermisim
