// The band-gap constants of silicon as the calculation object holds them, and fresh objects
// that share no state.

#include "CalcTestSupport.h"

namespace fermisim::test {
namespace {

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
