// The sample parameters: the units typed numbers are converted to, the overflow of a density
// beyond the double range, the impurities of each doping mode, and a sample without a mode
// whose impurities still take part in the balance.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include "base/Errors.h"

#include <cfloat>
#include <cmath>

namespace fermisim::test {
namespace {

struct LevelRow {
    const char* name;
    double meV;
};

class LevelConversion : public ::testing::TestWithParam<LevelRow> {};

// meV to J through the program's own charge, sign kept.
TEST_P(LevelConversion, GivesJoulesThroughTheProgramsCharge)
{
    const double meV = GetParam().meV;
    EXPECT_PRED_FORMAT3(WithinRelative, LevelFromMilliElectronVolts(meV), meV * 1e-3 * 1.609e-19, 1e-15);
    EXPECT_EQ(std::signbit(LevelFromMilliElectronVolts(meV)), std::signbit(meV));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelConversion,
                         ::testing::Values(LevelRow{"Shallow", 39}, LevelRow{"Deep", 100}, LevelRow{"Negative", -39},
                                           LevelRow{"Tiny", 1e-3}, LevelRow{"FarBeyondTheGap", 20000},
                                           LevelRow{"Zero", 0}),
                         test::ByName());

struct DensityRow {
    const char* name;
    double perCubicCentimetre;
    double perCubicMetre;
    double tolerance;  // relative; 0 where the product is exact
};

class DensityConversion : public ::testing::TestWithParam<DensityRow> {};

TEST_P(DensityConversion, GivesPerCubicMetre)
{
    const DensityRow& row = GetParam();
    const double density = DensityFromPerCubicCentimetre(row.perCubicCentimetre);
    if (row.tolerance == 0)
        EXPECT_TRUE(SameBits(density, row.perCubicMetre)) << Full(density) << " vs " << Full(row.perCubicMetre);
    else
        EXPECT_PRED_FORMAT3(WithinRelative, density, row.perCubicMetre, row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, DensityConversion,
    ::testing::Values(DensityRow{"Typical", 1e16, 1e22, 0},
                      DensityRow{"Negative", -2e15, -2e21, 0},
                      DensityRow{"Zero", 0.0, 0.0, 0},
                      DensityRow{"NegativeZeroKeepsItsSign", -0.0, -0.0, 0},
                      DensityRow{"JustBelowOverflow", 1.79e302, 1.79e308, 1e-15},
                      DensityRow{"NegativeJustBelowOverflow", -1.79e302, -1.79e308, 1e-15},
                      DensityRow{"Subnormal", 1e-320, 1e-314, 1e-3}),
    test::ByName());

class DensityOverflow : public ::testing::TestWithParam<double> {};

// A density whose value in m^-3 lies beyond the largest double (1.797e308).
TEST_P(DensityOverflow, IsRefusedWithTheOverflowMessage)
{
    try {
        const double density = DensityFromPerCubicCentimetre(GetParam());
        FAIL() << "accepted as " << Full(density);
    } catch (const OverflowError& error) {
        EXPECT_STREQ(error.what(), "浮動小数点演算でオーバーフローしました");
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, DensityOverflow, ::testing::Values(1.8e302, 1e303, -1e303, DBL_MAX),
                         [](const auto& row) { return test::NumberName(row.param); });

struct ModeRow {
    const char* name;
    int mode;
    std::vector<Impurity> impurities;
};

class ImpuritiesOfMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ImpuritiesOfMode, AreListedInTheirOrder)
{
    const ModeRow& row = GetParam();
    const std::span<const Impurity> impurities = ImpuritiesOf(row.mode);
    EXPECT_EQ(std::vector<Impurity>(impurities.begin(), impurities.end()), row.impurities);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ImpuritiesOfMode,
    ::testing::Values(ModeRow{"OneDonor", 0, {Impurity::Donor1}},
                      ModeRow{"DonorAndAcceptor", 1, {Impurity::Donor1, Impurity::Acceptor1}},
                      ModeRow{"TwoOfEach", 2,
                              {Impurity::Donor1, Impurity::Donor2, Impurity::Acceptor1, Impurity::Acceptor2}},
                      ModeRow{"NoSelection", -1, {}},
                      ModeRow{"BeyondTheLast", 3, {}},
                      ModeRow{"FarBelow", -5, {}}),
    test::ByName());

TEST(SampleParameters, EachImpurityNamesItsOwnFields)
{
    SampleParameters sample;
    sample[Impurity::Donor1] = {1, 2};
    sample[Impurity::Donor2] = {3, 4};
    sample[Impurity::Acceptor1] = {5, 6};
    sample[Impurity::Acceptor2] = {7, 8};
    const SampleParameters& read = sample;

    const struct {
        Impurity impurity;
        const ImpurityParameters& field;
        double level;
    } expected[] = {{Impurity::Donor1, sample.donor1, 1},
                    {Impurity::Donor2, sample.donor2, 3},
                    {Impurity::Acceptor1, sample.acceptor1, 5},
                    {Impurity::Acceptor2, sample.acceptor2, 7}};
    for (const auto& e : expected) {
        SCOPED_TRACE(static_cast<int>(e.impurity));
        EXPECT_EQ(&read[e.impurity], &e.field);
        EXPECT_EQ(e.field.level, e.level);
        EXPECT_EQ(e.field.density, e.level + 1);
    }
}

class ModeOutsideTheBalance : public ::testing::TestWithParam<int> {};

// A sample that names no mode still has its impurities in the balance: the points are those
// of the same impurities under the mode that lists them all.
TEST_P(ModeOutsideTheBalance, LeavesThePointsAsTheyAre)
{
    const SampleParameters typed = Sample(2, {39, 2e15, 100, 3e15, 45, 1e15, 160, 4e14});
    SampleParameters renamed = typed;
    renamed.dopingMode = GetParam();
    for (const double T : {10.0, 300.0, 1000.0}) {
        SCOPED_TRACE(T);
        EXPECT_PRED_FORMAT2(SameRow, SolvePoint(renamed, CarrierModel{}, T), SolvePoint(typed, CarrierModel{}, T));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeOutsideTheBalance, ::testing::Values(-1, 3, 7, -5),
                         [](const auto& row) { return test::NumberName(row.param); });

} // namespace
} // namespace fermisim::test
