#pragma once
// The model one calculation solves, fixed once built: the crystal's constants (its
// fundamental constants among them), the statistics of the free carriers, and the sample's
// impurities, every value in one SI unit for good.

#include "calc/CarrierModel.h"
#include "calc/CrystalConstants.h"
#include "calc/SampleParameters.h"

namespace fermisim {

class CrystalModel {
public:
    // A temperature law of the gap (eV) or of the masses (kg), T in K.
    using GapLaw = long double (*)(long double T);
    using MassLaw = DensityOfStatesMasses (*)(long double T);

    // The crystal and statistics chosen, with the sample's impurities. The sample's levels
    // come in J of the program's charge (LevelFromMilliElectronVolts) and are held as the
    // same number of eV in J of this crystal's own charge (LevelInCrystal): a level typed as
    // 45 meV is 45 meV in every crystal, and the rows' levels are in the crystal's own eV.
    explicit CrystalModel(const CarrierModel& chosen = {}, const SampleParameters& sample = {});

    // The same crystal and statistics with another sample, levels in J of the program's charge.
    CrystalModel WithSample(const SampleParameters& sample) const;

    // The statistics and the crystal it was built from.
    const CarrierModel& Chosen() const { return chosen_; }
    // The impurities: levels in J of this crystal's charge, densities in m^-3.
    const SampleParameters& Sample() const { return sample_; }

    double Charge() const { return fundamental_.charge; }        // C, also J per eV
    double Boltzmann() const { return fundamental_.boltzmann; }  // J/K
    double Planck() const { return fundamental_.planck; }        // J s
    double Pi() const { return fundamental_.pi; }
    double ElectronMass() const { return electronMass_; }  // kg, of one conduction-band valley
    double HoleMass() const { return holeMass_; }          // kg
    double ValleyCount() const { return valleyCount_; }
    double GapAt0K() const { return gapAt0K_; }            // J
    double VarshniAlpha() const { return varshniAlpha_; }  // J/K
    double VarshniBeta() const { return varshniBeta_; }    // K
    // The crystal's temperature laws of the gap (eV) and the masses (kg), null where it has none.
    GapLaw BandGapLaw() const { return bandGapLaw_; }
    MassLaw MassesLaw() const { return massLaw_; }

    // A level in J of the program's charge (ElementaryCharge) as the same number of eV in J
    // of this crystal's charge; unchanged, bit for bit, where the two charges agree.
    double LevelInCrystal(double typedLevel) const;

private:
    // The sample with its levels in J of this crystal's charge.
    SampleParameters InCrystal(const SampleParameters& typed) const;

    // The sample first: the bisections read it at every step.
    SampleParameters sample_;
    FundamentalConstants fundamental_;
    CarrierModel chosen_;
    double electronMass_;
    double holeMass_;
    double valleyCount_;
    double gapAt0K_;
    double varshniAlpha_;
    double varshniBeta_;
    GapLaw bandGapLaw_;
    MassLaw massLaw_;
};

} // namespace fermisim
