#include "calc/IonisedFractions.h"

#include "calc/BalanceTerms.h"
#include "calc/TemperaturePoint.h"

#include <cmath>
#include <utility>

namespace fermisim {

std::vector<std::vector<double>> IonisedFractions(const CarrierModel& model, const std::vector<ImpurityLevel>& impurities,
                                                  const std::vector<ResultRow>& rows)
{
    const CrystalModel crystal(model);
    std::vector<std::vector<double>> fractions;
    fractions.reserve(rows.size());
    for (const ResultRow& row : rows) {
        // The band gap and kT of the row's point (J), its level back from eV to J; the
        // balance's terms with a density of 1 give the fractions.
        const long double Eg = BandGapAt(crystal, row.temperature);
        const long double kT = crystal.Boltzmann() * static_cast<long double>(row.temperature);
        const long double E = static_cast<long double>(row.fermiLevel) * crystal.Charge();
        std::vector<double> shares;
        shares.reserve(impurities.size());
        for (const ImpurityLevel& impurity : impurities) {
            const double ionisation = crystal.LevelInCrystal(impurity.ionisation);
            const long double share = impurity.kind == ImpurityKind::Donor
                ? IonisedDonors(1.0, expl(DonorExponent(Eg, ionisation, E, kT)))
                : IonisedAcceptors(1.0, expl(AcceptorExponent(ionisation, E, kT)));
            shares.push_back(static_cast<double>(share));
        }
        fractions.push_back(std::move(shares));
    }
    return fractions;
}

} // namespace fermisim
