// The band-gap constants of silicon as the model holds them, and fresh models that share no
// state.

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
    const CrystalModel silicon;
    EXPECT_PRED_FORMAT2(Identical, silicon.GapAt0K(), ExtendedProductRoundedOnce(1.17, 1.609e-19));
    EXPECT_PRED_FORMAT2(Identical, silicon.VarshniAlpha(), ExtendedProductRoundedOnce(0.000473, 1.609e-19));
    // In eV: 1.17 eV and 4.73e-4 eV/K.
    EXPECT_PRED_FORMAT3(WithinRelative, silicon.GapAt0K() / silicon.Charge(), 1.17, 1e-15);
    EXPECT_PRED_FORMAT3(WithinRelative, silicon.VarshniAlpha() / silicon.Charge(), 0.000473, 1e-15);
    // The charge of the calculation is the one every typed energy passes through.
    EXPECT_PRED_FORMAT2(Identical, silicon.Charge(), ElementaryCharge);
    EXPECT_PRED_FORMAT2(Identical, ElementaryCharge, 1.609e-19);
}

// Nothing of one calculation reaches another: a fresh model holds no sample whatever others
// have solved, and a point comes out the same before and after them.
TEST(FermiConstants, FreshModelsAreIndependent)
{
    const ResultRow before = SolvePoint(DefaultSample(0), CarrierModel{}, 10.1);

    const CrystalModel first(CarrierModel{Statistics::FermiDirac, Crystal::GaAs}, DefaultSample(2));
    SolvePointRow(first, 10.0);
    SolvePointRow(first, 10.1);

    const CrystalModel second;
    EXPECT_PRED_FORMAT2(SameSample, second.Sample(), SampleParameters{});
    EXPECT_EQ(second.Chosen(), CarrierModel{});
    EXPECT_PRED_FORMAT2(Identical, second.GapAt0K(), ExtendedProductRoundedOnce(1.17, 1.609e-19));
    EXPECT_PRED_FORMAT2(SameRow, SolvePoint(DefaultSample(0), CarrierModel{}, 10.1), before);
}

} // namespace
} // namespace fermisim::test
