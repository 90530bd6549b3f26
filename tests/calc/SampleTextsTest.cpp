// Typed texts read into the sample a run takes: which impurity each text of a doping mode
// goes to, the units they are converted to, the zeros for impurities a mode leaves out, a
// refused text that stops the reading where it stands, and no mode keeping the parameters.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "support/CaseNames.h"

#include "base/Errors.h"

#include <array>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// The eight parameters in the order a reading assigns them: each impurity in turn, its
// level and then its density.
struct Field {
    Impurity impurity;
    double ImpurityParameters::*member;
};

constexpr Field ReadOrder[8] = {
    {Impurity::Donor1, &ImpurityParameters::level},    {Impurity::Donor1, &ImpurityParameters::density},
    {Impurity::Donor2, &ImpurityParameters::level},    {Impurity::Donor2, &ImpurityParameters::density},
    {Impurity::Acceptor1, &ImpurityParameters::level}, {Impurity::Acceptor1, &ImpurityParameters::density},
    {Impurity::Acceptor2, &ImpurityParameters::level}, {Impurity::Acceptor2, &ImpurityParameters::density},
};

double ValueOf(const SampleParameters& sample, const Field& field)
{
    return sample[field.impurity].*field.member;
}

// A sample left by an earlier reading: every parameter 7 and a mode no reading gives.
constexpr double Stale = 7.0;

SampleParameters StaleSample()
{
    SampleParameters sample;
    sample.dopingMode = 9;
    for (const Impurity impurity : AllImpurities)
        sample[impurity] = {Stale, Stale};
    return sample;
}

struct ModeRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    // Levels in meV and densities in cm^-3 in the read order; 0 for what the mode leaves out.
    std::array<double, 8> typed;
};

class ModeTexts : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ModeTexts, GoToTheModesImpuritiesInOrderAndTheRestZeroed)
{
    const ModeRow& row = GetParam();
    SampleParameters sample = StaleSample();

    ReadSampleTexts(row.mode, row.texts, sample);

    EXPECT_EQ(sample.dopingMode, row.mode);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const double value = ValueOf(sample, ReadOrder[i]);
        if (i % 2 == 0) {
            // meV to J through the program's own charge.
            EXPECT_PRED_FORMAT3(WithinRelative, value, row.typed[i] * 1e-3 * 1.609e-19, 1e-15);
            EXPECT_PRED_FORMAT2(Identical, value, LevelFromMilliElectronVolts(row.typed[i]));
        } else {
            // cm^-3 to m^-3, exact for these densities.
            EXPECT_PRED_FORMAT2(Identical, value, row.typed[i] * 1e6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTexts,
    ::testing::Values(
        ModeRow{"OneDonor", 0, {"39", "1e16"}, {39, 1e16, 0, 0, 0, 0, 0, 0}},
        ModeRow{"DonorAndAcceptor", 1, {"39", "1e16", "45", "1e15"}, {39, 1e16, 0, 0, 45, 1e15, 0, 0}},
        ModeRow{"TwoOfEach", 2, {"39", "2e15", "100", "3e15", "45", "1e15", "160", "4e14"},
                {39, 2e15, 100, 3e15, 45, 1e15, 160, 4e14}},
        ModeRow{"BlanksAndSignsAccepted", 1, {" -39 ", "+1E16", "0", "0"}, {-39, 1e16, 0, 0, 0, 0, 0, 0}}),
    test::ByName());

struct TypedRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    std::vector<double> numbers;
};

class TextsAndNumbers : public ::testing::TestWithParam<TypedRow> {};

// The calculation tests build their samples from numbers: a text gives the sample its
// number gives, down to the sign of zero and subnormal densities.
TEST_P(TextsAndNumbers, GiveTheSameSample)
{
    const TypedRow& row = GetParam();
    EXPECT_PRED_FORMAT2(SameSample, SampleFromTexts(row.mode, row.texts), Sample(row.mode, row.numbers));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, TextsAndNumbers,
    ::testing::Values(TypedRow{"NegativeZeroDensity", 0, {"39", "-0"}, {39, -0.0}},
                      TypedRow{"SubnormalDensity", 0, {"39", "1e-315"}, {39, 1e-315}},
                      TypedRow{"LargestDensity", 0, {"39", "1e302"}, {39, 1e302}},
                      TypedRow{"LevelBeyondTheBand", 1, {"39", "1e15", "10000", "1e16"}, {39, 1e15, 10000, 1e16}},
                      TypedRow{"TwoOfEachTinyAndHuge", 2, {"39", "1e-20", "100", "1e-300", "45", "1e-315", "100", "1e302"},
                               {39, 1e-20, 100, 1e-300, 45, 1e-315, 100, 1e302}}),
    test::ByName());

// A doping mode outside 0..2 reads no text and leaves the parameters as an earlier reading
// left them; the mode itself is taken.
class NoModeSelected : public ::testing::TestWithParam<int> {};

TEST_P(NoModeSelected, KeepsThePreviousParameters)
{
    const int mode = GetParam();
    SampleParameters sample = DefaultSample(1);
    SampleParameters expected = sample;
    expected.dopingMode = mode;

    ReadSampleTexts(mode, {"abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc"}, sample);

    EXPECT_PRED_FORMAT2(SameSample, sample, expected);
}

INSTANTIATE_TEST_SUITE_P(Indices, NoModeSelected, ::testing::Values(-1, 3, 7, -5),
                         [](const auto& row) { return test::NumberName(row.param); });

// Texts of the two-of-each mode; a mode with fewer impurities takes the first of them.
const std::vector<std::string> TwoOfEachTexts{"39", "2e15", "100", "3e15", "45", "1e15", "160", "4e14"};
constexpr std::size_t ModeTextCount[3] = {2, 4, 8};

struct RefusedRow {
    const char* name;
    int mode;
    std::size_t place;  // of the refused text among the mode's texts
    std::string text;
    std::string message;
    int assignedBefore;  // parameters in the read order that already hold this reading's values
};

// A refused text throws its conversion error and ends the reading there: the texts after it
// are not read, the parameters assigned before it keep their new values, the others their old.
class RefusedText : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedText, StopsTheReadingWhereItStands)
{
    const RefusedRow& row = GetParam();
    const SampleParameters control = SampleFromTexts(row.mode, TwoOfEachTexts);

