#pragma once
// The charge balance of a model's sample at a trial Fermi level, and the free carriers there.

#include "calc/CrystalModel.h"
#include "calc/TemperaturePoint.h"

namespace fermisim {

// Positive and negative sides of the charge balance, m^-3.
struct Balance {
    long double P;
    long double N;
};

// Free electrons and holes at a trial Fermi level, m^-3, unrounded.
struct Carriers {
    long double n;
    long double p;
};

// P = ionised donors + holes, N = ionised acceptors + electrons at trial level E (J above
// the valence-band edge) at a prepared point.
Balance BalanceAt(const CrystalModel& model, const TemperaturePoint& point, long double E);

// Free electrons and holes at level E (J) at a prepared point: n = Nc f(-(Eg - E)/kT),
// p = Nv f(-E/kT), f = exp for Boltzmann statistics and F1/2 for Fermi-Dirac statistics.
Carriers CarriersAt(const CrystalModel& model, const TemperaturePoint& point, long double E);

} // namespace fermisim
