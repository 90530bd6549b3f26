/*
 * Converts energies and densities between the units they are typed in (meV, cm^-3) and the
 * solver's units (J, m^-3), and maps each Impurity to its field of a sample. ReadSampleTexts
 * builds on ImpuritiesOf: a mode's list of impurities decides which pair of texts feeds each
 * impurity. Every other impurity is zeroed.
 */
#include "calc/SampleParameters.h"

#include "base/Conversions.h"
#include "base/Errors.h"

#include <algorithm>
#include <cmath>

namespace fermisim {

namespace {

// These arrays live at namespace scope with static storage, so the spans ImpuritiesOf returns stay
// valid after it returns.
constexpr std::array<Impurity, 1> OneDonor{Impurity::Donor1};
constexpr std::array<Impurity, 2> DonorAndAcceptor{Impurity::Donor1, Impurity::Acceptor1};
constexpr std::array<Impurity, 4> TwoDonorsTwoAcceptors{Impurity::Donor1, Impurity::Donor2, Impurity::Acceptor1,
                                                        Impurity::Acceptor2};

} // namespace

ImpurityParameters& SampleParameters::operator[](Impurity impurity)
{
    // Acceptor2, and any value no case matches, falls out of the switch and returns acceptor2.
    switch (impurity) {
    case Impurity::Donor1:
        return donor1;
    case Impurity::Donor2:
        return donor2;
    case Impurity::Acceptor1:
        return acceptor1;
    case Impurity::Acceptor2:
        break;
    }
    return acceptor2;
}

const ImpurityParameters& SampleParameters::operator[](Impurity impurity) const
{
    // The cast only selects the non-const overload, which returns a reference and writes nothing.
    return const_cast<SampleParameters&>(*this)[impurity];
}

std::span<const Impurity> ImpuritiesOf(int mode)
{
    switch (mode) {
    case 0:
        return OneDonor;
    case 1:
        return DonorAndAcceptor;
    case 2:
        return TwoDonorsTwoAcceptors;
    default:
        return {};
    }
}

double LevelFromMilliElectronVolts(long double meV)
{
    // For example, 45 meV gives 45 * 1.609e-19 * 0.001 = 7.2405e-21 J.
    return static_cast<double>(meV * ElementaryCharge * 0.001);
}

double MilliElectronVoltsOfLevel(double level)
{
    return static_cast<double>(level / static_cast<long double>(ElementaryCharge) * 1000);
}

double PerCubicCentimetreOfDensity(double density)
{
    return static_cast<double>(density * 1e-6L);
}

double DensityFromPerCubicCentimetre(long double perCubicCentimetre)
{
    const double perCubicMetre = static_cast<double>(perCubicCentimetre * 1e6);
    // A product beyond the double range shows up here as infinity, and an infinite input does too.
    if (std::isinf(perCubicMetre))
        throw OverflowError();
    return perCubicMetre;
}

void ReadSampleTexts(int mode, const std::vector<std::string>& texts, SampleParameters& sample)
{
    sample.dopingMode = mode;
    // The mode is stored even when it is invalid, but the impurities are left as they were.
    if (mode < 0 || mode > 2)
        return;
    const std::span<const Impurity> present = ImpuritiesOf(mode);
    const auto text = [&texts](std::size_t index) { return index < texts.size() ? texts[index] : std::string(); };
    for (const Impurity impurity : AllImpurities) {
        ImpurityParameters& parameters = sample[impurity];
        const auto place = std::ranges::find(present, impurity);
        if (place == present.end()) {
            // An impurity the mode does not list is cleared, so values from an earlier mode do not
            // carry over.
            parameters = {};
            continue;
        }
        // The impurity's position in the mode's list picks its text pair. In mode 1, Acceptor1 is
        // at position 1, so it reads texts 2 (level) and 3 (density).
        const auto level = 2 * static_cast<std::size_t>(place - present.begin());
        parameters.level = LevelFromMilliElectronVolts(StrToFloat(text(level)));
        parameters.density = DensityFromPerCubicCentimetre(StrToFloat(text(level + 1)));
    }
}

SampleParameters SampleFromTexts(int mode, const std::vector<std::string>& texts)
{
    SampleParameters sample;
    ReadSampleTexts(mode, texts, sample);
    return sample;
}

} // namespace fermisim
