#include "calc/CrystalModel.h"

namespace fermisim {

namespace {

// An energy in eV of a crystal's constants as J of its charge, the product formed in
// extended precision and rounded once.
double Joules(double electronVolts, double charge)
{
    return static_cast<double>(electronVolts * static_cast<long double>(charge));
}

} // namespace

CrystalModel::CrystalModel(const CarrierModel& chosen, const SampleParameters& sample)
    : chosen_(chosen)
{
    const CrystalConstants crystal = ConstantsOf(chosen.crystal);
    fundamental_ = crystal.fundamental;
    electronMass_ = crystal.electronMass;
    holeMass_ = crystal.holeMass;
    valleyCount_ = crystal.valleyCount;
    gapAt0K_ = Joules(crystal.gapAt0K, fundamental_.charge);
    varshniAlpha_ = Joules(crystal.varshniAlpha, fundamental_.charge);
    varshniBeta_ = crystal.varshniBeta;
    bandGapLaw_ = crystal.bandGapLaw;
    massLaw_ = crystal.massLaw;
    sample_ = InCrystal(sample);
}

CrystalModel CrystalModel::WithSample(const SampleParameters& sample) const
{
    CrystalModel model = *this;
    model.sample_ = InCrystal(sample);
    return model;
}

SampleParameters CrystalModel::InCrystal(const SampleParameters& typed) const
{
    SampleParameters sample = typed;
    for (const Impurity impurity : AllImpurities)
        sample[impurity].level = LevelInCrystal(typed[impurity].level);
    return sample;
}

double CrystalModel::LevelInCrystal(double typedLevel) const
{
    // With equal charges the factor is 1 exactly and the level keeps its bits.
    return static_cast<double>(typedLevel * (static_cast<long double>(fundamental_.charge) / ElementaryCharge));
}

} // namespace fermisim
