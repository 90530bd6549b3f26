#pragma once
// Silicon as published today, for comparison with measured data: the temperature laws of the
// band gap and of the density-of-states masses of the crystal Si（参照値）.

#include "calc/CrystalConstants.h"

namespace fermisim {

// CODATA 2018 electron rest mass, kg.
inline constexpr double Codata2018RestMass = 9.1093837015e-31;

// Equivalent conduction-band minima (the six Delta valleys).
inline constexpr double ReferenceSiliconValleyCount = 6.0;

// Band gap at T (K), eV: R. Pässler, Phys. Rev. B 66, 085201 (2002), his dispersion-related
// (Delta) model with its parameters for Si, Eg(0) = 1.1701 eV, alpha = 3.23e-4 eV/K,
// Theta = 446 K, Delta = 0.51:
//   Eg(T) = Eg(0) - alpha Theta [(1 - 3 Delta^2) / (exp(Theta / T) - 1)
//           + (3 Delta^2 / 2) ((1 + pi^2 xi^2 / (3 (1 + Delta^2)) + (3 Delta^2 - 1) xi^3 / 4
//           + 8 xi^4 / 3 + xi^6)^(1/6) - 1)],  xi = 2T / Theta.
// 1.1243 eV at 300 K, as Green tabulates from Bludau, Onton and Heinke (1.1242 eV); the same
// alpha and Theta in his p-power formula (phys. stat. sol. (b) 216, 975 (1999), which has
// alpha = 3.18e-4 eV/K and Theta = 406 K for it) would give 2.5 meV more.
long double ReferenceSiliconGap(long double T);

// Density-of-states masses at T (K), kg, chosen so that sqrt(Nc Nv) exp(-Eg / 2kT) with the gap
// above is the intrinsic density of R. Couderc, M. Amara and M. Lemiti, J. Appl. Phys. 115,
// 093705 (2014): ni = 1.541e15 T^1.712 exp(-Eg / 2kT) cm^-3 with Pässler's gap, fitted from
// 50 K to 400 K to Sproul and Green's measurements re-evaluated with band-gap narrowing
// (9.65e9 cm^-3 at 300 K, the value P. P. Altermatt et al. found, J. Appl. Phys. 93, 1598 (2003)).
// The valley keeps M. A. Green's law (J. Appl. Phys. 67, 2944 (1990)), ml = 0.9163 m0 and
// mt = 0.1905 m0 Eg(0) / Eg(T), 1.09 m0 for six valleys at 300 K, as Couderc et al. took it;
// the valence band takes the rest, 1.00 m0 at 300 K against Green's 1.15 m0, whose masses
// with this gap give an ni 11 % above the measured ones. Below 50 K, where the fit ends and
// its power of T would drive the hole mass to zero, the hole mass keeps its 50 K value
// (0.62 m0).
DensityOfStatesMasses ReferenceSiliconMasses(long double T);

} // namespace fermisim
