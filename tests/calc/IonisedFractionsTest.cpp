// The ionised fractions of a result's impurities: the degeneracies and signs of the balance's
// terms at known places of the level, the model's own band gap, and rows of a sweep whose
// charges balance with them.

#include "calc/IonisedFractions.h"

#include "CalcTestSupport.h"
#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <cmath>

namespace fermisim::test {
namespace {

constexpr double Charge = ElementaryCharge;

struct PlaceCase {
    const char* name;
    CarrierModel model;
    ImpurityKind kind;
    // Where the impurity level lies above the Fermi level, in kT.
    double aboveLevelInKT;
    double fraction;
};

class IonisedFractionAt : public ::testing::TestWithParam<PlaceCase> {};

// A donor with its level at the Fermi level is ionised to 1 - 1 / (1/2 + 1) = 1/3 (two
// spin states when occupied), an acceptor to 1 / (4 + 1) = 1/5; half of each is ionised
// kT ln 2 above and 2 kT ln 2 below the Fermi level.
TEST_P(IonisedFractionAt, PlacesOfTheLevelGiveTheDegeneracies)
{
    const PlaceCase& row = GetParam();
    const double T = 300;
    const double fermiLevel = 0.3;  // eV above Ev
    const CrystalModel crystal(row.model);
    const long double kT = crystal.Boltzmann() * static_cast<long double>(T);
    const long double level = fermiLevel * static_cast<long double>(Charge) + row.aboveLevelInKT * kT;  // J above Ev
    const long double gap = BandGapAt(crystal, T);
    const double ionisation = static_cast<double>(row.kind == ImpurityKind::Donor ? gap - level : level);
    const ImpurityLevel impurity{row.kind, 1, ionisation, ionisation / Charge * 1000, 1e16};

    const auto fractions = IonisedFractions(row.model, {impurity}, {RowFromStoredValues(T, fermiLevel, 1e10, 1e5)});
    ASSERT_EQ(fractions.size(), 1u);
    ASSERT_EQ(fractions[0].size(), 1u);
    EXPECT_NEAR(fractions[0][0], row.fraction, 1e-12);
}

const CarrierModel Silicon{};
const CarrierModel GermaniumFermiDirac{Statistics::FermiDirac, Crystal::Ge};

INSTANTIATE_TEST_SUITE_P(
    Rows, IonisedFractionAt,
    ::testing::Values(PlaceCase{"DonorAtTheLevel", Silicon, ImpurityKind::Donor, 0, 1.0 / 3},
                      PlaceCase{"AcceptorAtTheLevel", Silicon, ImpurityKind::Acceptor, 0, 1.0 / 5},
                      PlaceCase{"DonorHalfIonised", Silicon, ImpurityKind::Donor, std::log(2.0), 0.5},
                      PlaceCase{"AcceptorHalfIonised", Silicon, ImpurityKind::Acceptor, -2 * std::log(2.0), 0.5},
                      PlaceCase{"DonorInGermanium", GermaniumFermiDirac, ImpurityKind::Donor, 0, 1.0 / 3},
                      PlaceCase{"AcceptorInGermanium", GermaniumFermiDirac, ImpurityKind::Acceptor, 0, 1.0 / 5}),
    ByName());

struct SweepCase {
    const char* name;
    CarrierModel model;
    int mode;
};

class IonisedFractionsOfASweep : public ::testing::TestWithParam<SweepCase> {};

// n + Σ N_A⁻ = p + Σ N_D⁺ at every row of a run, with the fractions taken from the row's level
// and densities. The row holds the level to 1 µeV and n and p to nine digits; a shift δ of the
// level changes each term by at most δ/kT of itself.
TEST_P(IonisedFractionsOfASweep, ChargesOfEveryRowBalance)
{
    const SweepCase& row = GetParam();
    const SampleParameters sample = DefaultSample(row.mode);
    const SweepResult result = Sweep(sample, row.model);
    const std::vector<ImpurityLevel> impurities = ImpuritiesOfMode(sample);
    const auto fractions = IonisedFractions(row.model, impurities, result.rows);
    ASSERT_EQ(fractions.size(), result.rows.size());

    int worst = 0;
    double worstExcess = 0;
    for (std::size_t r = 0; r < result.rows.size(); ++r) {
        const ResultRow& point = result.rows[r];
        ASSERT_EQ(fractions[r].size(), impurities.size());
        double positive = point.holeDensity;
        double negative = point.electronDensity;
        for (std::size_t i = 0; i < impurities.size(); ++i) {
            ASSERT_GE(fractions[r][i], 0);
            ASSERT_LE(fractions[r][i], 1);
            (impurities[i].kind == ImpurityKind::Donor ? positive : negative) += impurities[i].density * fractions[r][i];
        }
        const double kT = 1.3807e-23 / Charge * point.temperature;  // eV
        const double allowed = 2 * (0.5e-6 / kT + 1e-8) * std::max(positive, negative);
        const double excess = std::fabs(positive - negative) / allowed;
        if (excess > worstExcess) {
            worstExcess = excess;
            worst = static_cast<int>(r);
        }
    }
    EXPECT_LE(worstExcess, 1) << Describe(result.rows[static_cast<std::size_t>(worst)]);
}

INSTANTIATE_TEST_SUITE_P(Rows, IonisedFractionsOfASweep,
                         ::testing::Values(SweepCase{"SiliconOneDonor", Silicon, 0},
                                           SweepCase{"SiliconDonorAndAcceptor", Silicon, 1},
                                           SweepCase{"SiliconTwoOfEach", Silicon, 2},
                                           SweepCase{"GermaniumFermiDiracDonorAndAcceptor", GermaniumFermiDirac, 1},
                                           SweepCase{"GalliumArsenideFermiDiracTwoOfEach",
                                                     CarrierModel{Statistics::FermiDirac, Crystal::GaAs}, 2}),
                         ByName());

TEST(IonisedFractions, AResultWithoutImpuritiesHasNoneInAnyRow)
{
    const std::vector<ResultRow> rows{RowFromStoredValues(10, 0.5, 1, 1), RowFromStoredValues(300, 0.6, 1e10, 1e10)};
    const auto fractions = IonisedFractions(CarrierModel{}, {}, rows);
    ASSERT_EQ(fractions.size(), 2u);
    EXPECT_TRUE(fractions[0].empty());
    EXPECT_TRUE(fractions[1].empty());
}

} // namespace
} // namespace fermisim::test
