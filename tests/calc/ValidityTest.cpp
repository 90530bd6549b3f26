// Rows that a result names as breaking charge neutrality (Boltzmann statistics in silicon,
// whose bisection cannot leave the gap) or as outside the validity of Boltzmann statistics
// (the level within 3 kT of a band edge), and the text of their temperatures.

#include "CalcTestSupport.h"

#include "calc/Sweep.h"
#include "calc/Validity.h"
#include "support/CaseNames.h"
#include "base/Conversions.h"

namespace fermisim::test {
namespace {

constexpr int SweepRows = 9901;

// The balance at a band edge of row i's temperature: which way the balancing level lies.
Balance BalanceAtEdge(const SampleParameters& sample, double T, bool conductionEdge)
{
    const CrystalModel model(CarrierModel{}, sample);
    const TemperaturePoint point = PrepareTemperature(model, T);
    return BalanceAt(model, point, conductionEdge ? point.bandGap : 0.0);
}

struct EdgeRow {
    const char* name;
    SampleParameters sample;
    bool conductionEdge;  // the level stops at Ec (donors) or at Ev (acceptors)
};

class UnbalancedRows : public ::testing::TestWithParam<EdgeRow> {};

// Named rows are exactly those whose balancing level lies beyond the band edge: P > N at Ec
// (more electrons needed than the edge gives), or P < N at Ev. The rows themselves are the
// bisection's own, pinned at the edge.
TEST_P(UnbalancedRows, AreThoseWhoseLevelLiesBeyondTheEdge)
{
    const EdgeRow& row = GetParam();
    const SweepResult result = Sweep(row.sample, CarrierModel{});
    ASSERT_FALSE(result.unbalanced.empty());
    for (int i = 0; i < SweepRows; ++i) {
        const double T = result.rows[static_cast<std::size_t>(i)].temperature;
        const Balance edge = BalanceAtEdge(row.sample, T, row.conductionEdge);
        const bool beyond = row.conductionEdge ? edge.P > edge.N : edge.P < edge.N;
        ASSERT_EQ(InSpans(result.unbalanced, i), beyond) << "row " << i << " at " << T << " K: P = " << Full(edge.P)
                                                         << ", N = " << Full(edge.N);
    }
    // Every unbalanced row is also degenerate: its level sits at the band edge.
    for (const RowSpan& span : result.unbalanced) {
        EXPECT_TRUE(InSpans(result.degenerate, span.first));
        EXPECT_TRUE(InSpans(result.degenerate, span.last));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, UnbalancedRows,
    ::testing::Values(EdgeRow{"DonorsAt1e21", Sample(0, {39, 1e21}), true},
                      EdgeRow{"DonorsAt5e20", Sample(0, {39, 5e20}), true},
                      EdgeRow{"AcceptorsAt1e21", Sample(1, {39, 0, 45, 1e21}), false}),
    test::ByName());

TEST(UnbalancedRows, AreNamedByTheirTemperatures)
{
    const SweepResult result = Sweep(Sample(0, {39, 1e21}), CarrierModel{});
    ASSERT_EQ(result.unbalanced.size(), 1u);
    EXPECT_EQ(result.unbalanced.front().last, SweepRows - 1);
    const std::string range = TemperatureSpansText(result.rows, result.unbalanced);
    EXPECT_EQ(range, FormatGeneral(result.rows[static_cast<std::size_t>(result.unbalanced.front().first)].temperature)
                         + " K～1000 K");
}

TEST(UnbalancedRows, SpansOfSeveralPartsAreJoined)
{
    std::vector<ResultRow> rows;
    for (const double T : {10.0, 10.1, 10.2, 10.3, 10.4})
        rows.push_back(RowFromStoredValues(T, 0.5, 1, 1));
    std::vector<RowSpan> spans;
    for (const int row : {0, 1, 3})
        AddRowToSpans(spans, row);
    EXPECT_EQ(spans, (std::vector<RowSpan>{{0, 1}, {3, 3}}));
    EXPECT_EQ(TemperatureSpansText(rows, spans), "10 K～10.1 K、10.3 K");
}

struct ModelCase {
    const char* name;
    CarrierModel model;
    SampleParameters sample;
};

class NeutralSweep : public ::testing::TestWithParam<ModelCase> {};

// No row breaks neutrality: samples of the default model up to
// 1e18 cm^-3 with the design's impurity levels, and heavy doping with a wide bracket.
TEST_P(NeutralSweep, NamesNoUnbalancedRow)
{
    const ModelCase& c = GetParam();
    const SweepResult result = Sweep(c.sample, c.model);
    EXPECT_TRUE(result.unbalanced.empty()) << TemperatureSpansText(result.rows, result.unbalanced);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, NeutralSweep,
    ::testing::Values(
        ModelCase{"DefaultDonors1e18", {}, Sample(0, {39, 1e18})},
        ModelCase{"DefaultAcceptors1e18", {}, Sample(1, {39, 1e15, 45, 1e18})},
        ModelCase{"DefaultTwoOfEach1e18", {}, Sample(2, {39, 1e18, 100, 1e18, 45, 1e15, 100, 1e15})},
        ModelCase{"FermiDiracSi1e21", {Statistics::FermiDirac, Crystal::Si}, Sample(0, {39, 1e21})},
        ModelCase{"BoltzmannGaAs1e19", {Statistics::Boltzmann, Crystal::GaAs}, Sample(0, {5.8, 1e19})},
        ModelCase{"BoltzmannGeAcceptors1e21", {Statistics::Boltzmann, Crystal::Ge}, Sample(1, {10, 0, 10, 1e21})}),
    test::ByName());

// GaAs with 5.8 meV donors at 1e19 cm^-3: the level lies inside the conduction band, and the
// balance found there gives some three times the electrons that the band edge would (4.0e17
// cm^-3 at 300 K).
TEST(WideBracket, FindsTheLevelInsideTheBand)
{
    const SweepResult result = Sweep(Sample(0, {5.8, 1e19}), {Statistics::Boltzmann, Crystal::GaAs});
    const ResultRow& at300K = result.rows[static_cast<std::size_t>(RowOf(3000))];
    ASSERT_EQ(at300K.temperature, 300.0);
    EXPECT_PRED_FORMAT3(WithinRelative, at300K.electronDensity, 1.2e18, 0.02);
    const CrystalModel band({Statistics::Boltzmann, Crystal::GaAs});
    EXPECT_GT(at300K.fermiLevel, BandGapAt(band, 300.0L) / band.Charge());
}

struct DegenerateCase {
    const char* name;
    CarrierModel model;
    double kTFromEdge;     // the level's distance from the edge, in units of kT
    bool conductionEdge;   // measured below Ec, else above Ev
    bool degenerate;
};

class DegenerateRow : public ::testing::TestWithParam<DegenerateCase> {};

// A row at 300 K whose level lies the given kT from a band edge: within 3 kT (or beyond the
// edge) Boltzmann statistics are outside their validity; Fermi-Dirac statistics never are.
TEST_P(DegenerateRow, IsWithin3kTOfABandEdge)
{
    const DegenerateCase& c = GetParam();
    const CrystalModel band(c.model);
    const double kT = band.Boltzmann() * 300.0 / band.Charge();  // eV
    const double gap = BandGapAt(band, 300.0L) / band.Charge();   // eV
    const double level = c.conductionEdge ? gap - c.kTFromEdge * kT : c.kTFromEdge * kT;
    const std::vector<ResultRow> rows{RowFromStoredValues(300.0, RoundFixed6(level), 1, 1),
                                      RowFromStoredValues(300.0, RoundFixed6(gap / 2), 1, 1)};
    const std::vector<RowSpan> expected = c.degenerate ? std::vector<RowSpan>{{0, 0}} : std::vector<RowSpan>{};
    EXPECT_EQ(DegenerateRows(rows, c.model), expected) << "level " << level << " eV, gap " << gap << " eV";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DegenerateRow,
    ::testing::Values(DegenerateCase{"NearConductionEdge", {}, 2.9, true, true},
                      DegenerateCase{"ClearOfConductionEdge", {}, 3.1, true, false},
                      DegenerateCase{"NearValenceEdge", {}, 2.9, false, true},
                      DegenerateCase{"ClearOfValenceEdge", {}, 3.1, false, false},
                      DegenerateCase{"InsideConductionBand", {}, -1.0, true, true},
                      DegenerateCase{"BelowValenceEdge", {}, -1.0, false, true},
                      DegenerateCase{"GaAsNearItsOwnEdge", {Statistics::Boltzmann, Crystal::GaAs}, 2.9, true, true},
                      DegenerateCase{"GaAsClearOfItsOwnEdge", {Statistics::Boltzmann, Crystal::GaAs}, 3.1, true, false},
                      DegenerateCase{"FermiDiracNeverDegenerate", {Statistics::FermiDirac, Crystal::Si}, 1.0, true,
                                     false}),
    test::ByName());

class ValidSweep : public ::testing::TestWithParam<ModelCase> {};

// The design's samples of the default model up to 1e18 cm^-3 keep their level more than
// 3 kT from both band edges at every row (39 meV donors at 1e18 come closest, 3.25 kT at 166 K).
TEST_P(ValidSweep, HasNoDegenerateRow)
{
    const ModelCase& c = GetParam();
    const SweepResult result = Sweep(c.sample, c.model);
    EXPECT_TRUE(result.degenerate.empty()) << TemperatureSpansText(result.rows, result.degenerate);
    EXPECT_EQ(NameWithValidity("計算結果", result.degenerate), "計算結果");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ValidSweep,
    ::testing::Values(ModelCase{"Donors1e18", {}, Sample(0, {39, 1e18})},
                      ModelCase{"DonorsAndAcceptors1e18", {}, Sample(1, {39, 1e18, 45, 1e15})},
                      ModelCase{"Acceptors1e18", {}, Sample(1, {39, 1e15, 45, 1e18})},
                      ModelCase{"TwoOfEach1e18", {}, Sample(2, {39, 1e18, 100, 1e18, 45, 1e15, 100, 1e15})},
                      ModelCase{"DesignDefaults", {}, Sample(1, {39, 1e16, 45, 1e15})}),
    test::ByName());

TEST(DegenerateSweep, MarksItsName)
{
    const SweepResult result = Sweep(Sample(0, {5.8, 1e19}), {Statistics::Boltzmann, Crystal::GaAs});
    EXPECT_EQ(result.degenerate, (std::vector<RowSpan>{{0, SweepRows - 1}}));
    EXPECT_EQ(NameWithValidity("計算結果", result.degenerate), "計算結果 ※縮退");
}

} // namespace
} // namespace fermisim::test
