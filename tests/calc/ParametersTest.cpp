// The sample parameters: which edits each doping mode reads, the units they are converted
// to, the zeros for impurities a mode leaves out, and texts the calculation refuses.

#include "CalcTestSupport.h"

#include "support/CaseNames.h"

#include "base/Errors.h"

#include <array>

namespace fermisim::test {
namespace {

using Field = double FermiCalculation::*;

// The eight parameter fields in the order each mode assigns them.
const std::array<std::array<Field, 8>, 3> AssignmentOrder = {{
    {&FermiCalculation::donorLevel1, &FermiCalculation::donorDensity1, &FermiCalculation::donorDensity2, &FermiCalculation::donorLevel2,
     &FermiCalculation::acceptorLevel2, &FermiCalculation::acceptorLevel1, &FermiCalculation::acceptorDensity2, &FermiCalculation::acceptorDensity1},
    {&FermiCalculation::donorLevel1, &FermiCalculation::donorDensity1, &FermiCalculation::donorDensity2, &FermiCalculation::donorLevel2,
     &FermiCalculation::acceptorLevel1, &FermiCalculation::acceptorDensity1, &FermiCalculation::acceptorDensity2, &FermiCalculation::acceptorLevel2},
    {&FermiCalculation::donorLevel1, &FermiCalculation::donorDensity1, &FermiCalculation::donorLevel2, &FermiCalculation::donorDensity2,
     &FermiCalculation::acceptorLevel1, &FermiCalculation::acceptorDensity1, &FermiCalculation::acceptorLevel2, &FermiCalculation::acceptorDensity2},
}};

constexpr double Stale = 7.0;

void FillParameters(FermiCalculation& fermi, double value)
{
    for (const Field field : AssignmentOrder[2])
        fermi.*field = value;
}

struct ModeRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    // Levels in meV and densities in cm^-3, in the order DonorLevel1, DonorDensity1,
    // DonorLevel2, DonorDensity2, AcceptorLevel1, AcceptorDensity1, AcceptorLevel2,
    // AcceptorDensity2 (the mode-2 order); 0 for what the mode leaves out.
    std::array<double, 8> userValues;
    int editReadsPerPoint;
};

class ModeParameters : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ModeParameters, ReadsTheModesEditsAndZeroesTheRest)
{
    const ModeRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetMode(row.mode, row.texts);
    FillParameters(*fermi, Stale);

    fermi->CalculatePoint(window, 10.0);

    EXPECT_EQ(fermi->dopingMode, row.mode);
    EXPECT_EQ(window.editReads, row.editReadsPerPoint);
    for (std::size_t i = 0; i < 8; ++i) {
        const Field field = AssignmentOrder[2][i];
        const bool isLevel = i % 2 == 0;
        // meV to J through the program's own charge; cm^-3 to m^-3.
        const double expected = isLevel ? row.userValues[i] * 1e-3 * fermi->charge : row.userValues[i] * 1e6;
        SCOPED_TRACE(i);
        if (isLevel)
            EXPECT_PRED_FORMAT3(WithinRelative, (*fermi).*field, expected, 1e-15);
        else
            EXPECT_PRED_FORMAT2(Identical, (*fermi).*field, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeParameters,
    ::testing::Values(
        ModeRow{"OneDonor", 0, {"39", "1e16"}, {39, 1e16, 0, 0, 0, 0, 0, 0}, 2},
        ModeRow{"DonorAndAcceptor", 1, {"39", "1e16", "45", "1e15"}, {39, 1e16, 0, 0, 45, 1e15, 0, 0}, 4},
        ModeRow{"TwoOfEach", 2, {"39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"},
                {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15}, 8},
        ModeRow{"BlanksAndSignsAccepted", 1, {" -39 ", "+1E16", "0", "0"}, {-39, 1e16, 0, 0, 0, 0, 0, 0}, 4}),
    test::ByName());

TEST(ModeParameters, EditsAreReadAgainAtEveryPoint)
{
    const auto fermi = NewFermi();
    CountingWindow window;
    fermi->CalculatePoint(window, 10.0);
    window.SetEditText(Box::OneDonorDensity, "3e16");
    fermi->CalculatePoint(window, 10.1);

    EXPECT_PRED_FORMAT2(Identical, fermi->donorDensity1, 3e22);
    EXPECT_EQ(window.editReads, 4);
}

// A doping-mode index outside 0..2 reads nothing and leaves the parameters in force.
class NoModeSelected : public ::testing::TestWithParam<int> {};

TEST_P(NoModeSelected, ReusesThePreviousParameters)
{
    const auto fermi = NewFermi();
    const auto control = NewFermi();
    CountingWindow window;
    CountingWindow controlWindow;
    window.SetMode(1, {"39", "1e16", "45", "1e15"});
    controlWindow.SetMode(1, {"39", "1e16", "45", "1e15"});
    fermi->CalculatePoint(window, 10.0);
    control->CalculatePoint(controlWindow, 10.0);

    for (const Box box : AllBoxes()) {
        if (BoxNumber(box) < BoxNumber(Box::ConductionType))
            window.SetEditText(box, "abc");
    }
    window.forcedModeIndex = GetParam();
    window.editReads = 0;
    fermi->CalculatePoint(window, 10.1);
    control->CalculatePoint(controlWindow, 10.1);

    EXPECT_EQ(window.editReads, 0);
    EXPECT_EQ(fermi->dopingMode, GetParam());
    for (const Field field : AssignmentOrder[2])
        EXPECT_PRED_FORMAT2(Identical, (*fermi).*field, (*control).*field);
    EXPECT_EQ(fermi->pointCount, 2);
    EXPECT_PRED_FORMAT2(Identical, fermi->fermiLevels[1], control->fermiLevels[1]);
    EXPECT_PRED_FORMAT2(Identical, fermi->electronDensities[1], control->electronDensities[1]);
    EXPECT_PRED_FORMAT2(Identical, fermi->holeDensities[1], control->holeDensities[1]);
}

INSTANTIATE_TEST_SUITE_P(Indices, NoModeSelected, ::testing::Values(-1, 3, 7, -5),
    [](const auto& row) { return test::NumberName(row.param); });

struct RefusedRow {
    const char* name;
    int mode;
    Box box;
    std::string text;
    std::string message;
    int assignedBefore; // parameter fields that already hold this point's values
};

// A refused text ends the point: no row, no verdict, the counter already reset; the
// fields assigned before the refused edit keep their new values, the others their old.
class RefusedText : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedText, EndsTheFirstPointWithoutARow)
{
    const RefusedRow& row = GetParam();
    const auto fermi = NewFermi();
    const auto control = NewFermi();
    CountingWindow window;
    CountingWindow controlWindow;
    window.SetDopingModeIndex(row.mode);
    controlWindow.SetDopingModeIndex(row.mode);
    window.SetEditText(row.box, row.text);
    control->CalculatePoint(controlWindow, 10.0);

