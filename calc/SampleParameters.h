#pragma once
// A sample as the calculation takes it: the doping mode and the level and density of each
// impurity, in the units the solver uses (J, m^-3).

#include <array>
#include <span>
#include <string>
#include <vector>

namespace fermisim {

// The program's elementary charge, C (also J per eV). Every energy typed in meV or shown in
// eV passes through it.
inline constexpr double ElementaryCharge = 1.609e-19;

// The impurities a sample can hold, in the order a mode lists them.
enum class Impurity { Donor1, Donor2, Acceptor1, Acceptor2 };

struct ImpurityParameters {
    double level = 0;    // J: the ionisation energy, below Ec for a donor, above Ev for an acceptor
    double density = 0;  // m^-3
};

struct SampleParameters {
    // 0 one donor, 1 a donor and an acceptor, 2 two of each. Any other value names no mode:
    // the impurities below still take part in the balance, but none is listed as the mode's.
    int dopingMode = 0;
    ImpurityParameters donor1;
    ImpurityParameters donor2;
    ImpurityParameters acceptor1;
    ImpurityParameters acceptor2;

    ImpurityParameters& operator[](Impurity impurity);
    const ImpurityParameters& operator[](Impurity impurity) const;
};

// The impurities of doping mode 0, 1 or 2 in their order; none for any other mode.
std::span<const Impurity> ImpuritiesOf(int mode);

// Every impurity, in the order a reading of the boxes goes through them.
inline constexpr std::array<Impurity, 4> AllImpurities{Impurity::Donor1, Impurity::Donor2, Impurity::Acceptor1,
                                                       Impurity::Acceptor2};

// An ionisation energy typed in meV as the solver holds it, J (meV * charge * 0.001, the
// product in extended precision).
double LevelFromMilliElectronVolts(long double meV);

// The ionisation energy (J) and density (m^-3) of an impurity back in the units they are
// typed in, meV and cm^-3, the quotient and product in extended precision.
double MilliElectronVoltsOfLevel(double level);
double PerCubicCentimetreOfDensity(double density);

// A density typed in cm^-3 as the solver holds it, m^-3; a value beyond the double range
// throws OverflowError.
double DensityFromPerCubicCentimetre(long double perCubicCentimetre);

// Reads the parameters of the mode's impurities from texts typed in their order into
// `sample`: the level (meV) and then the density (cm^-3) of each impurity of the mode, every
// impurity the mode lacks set to zero as its turn comes; a missing text reads as the empty
// one. A text that does not convert throws its conversion error (OverflowError for a density
// beyond the double range), and what was read before it stays in `sample`. The mode is
// taken first; without a mode (outside 0..2) the impurities stay as they were.
void ReadSampleTexts(int mode, const std::vector<std::string>& texts, SampleParameters& sample);

// The sample of a mode's texts, read as ReadSampleTexts reads them into a fresh sample.
SampleParameters SampleFromTexts(int mode, const std::vector<std::string>& texts);

} // namespace fermisim
