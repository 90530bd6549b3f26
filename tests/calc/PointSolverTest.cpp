// The level solver at any temperature against the sweep's bisection: at every temperature of
// the sweep it finds the row's level to 1 µeV, for every doping mode, light and heavy doping,
// compensated and p-type samples, both statistics and all three crystals; and it stops at a
// band edge where the sweep stops there.

#include "CalcTestSupport.h"

#include "calc/PointSolver.h"
#include "calc/Sweep.h"
#include "calc/Validity.h"
#include "support/CaseNames.h"

namespace fermisim::test {
namespace {

struct SolverCase {
    const char* name;
    int mode;
    std::vector<double> typed;  // meV and cm^-3 of the mode's impurities in order
    CarrierModel model;
};

constexpr CarrierModel SiB{Statistics::Boltzmann, Crystal::Si};
constexpr CarrierModel SiFD{Statistics::FermiDirac, Crystal::Si};
constexpr CarrierModel GeB{Statistics::Boltzmann, Crystal::Ge};
constexpr CarrierModel GeFD{Statistics::FermiDirac, Crystal::Ge};
constexpr CarrierModel GaAsB{Statistics::Boltzmann, Crystal::GaAs};
constexpr CarrierModel GaAsFD{Statistics::FermiDirac, Crystal::GaAs};

// The level within 1 µeV of the row (the row holds it rounded to 1 µeV).
constexpr double Agreement = 1e-6; // eV

class LevelAgainstSweep : public ::testing::TestWithParam<SolverCase> {};

TEST_P(LevelAgainstSweep, AgreesWithEveryRowTo1MicroElectronVolt)
{
    const SolverCase& row = GetParam();
    const SampleParameters sample = Sample(row.mode, row.typed);
    const SweepResult sweep = Sweep(sample, row.model);
    const CrystalModel model(row.model, sample);

    double previous = NoGuess;
    long coldEvaluations = 0;
    long warmEvaluations = 0;
    for (std::size_t i = 0; i < sweep.rows.size(); ++i) {
        const ResultRow& expected = sweep.rows[i];
        const PointSolution cold = SolvePointLevel(model, expected.temperature);
        const PointSolution warm = SolvePointLevel(model, expected.temperature, previous);
        previous = warm.levelJoules;
        coldEvaluations += cold.evaluations;
        warmEvaluations += warm.evaluations;
        ASSERT_NEAR(cold.fermiLevel, expected.fermiLevel, Agreement) << Describe(expected);
        ASSERT_NEAR(warm.fermiLevel, expected.fermiLevel, Agreement) << Describe(expected);
        ASSERT_EQ(cold.unbalanced, InSpans(sweep.unbalanced, static_cast<int>(i))) << Describe(expected);
    }
    // Far fewer balances than the bisection's 34 a point (about 5 from the level of the row
    // before, 6 to 12 from the bracket's midpoint; an exact balance over a range of levels
    // runs the bisection itself).
    const double rows = static_cast<double>(sweep.rows.size());
    EXPECT_LT(coldEvaluations / rows, 17.0);
    EXPECT_LT(warmEvaluations / rows, 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, LevelAgainstSweep,
    ::testing::Values(
        SolverCase{"OneDonorLight", 0, {39, 1e14}, SiB},
        SolverCase{"OneDonorDesign", 0, {39, 1e16}, SiB},
        SolverCase{"OneDonorHeavyFD", 0, {45, 1e19}, SiFD},
        SolverCase{"OneDonorBeyondTheEdge", 0, {39, 1e21}, SiB},
        SolverCase{"OneDonorBeyondTheEdgeFD", 0, {39, 1e21}, SiFD},
        SolverCase{"Compensated", 1, {45, 1e16, 45, 5e15}, SiB},
        SolverCase{"CompensatedFD", 1, {45, 1e17, 45, 9e16}, SiFD},
        SolverCase{"PType", 1, {45, 1e14, 45, 1e16}, SiB},
        SolverCase{"PTypeHeavyFD", 1, {45, 1e15, 45, 1e20}, SiFD},
        SolverCase{"ExactlyCompensated", 1, {45, 1e15, 45, 1e15}, SiB},
        SolverCase{"TwoOfEachDesign", 2, {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15}, SiB},
        SolverCase{"TwoOfEachPTypeFD", 2, {39, 1e14, 150, 1e14, 45, 1e15, 300, 1e16}, SiFD},
        SolverCase{"GeDonor", 0, {10, 1e15}, GeB},
        SolverCase{"GeCompensatedFD", 1, {10, 1e17, 11, 3e16}, GeFD},
        SolverCase{"GaAsHeavyDonor", 0, {5.8, 1e19}, GaAsB},
        SolverCase{"GaAsTwoOfEachFD", 2, {5.8, 1e16, 30, 1e15, 26, 1e15, 80, 2e15}, GaAsFD}),
    ByName());

TEST(PointSolver, SolvesBetweenTheSweepsTemperatures)
{
    // Between two rows the level lies between theirs (it changes monotonically here).
    const SampleParameters sample = DefaultSample(0);
    const CrystalModel model(CarrierModel{}, sample);
    const ResultRow below = SolvePoint(sample, CarrierModel{}, 77.0);
    const ResultRow above = SolvePoint(sample, CarrierModel{}, 77.1);
    const PointSolution between = SolvePointLevel(model, 77.05);
    EXPECT_LT(between.fermiLevel, below.fermiLevel + Agreement);
    EXPECT_GT(between.fermiLevel, above.fermiLevel - Agreement);
    EXPECT_GT(between.electronDensity, below.electronDensity);
    EXPECT_LT(between.electronDensity, above.electronDensity);
}

} // namespace
} // namespace fermisim::test