    FillParameters(*fermi, Stale);
    fermi->pointCount = 5;
    fermi->temperatures[0] = -1.0;
    fermi->temperatures[5] = -1.0;

    try {
        fermi->CalculatePoint(window, 10.0);
        FAIL() << "the text '" << row.text << "' was accepted";
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()), row.message);
    }

    EXPECT_EQ(fermi->pointCount, 0);
    EXPECT_EQ(fermi->temperatures[0], -1.0);
    EXPECT_EQ(fermi->temperatures[5], -1.0);
    EXPECT_EQ(window.EditText(Box::ConductionType), "不 明");
    EXPECT_EQ(window.conductionTypeWrites, 0);
    EXPECT_EQ(fermi->dopingMode, row.mode);
    EXPECT_PRED_FORMAT2(Identical, fermi->bandGap, control->bandGap);
    for (int i = 0; i < 8; ++i) {
        const Field field = AssignmentOrder[row.mode][static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_PRED_FORMAT2(Identical, (*fermi).*field, i < row.assignedBefore ? (*control).*field : Stale);
    }
}

const std::string Overflow = "浮動小数点演算でオーバーフローしました";

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    ::testing::Values(
        RefusedRow{"WordAsLevel", 0, Box::OneDonorLevel, "abc", "'abc' は浮動小数点数ではありません", 0},
        RefusedRow{"EmptyDensity", 0, Box::OneDonorDensity, "", "'' は浮動小数点数ではありません", 1},
        RefusedRow{"CommaDecimalMark", 1, Box::PairDonorDensity, "1,5", "'1,5' は浮動小数点数ではありません", 1},
        RefusedRow{"WordAsAcceptorLevel", 1, Box::PairAcceptorLevel, "abc", "'abc' は浮動小数点数ではありません", 4},
        RefusedRow{"WordAsLastDensity", 2, Box::Acceptor2Density, "x1e15", "'x1e15' は浮動小数点数ではありません", 7},
        RefusedRow{"DensityProductOverflows", 0, Box::OneDonorDensity, "1e303", Overflow, 1},
        RefusedRow{"NegativeDensityProductOverflows", 1, Box::PairAcceptorDensity, "-1e303", Overflow, 5},
        RefusedRow{"TextBeyondDoubleRange", 0, Box::OneDonorLevel, "1e309", Overflow, 0}),
    test::ByName());

struct AcceptedExtremeRow {
    const char* name;
    std::string densityText;
    double storedDensity; // m^-3
    double tolerance;     // relative; a subnormal text keeps only a few digits
};

class AcceptedExtremeDensity : public ::testing::TestWithParam<AcceptedExtremeRow> {};

TEST_P(AcceptedExtremeDensity, IsStoredAndSolved)
{
    const AcceptedExtremeRow& row = GetParam();
    const auto fermi = NewFermi();
    CountingWindow window;
    window.SetEditText(Box::OneDonorDensity, row.densityText);
    fermi->CalculatePoint(window, 10.0);

    EXPECT_PRED_FORMAT3(WithinRelative, fermi->donorDensity1, row.storedDensity, row.tolerance);
    EXPECT_EQ(fermi->pointCount, 1);
    EXPECT_TRUE(std::isfinite(fermi->fermiLevels[0])) << Full(fermi->fermiLevels[0]);
    EXPECT_TRUE(std::isfinite(fermi->electronDensities[0])) << Full(fermi->electronDensities[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, AcceptedExtremeDensity,
    ::testing::Values(AcceptedExtremeRow{"JustBelowOverflow", "1.7e302", 1.7e308, 1e-15},
                      AcceptedExtremeRow{"UnderflowsToZero", "1e-330", 0.0, 0.0},
                      AcceptedExtremeRow{"Subnormal", "1e-320", 1e-314, 1e-3}),
    test::ByName());

} // namespace
} // namespace fermisim::test
