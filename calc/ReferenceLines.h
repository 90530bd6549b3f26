#pragma once
// Reference values of the band structure beside a result, from the calculation's own
// constants: the band edges, the intrinsic level and density, and the impurity levels of a
// run. Energies in eV above the valence-band edge, densities in cm^-3.

#include "calc/CrystalModel.h"
#include "calc/SampleParameters.h"

#include <vector>

namespace fermisim {

struct BandReference {
    double conductionEdge;    // Ec = Eg(T), eV (the valence-band edge is 0 eV)
    double intrinsicLevel;    // Ei, where n = p in an undoped crystal, eV
    double intrinsicDensity;  // ni = n = p of an undoped crystal, cm^-3
};

// Ei = Eg/2 + kT/2 ln(Nv/Nc), ni = sqrt(Nc Nv) exp(-Eg/2kT), with Boltzmann statistics and
// the effective densities of states of the calculation, at T in K.
BandReference ReferenceAt(const CrystalModel& model, double T);

enum class ImpurityKind { Donor, Acceptor };

// One impurity of a run: its level lies its ionisation energy below Ec (a donor) or above
// the valence-band edge (an acceptor).
struct ImpurityLevel {
    ImpurityKind kind;
    int number;            // 1 or 2, as in the parameter boxes
    double ionisation;     // J of the program's charge, as the sample holds it
    double ionisationMeV;  // the same in meV, as typed
    double density;        // cm^-3
};

// The impurities of the sample's doping mode: mode 0 one donor, mode 1 a donor and an
// acceptor, mode 2 two of each; none without a mode.
std::vector<ImpurityLevel> ImpuritiesOfMode(const SampleParameters& sample);

// The energy of an impurity level at T in K, eV of the crystal: Ec - Ed for a donor, Ea for
// an acceptor, with the ionisation energy's meV as typed.
double ImpurityLevelAt(const CrystalModel& model, const ImpurityLevel& impurity, double T);

} // namespace fermisim
