#pragma once
// The complete Fermi-Dirac integral of order 1/2 in its normalised form (evaluated by the
// GNU Scientific Library, whose Chebyshev fits give it to double precision),
//   F(x) = 2/sqrt(pi) * integral over t from 0 to infinity of sqrt(t) / (1 + exp(t - x)) dt,
// so that the electron density of a parabolic band is Nc * F((Ef - Ec) / kT). For x far
// below 0 it tends to exp(x), the Boltzmann limit.

namespace fermisim {

long double FermiDiracHalf(long double x);

} // namespace fermisim
