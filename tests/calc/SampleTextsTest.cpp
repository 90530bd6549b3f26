// Box texts read into the sample a run takes: which boxes each doping mode reads and in what
// order, the units they are converted to, the zeros for impurities a mode leaves out, a
// refused text that stops the reading where it stands, and no mode keeping the parameters.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "files/SampleBoxes.h"
#include "support/CaseNames.h"

#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <utility>

namespace fermisim {

// A box in a failure message by its number.
static void PrintTo(Box box, std::ostream* os)
{
    *os << "box " << BoxNumber(box);
}

} // namespace fermisim

namespace fermisim::test {
namespace {

// The boxes as the reading sees them: texts for some boxes and "abc" in every other, so a
// box read out of turn cannot pass unnoticed; every box asked for is recorded in order.
class BoxTexts {
public:
    explicit BoxTexts(std::map<Box, std::string> texts) : texts_(std::move(texts)) {}

    std::function<std::string(Box)> Reader()
    {
        return [this](Box box) {
            reads.push_back(box);
            const auto text = texts_.find(box);
            return text == texts_.end() ? std::string("abc") : text->second;
        };
    }

    std::vector<Box> reads;

private:
    std::map<Box, std::string> texts_;
};

// The parameter boxes of each doping mode in the order they are read: level and density of
// each impurity in turn.
const std::vector<Box> BoxesOfMode[3] = {
    {Box::OneDonorLevel, Box::OneDonorDensity},
    {Box::PairDonorLevel, Box::PairDonorDensity, Box::PairAcceptorLevel, Box::PairAcceptorDensity},
    {Box::Donor1Level, Box::Donor1Density, Box::Donor2Level, Box::Donor2Density, Box::Acceptor1Level,
     Box::Acceptor1Density, Box::Acceptor2Level, Box::Acceptor2Density},
};

// The texts given, in their boxes.
std::map<Box, std::string> InBoxes(const std::vector<Box>& boxes, const std::vector<std::string>& texts)
{
    std::map<Box, std::string> placed;
    for (std::size_t i = 0; i < boxes.size() && i < texts.size(); ++i)
        placed[boxes[i]] = texts[i];
    return placed;
}

// The design texts of the mode's boxes.
std::map<Box, std::string> DesignTextsOf(int mode)
{
    std::map<Box, std::string> texts;
    for (const Box box : BoxesOfMode[mode])
        texts[box] = DesignText(box);
    return texts;
}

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

class ModeBoxes : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ModeBoxes, AreReadOnceInOrderAndTheRestZeroed)
{
    const ModeRow& row = GetParam();
    BoxTexts boxes(InBoxes(BoxesOfMode[row.mode], row.texts));
    SampleParameters sample = StaleSample();

    ReadSampleParameters(row.mode, boxes.Reader(), sample);

    EXPECT_EQ(boxes.reads, BoxesOfMode[row.mode]);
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
    Modes, ModeBoxes,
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
    BoxTexts boxes(InBoxes(BoxesOfMode[row.mode], row.texts));
    SampleParameters sample;
    ReadSampleParameters(row.mode, boxes.Reader(), sample);
    EXPECT_PRED_FORMAT2(SameSample, sample, Sample(row.mode, row.numbers));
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

class DesignTexts : public ::testing::TestWithParam<int> {};

// The window's texts when it opens give the default samples of the calculation tests.
TEST_P(DesignTexts, GiveTheDefaultSample)
{
    const int mode = GetParam();
    BoxTexts boxes(DesignTextsOf(mode));
    SampleParameters sample;
    ReadSampleParameters(mode, boxes.Reader(), sample);
    EXPECT_PRED_FORMAT2(SameSample, sample, DefaultSample(mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, DesignTexts, ::testing::Values(0, 1, 2),
                         [](const auto& row) { return test::NumberName(row.param); });

// A doping mode outside 0..2 reads no box and leaves the parameters as an earlier reading
// left them; the mode itself is taken.
class NoModeSelected : public ::testing::TestWithParam<int> {};

TEST_P(NoModeSelected, KeepsThePreviousParameters)
{
    const int mode = GetParam();
    SampleParameters sample = DefaultSample(1);
    SampleParameters expected = sample;
    expected.dopingMode = mode;
    BoxTexts boxes({});

    ReadSampleParameters(mode, boxes.Reader(), sample);

    EXPECT_TRUE(boxes.reads.empty()) << boxes.reads.size() << " boxes read";
    EXPECT_PRED_FORMAT2(SameSample, sample, expected);
}

INSTANTIATE_TEST_SUITE_P(Indices, NoModeSelected, ::testing::Values(-1, 3, 7, -5),
                         [](const auto& row) { return test::NumberName(row.param); });

struct RefusedRow {
    const char* name;
    int mode;
    Box box;
    std::string text;
    std::string message;
    int assignedBefore;  // parameters in the read order that already hold this reading's values
};

// A refused text throws its conversion error and ends the reading there: the boxes after it
// are not read, the parameters assigned before it keep their new values, the others their old.
class RefusedText : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedText, StopsTheReadingWhereItStands)
{
    const RefusedRow& row = GetParam();
    BoxTexts controlBoxes(DesignTextsOf(row.mode));
    SampleParameters control;
    ReadSampleParameters(row.mode, controlBoxes.Reader(), control);

    std::map<Box, std::string> texts = DesignTextsOf(row.mode);
    texts[row.box] = row.text;
    BoxTexts boxes(std::move(texts));
    SampleParameters sample = StaleSample();
    try {
        ReadSampleParameters(row.mode, boxes.Reader(), sample);
        FAIL() << "the text '" << row.text << "' was accepted";
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()), row.message);
    }

    const std::vector<Box>& modeBoxes = BoxesOfMode[row.mode];
    const auto refused = std::find(modeBoxes.begin(), modeBoxes.end(), row.box);
    ASSERT_NE(refused, modeBoxes.end());
    EXPECT_EQ(boxes.reads, std::vector<Box>(modeBoxes.begin(), refused + 1));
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
        RefusedRow{"WordAsLevel", 0, Box::OneDonorLevel, "abc", "'abc' は浮動小数点数ではありません", 0},
        RefusedRow{"EmptyDensity", 0, Box::OneDonorDensity, "", "'' は浮動小数点数ではありません", 1},
        RefusedRow{"CommaDecimalMark", 1, Box::PairDonorDensity, "1,5", "'1,5' は浮動小数点数ではありません", 1},
        // The second donor, absent from mode 1, is zeroed before the acceptor's turn.
        RefusedRow{"WordAsAcceptorLevel", 1, Box::PairAcceptorLevel, "abc", "'abc' は浮動小数点数ではありません", 4},
        RefusedRow{"WordAsSecondDonorLevel", 2, Box::Donor2Level, "1e", "'1e' は浮動小数点数ではありません", 2},
        RefusedRow{"WordAsLastDensity", 2, Box::Acceptor2Density, "x1e15", "'x1e15' は浮動小数点数ではありません", 7},
        RefusedRow{"DensityProductOverflows", 0, Box::OneDonorDensity, "1e303", Overflow, 1},
        RefusedRow{"NegativeDensityProductOverflows", 1, Box::PairAcceptorDensity, "-1e303", Overflow, 5},
        RefusedRow{"TextBeyondDoubleRange", 0, Box::OneDonorLevel, "1e309", Overflow, 0}),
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
    BoxTexts boxes({{Box::OneDonorLevel, "39"}, {Box::OneDonorDensity, row.densityText}});
    SampleParameters sample;
    ReadSampleParameters(0, boxes.Reader(), sample);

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
