// The material constants of silicon that the calculation object starts with, and the
// zero state of everything else.

#include "CalcTestSupport.h"

namespace fermisim::test {
namespace {

struct ConstantRow {
    const char* name;
    double FermiCalculation::*field;
    double expected;
};

// Each constant is the double nearest to its decimal, deliberately not the modern value
// (1.602e-19 C, 1.380649e-23 J/K, full pi).
const ConstantRow ConstantRows[] = {
    {"Charge", &FermiCalculation::charge, 1.609e-19},
    {"Boltzmann", &FermiCalculation::boltzmann, 1.3807e-23},
    {"Planck", &FermiCalculation::planck, 6.6256e-34},
    {"Pi", &FermiCalculation::pi, 3.1415},
    {"ElectronMass", &FermiCalculation::electronMass, 3.00597e-31},
    {"HoleMass", &FermiCalculation::holeMass, 5.00995e-31},
    {"ValleyCount", &FermiCalculation::valleyCount, 6.0},
    {"VarshniBeta", &FermiCalculation::varshniBeta, 636.0},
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
    EXPECT_PRED_FORMAT2(Identical, fermi->gapAt0K, ExtendedProductRoundedOnce(1.17, 1.609e-19));
    EXPECT_PRED_FORMAT2(Identical, fermi->varshniAlpha, ExtendedProductRoundedOnce(0.000473, 1.609e-19));
    // In eV: 1.17 eV and 4.73e-4 eV/K.
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->gapAt0K / fermi->charge, 1.17, 1e-15);
    EXPECT_PRED_FORMAT3(WithinRelative, fermi->varshniAlpha / fermi->charge, 0.000473, 1e-15);
}

TEST(FermiConstants, EverythingElseStartsAtZero)
{
    const auto fermi = NewFermi();
    const double FermiCalculation::*const zeroFields[] = {
        &FermiCalculation::donorLevel1, &FermiCalculation::donorLevel2, &FermiCalculation::donorDensity1, &FermiCalculation::donorDensity2,
        &FermiCalculation::acceptorLevel1, &FermiCalculation::acceptorLevel2, &FermiCalculation::acceptorDensity1,
        &FermiCalculation::acceptorDensity2, &FermiCalculation::electronDensity, &FermiCalculation::holeDensity,
        &FermiCalculation::fermiLevel, &FermiCalculation::bandGap,
    };
    for (const auto field : zeroFields)
        EXPECT_EQ((*fermi).*field, 0.0);
    EXPECT_EQ(fermi->dopingMode, 0);
    EXPECT_EQ(fermi->pointCount, 0);
    for (const auto* table : {&fermi->temperatures, &fermi->electronDensities, &fermi->holeDensities,
                              &fermi->fermiLevels, &fermi->inverseTemperatures}) {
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
    ASSERT_EQ(first->pointCount, 2);

    const auto second = NewFermi();
    EXPECT_EQ(second->pointCount, 0);
    EXPECT_EQ(second->temperatures[0], 0.0);
}

} // namespace
} // namespace fermisim::test
