// The material constants of silicon that the calculation object starts with, and the
// zero state of everything else.

#include "CalcTestSupport.h"

namespace fermisim::test {
namespace {

struct ConstantRow {
    const char* name;
    double Fermi::*field;
    double expected;
};

// Each constant is the double nearest to its decimal, deliberately not the modern value
// (1.602e-19 C, 1.380649e-23 J/K, full pi).
const ConstantRow ConstantRows[] = {
    {"Charge", &Fermi::Charge, 1.609e-19},
    {"Boltzmann", &Fermi::Boltzmann, 1.3807e-23},
    {"Planck", &Fermi::Planck, 6.6256e-34},
    {"Pi", &Fermi::Pi, 3.1415},
    {"ElectronMass", &Fermi::ElectronMass, 3.00597e-31},
    {"HoleMass", &Fermi::HoleMass, 5.00995e-31},
    {"ValleyCount", &Fermi::ValleyCount, 6.0},
    {"VarshniBeta", &Fermi::VarshniBeta, 636.0},
};

TEST(FermiConstants, HoldTheDoublesNearestToTheirDecimals)
{
    const auto fermi = NewFermi();
    for (const ConstantRow& row : ConstantRows) {
        SCOPED_TRACE(row.name);
        EXPECT_PRED_FORMAT2(Identical, (*fermi).*row.field, row.expected);
    }
}

// The product of two doubles is exact in quadruple precision (106 of 113 bits); rounding it
// to the extended format and then to double is the "extended product, rounded once" path.
double ExtendedProductRoundedOnce(double decimal, double charge)
{
    const __float128 exact = static_cast<__float128>(decimal) * charge;
    return static_cast<double>(static_cast<long double>(exact));
}

TEST(FermiConstants, GapAndVarshniAlphaAreProductsWithTheChargeRoundedOnce)
{
    const auto fermi = NewFermi();
    EXPECT_PRED_FORMAT2(Identical, fermi->GapAt0K, ExtendedProductRoundedOnce(1.17, 1.609e-19));
    EXPECT_PRED_FORMAT2(Identical, fermi->VarshniAlpha, ExtendedProductRoundedOnce(0.000473, 1.609e-19));
    // In eV: 1.17 eV and 4.73e-4 eV/K.
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->GapAt0K / fermi->Charge, 1.17, 1e-15);
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->VarshniAlpha / fermi->Charge, 0.000473, 1e-15);
}

TEST(FermiConstants, EverythingElseStartsAtZero)
{
    const auto fermi = NewFermi();
    const double Fermi::*const zeroFields[] = {
        &Fermi::DonorLevel1, &Fermi::DonorLevel2, &Fermi::DonorDensity1, &Fermi::DonorDensity2,
        &Fermi::AcceptorLevel1, &Fermi::AcceptorLevel2, &Fermi::AcceptorDensity1,
        &Fermi::AcceptorDensity2, &Fermi::ElectronDensity, &Fermi::HoleDensity,
        &Fermi::FermiLevel, &Fermi::BandGap,
    };
    for (const auto field : zeroFields)
        EXPECT_EQ((*fermi).*field, 0.0);
    EXPECT_EQ(fermi->DopingMode, 0);
    EXPECT_EQ(fermi->PointCount, 0);
    for (const auto* table : {&fermi->Temperatures, &fermi->ElectronDensities, &fermi->HoleDensities,
                              &fermi->FermiLevels, &fermi->InverseTemperatures}) {
        for (const double value : *table)
            ASSERT_EQ(value, 0.0);
    }
}

TEST(FermiConstants, FreshObjectsAreIndependent)
{
    const auto first = NewFermi();
    CountingWindow window;
    first->CalculatePoint(window, 10.0);
    first->CalculatePoint(window, 10.1);
    ASSERT_EQ(first->PointCount, 2);

    const auto second = NewFermi();
    EXPECT_EQ(second->PointCount, 0);
    EXPECT_EQ(second->Temperatures[0], 0.0);
}

} // namespace
} // namespace fermisim::test
