// The band-gap constants of silicon as the calculation object holds them, and fresh objects
// that share no state.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"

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
    const FermiCalculation fermi;
    EXPECT_PRED_FORMAT2(Identical, fermi.gapAt0K, ExtendedProductRoundedOnce(1.17, 1.609e-19));
    EXPECT_PRED_FORMAT2(Identical, fermi.varshniAlpha, ExtendedProductRoundedOnce(0.000473, 1.609e-19));
    // In eV: 1.17 eV and 4.73e-4 eV/K.
    EXPECT_PRED_FORMAT3(WithinRelative, fermi.gapAt0K / fermi.charge, 1.17, 1e-15);
    EXPECT_PRED_FORMAT3(WithinRelative, fermi.varshniAlpha / fermi.charge, 0.000473, 1e-15);
    // The charge of the calculation is the one every typed energy passes through.
    EXPECT_PRED_FORMAT2(Identical, fermi.charge, ElementaryCharge);
    EXPECT_PRED_FORMAT2(Identical, ElementaryCharge, 1.609e-19);
}

// Nothing of one calculation reaches another: a fresh object holds no sample and no point
// whatever others have solved, and a point comes out the same before and after them.
TEST(FermiConstants, FreshObjectsAreIndependent)
{
    const ResultRow before = SolvePoint(DefaultSample(0), CarrierModel{}, 10.1);

    FermiCalculation first;
    first.SetModel(CarrierModel{Statistics::FermiDirac, Crystal::GaAs});
    first.SetSample(DefaultSample(2));
    first.CalculatePoint(10.0);
    first.CalculatePoint(10.1);

    const FermiCalculation second;
    EXPECT_PRED_FORMAT2(SameSample, second.sample, SampleParameters{});
    EXPECT_EQ(second.model, CarrierModel{});
    EXPECT_PRED_FORMAT2(Identical, second.gapAt0K, ExtendedProductRoundedOnce(1.17, 1.609e-19));
    EXPECT_EQ(second.fermiLevel, 0.0);
    EXPECT_EQ(second.electronDensity, 0.0);
    EXPECT_EQ(second.holeDensity, 0.0);
    EXPECT_PRED_FORMAT2(SameRow, SolvePoint(DefaultSample(0), CarrierModel{}, 10.1), before);
}

} // namespace
} // namespace fermisim::test
