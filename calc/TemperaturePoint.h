#pragma once
// The crystal at one temperature: its band gap, kT and the effective densities of states of
// both bands, from the model's constants.

#include "calc/CrystalModel.h"

#include <limits>

namespace fermisim {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the charge balance needs the x87 extended format (64-bit significand)");

// Effective densities of states of the conduction and valence bands, m^-3.
struct Densities {
    long double Nc;
    long double Nv;
};

// What the solution of one point needs of its temperature, all of it fixed by the temperature.
struct TemperaturePoint {
    double T;             // K
    double bandGap;       // J
    long double kT;       // J
    Densities densities;  // m^-3
};

// Band gap at temperature T (K), J: the crystal's own law where it has one, else Varshni's.
double BandGapAt(const CrystalModel& model, long double T);

// N = 2 (2 pi m kT / h^2)^(3/2), the conduction band's times its equivalent minima, at T in K.
Densities EffectiveDensities(const CrystalModel& model, long double T);

// Band gap, kT and the densities of states at T (K), taken as it is (a sweep rounds it to
// 0.1 K first).
TemperaturePoint PrepareTemperature(const CrystalModel& model, double T);

} // namespace fermisim
