#pragma once
// The arithmetic of one bisection step, written once for the point-by-point and the batched
// bisection: the exponents, the ionised fractions, the bracket update and the midpoint. Every
// value is long double (x87 extended) up to the stored doubles, and every expression keeps
// its operand order, so both bisections round alike at every step.

#include <cmath>

namespace fermisim {

// Exponent of a donor term, (Eg - DonorLevel - E) / kT: the donor level lies DonorLevel (J)
// below the conduction-band edge Eg (J); E is the trial Fermi level (J), kT in J.
inline long double DonorExponent(long double Eg, double donorLevel, long double E, long double kT)
{
    return (Eg - donorLevel - E) / kT;
}

// Exponent of an acceptor term, (AcceptorLevel - E) / kT: the level lies AcceptorLevel (J)
// above the valence-band edge.
inline long double AcceptorExponent(double acceptorLevel, long double E, long double kT)
{
    return (acceptorLevel - E) / kT;
}

// Exponent of the free holes, -E / kT.
inline long double HoleExponent(long double E, long double kT)
{
    return -E / kT;
}

// Exponent of the free electrons, -(Eg - E) / kT.
inline long double ElectronExponent(long double Eg, long double E, long double kT)
{
    return -(Eg - E) / kT;
}

// Ionised donors, m^-3: density (m^-3) times 1 - 1 / (e/2 + 1), degeneracy 2, with
// e = exp(DonorExponent). For e in [0, +inf] the factor lies in [0, 1]: never NaN or infinite.
inline long double IonisedDonors(double density, long double e)
{
    return density * (1 - 1 / (0.5 * e + 1));
}

// Ionised acceptors, m^-3: density / (4 e + 1), degeneracy 4, with e = exp(AcceptorExponent).
// The divisor lies in [1, +inf]: the quotient is finite.
inline long double IonisedAcceptors(double density, long double e)
{
    return density / (4 * e + 1);
}

// The bisection goes on while the bracket, formed as a double, is wider than stopWidth (J).
inline bool BracketOpen(double lower, double upper, long double stopWidth)
{
    return std::fabs(upper - lower) > stopWidth;
}

// Midpoint of the bracket (J), formed in extended precision and stored as a double.
inline double Midpoint(double lower, double upper)
{
    return static_cast<double>(lower + (static_cast<long double>(upper) - lower) * 0.5);
}

// 1e-10 eV in J, the product formed in extended precision.
inline long double StopWidth(double charge)
{
    return static_cast<long double>(charge) * 1e-10;
}

} // namespace fermisim