    std::vector<std::string> texts = TwoOfEachTexts;
    texts.resize(ModeTextCount[row.mode]);
    texts.at(row.place) = row.text;
    SampleParameters sample = StaleSample();
    try {
        ReadSampleTexts(row.mode, texts, sample);
        FAIL() << "the text '" << row.text << "' was accepted";
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()), row.message);
    }

    EXPECT_EQ(sample.dopingMode, row.mode);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Field& field = ReadOrder[i];
        EXPECT_PRED_FORMAT2(Identical, ValueOf(sample, field), i < row.assignedBefore ? ValueOf(control, field) : Stale);
    }
}

const std::string Overflow = "浮動小数点演算でオーバーフローしました";

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    ::testing::Values(
        RefusedRow{"WordAsLevel", 0, 0, "abc", "'abc' は浮動小数点数ではありません", 0},
        RefusedRow{"EmptyDensity", 0, 1, "", "'' は浮動小数点数ではありません", 1},
        RefusedRow{"CommaDecimalMark", 1, 1, "1,5", "'1,5' は浮動小数点数ではありません", 1},
        // The second donor, absent from mode 1, is zeroed before the acceptor's turn.
        RefusedRow{"WordAsAcceptorLevel", 1, 2, "abc", "'abc' は浮動小数点数ではありません", 4},
        RefusedRow{"WordAsSecondDonorLevel", 2, 2, "1e", "'1e' は浮動小数点数ではありません", 2},
        RefusedRow{"WordAsLastDensity", 2, 7, "x1e15", "'x1e15' は浮動小数点数ではありません", 7},
        RefusedRow{"DensityProductOverflows", 0, 1, "1e303", Overflow, 1},
        RefusedRow{"NegativeDensityProductOverflows", 1, 3, "-1e303", Overflow, 5},
        RefusedRow{"TextBeyondDoubleRange", 0, 0, "1e309", Overflow, 0}),
    test::ByName());

struct AcceptedExtremeRow {
    const char* name;
    std::string densityText;
    double storedDensity;  // m^-3
    double tolerance;      // relative; a subnormal text keeps only a few digits
};

class AcceptedExtremeDensity : public ::testing::TestWithParam<AcceptedExtremeRow> {};

TEST_P(AcceptedExtremeDensity, IsStoredAndSolved)
{
    const AcceptedExtremeRow& row = GetParam();
    const SampleParameters sample = SampleFromTexts(0, {"39", row.densityText});

    EXPECT_PRED_FORMAT3(WithinRelative, sample.donor1.density, row.storedDensity, row.tolerance);
    const ResultRow point = SolvePoint(sample, CarrierModel{}, 10.0);
    EXPECT_TRUE(std::isfinite(point.fermiLevel)) << Full(point.fermiLevel);
    EXPECT_TRUE(std::isfinite(point.electronDensity)) << Full(point.electronDensity);
    EXPECT_TRUE(std::isfinite(point.holeDensity)) << Full(point.holeDensity);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, AcceptedExtremeDensity,
    ::testing::Values(AcceptedExtremeRow{"JustBelowOverflow", "1.7e302", 1.7e308, 1e-15},
                      AcceptedExtremeRow{"UnderflowsToZero", "1e-330", 0.0, 0.0},
                      AcceptedExtremeRow{"Subnormal", "1e-320", 1e-314, 1e-3}),
    test::ByName());

} // namespace
} // namespace fermisim::test
