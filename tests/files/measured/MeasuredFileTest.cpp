// Files of measured carrier densities as lab programs write them: separators, headers,
// encodings and line ends are found, and the points read with the columns the header
// suggests. Hall coefficients become densities r/(e·|R_H|).

#include "support/CaseNames.h"
#include "support/FileBytes.h"

#include "files/measured/MeasuredDataFile.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// Densities from R_H go through e and a division: equal to this relative tolerance.
constexpr double RelativeTolerance = 1e-10;

// One layout case: the raw bytes, what the scan should find, and the points the read should give.
// hallFactor is copied into the columns before reading and scales the densities taken from R_H.
struct MeasuredFile {
    const char* name;
    std::string bytes;
    ColumnSeparator separator;
    TextEncoding encoding;
    std::vector<std::string> header;
    std::vector<ColumnRole> roles;
    Carrier carrier;
    std::vector<MeasuredPoint> points;
    double hallFactor = 1;
};

void PrintTo(const MeasuredFile& file, std::ostream* out)
{
    *out << file.name;
}

class MeasuredFileTest : public ::testing::TestWithParam<MeasuredFile> {};

TEST_P(MeasuredFileTest, ScansTheLayoutAndReadsTheSuggestedColumns)
{
    const MeasuredFile& file = GetParam();

    const MeasuredFileScan scan = ScanMeasuredBytes("measured.txt", file.bytes);
    EXPECT_EQ(scan.separator, file.separator);
    EXPECT_EQ(scan.encoding, file.encoding);
    EXPECT_EQ(scan.header, file.header);
    // headerLine is 0 exactly when the scan found no header.
    EXPECT_EQ(scan.headerLine == 0, file.header.empty());
    EXPECT_EQ(scan.roles, file.roles);
    EXPECT_EQ(scan.columnCount, file.roles.size());

    // The columns come from the guessed roles. Only the Hall factor is set by the case, so the
    // points also test the role guess.
    MeasuredColumns columns = ColumnsFromRoles(scan.roles);
    columns.hallFactor = file.hallFactor;
    const MeasuredReading reading = ReadMeasuredSeries(scan, columns);
    EXPECT_EQ(reading.problems, std::vector<std::string>());
    ASSERT_EQ(reading.series.size(), 1u);
    EXPECT_EQ(reading.series[0].carrier, file.carrier);
    ASSERT_EQ(reading.series[0].points.size(), file.points.size());
    for (std::size_t i = 0; i < file.points.size(); ++i) {
        const MeasuredPoint& read = reading.series[0].points[i];
        const MeasuredPoint& expected = file.points[i];
        EXPECT_EQ(read.temperature, expected.temperature) << "point " << i;
        // Both tolerances scale with the density. An expected uncertainty of 0 therefore still
        // allows a tiny relative error.
        EXPECT_NEAR(read.density, expected.density, RelativeTolerance * expected.density) << "point " << i;
        EXPECT_NEAR(read.uncertainty, expected.uncertainty, RelativeTolerance * expected.density) << "point " << i;
    }
}

using enum ColumnRole;

// hall_sjis_tab_crlf.tsv holds R_H = -1/(e·n) for n = 1e17, 2e17 and 5e16 cm^-3 (e the SI
// value, 11 digits) with 1 % uncertainty, so the densities are r times these.
std::vector<MeasuredPoint> HallPoints(double hallFactor)
{
    // Each uncertainty is 1 % of its density, before and after scaling. With factor 1.18, the
    // first point becomes 1.18e17 with uncertainty 1.18e15.
    return {{77, hallFactor * 1e17, hallFactor * 1e15},
            {150.5, hallFactor * 2e17, hallFactor * 2e15},
            {300, hallFactor * 5e16, hallFactor * 5e14}};
}

// A positive R_H reads as holes. Lines led by # or % after blanks, and empty or blank lines, are
// skipped even between the header and the data. A last line with no line end is still read. Quoted
// header cells keep their commas, and columns that name nothing get None.
const MeasuredFile Files[] = {
    {"CommaSeparatedWithHeader", "T (K),n (cm^-3)\n100,1e15\n200, 2.5E+15\n",
     ColumnSeparator::Comma, TextEncoding::Utf8, {"T (K)", "n (cm^-3)"}, {Temperature, ElectronDensity},
     Carrier::Electrons, {{100, 1e15, 0}, {200, 2.5e15, 0}}},
    {"TabSeparatedShiftJisHallCoefficient", FixtureBytes("measured/hall_sjis_tab_crlf.tsv"),
     ColumnSeparator::Tab, TextEncoding::ShiftJis, {"温度(K)", "ホール係数(cm^3/C)", "誤差(cm^3/C)"},
     {Temperature, HallCoefficient, Uncertainty}, Carrier::Electrons, HallPoints(1)},
    {"HallFactor1Point18", FixtureBytes("measured/hall_sjis_tab_crlf.tsv"),
     ColumnSeparator::Tab, TextEncoding::ShiftJis, {"温度(K)", "ホール係数(cm^3/C)", "誤差(cm^3/C)"},
     {Temperature, HallCoefficient, Uncertainty}, Carrier::Electrons, HallPoints(1.18), 1.18},
    {"PositiveHallCoefficientIsHoles", "T,R_H\n300,+62.415090745\n",
     ColumnSeparator::Comma, TextEncoding::Utf8, {"T", "R_H"}, {Temperature, HallCoefficient},
     Carrier::Holes, {{300, 1e17, 0}}},
    {"BlankSeparatedWithoutHeader", "  50   3.0e14  1e12\n100\t1e15 2e12\n",
     ColumnSeparator::Blanks, TextEncoding::Utf8, {}, {Temperature, ElectronDensity, Uncertainty},
     Carrier::Electrons, {{50, 3e14, 1e12}, {100, 1e15, 2e12}}},
    {"BlankSeparatedHeaderWithUnits", "T (K)   p (cm^-3)\n300 1e16\n",
     ColumnSeparator::Blanks, TextEncoding::Utf8, {"T (K)", "p (cm^-3)"}, {Temperature, HoleDensity},
     Carrier::Holes, {{300, 1e16, 0}}},
    {"CommentsAndEmptyLines", "# sample A\n\n   % 2024-05-01\nT;p\n# cooled\n\n300;1e16\n\t\n400;2e16\n",
     ColumnSeparator::Semicolon, TextEncoding::Utf8, {"T", "p"}, {Temperature, HoleDensity},
     Carrier::Holes, {{300, 1e16, 0}, {400, 2e16, 0}}},
    {"CarriageReturnLineFeeds", "T,n\r\n100,1e15\r\n200,2e15",
     ColumnSeparator::Comma, TextEncoding::Utf8, {"T", "n"}, {Temperature, ElectronDensity},
     Carrier::Electrons, {{100, 1e15, 0}, {200, 2e15, 0}}},
    {"ByteOrderMarkAndCarriageReturns", FixtureBytes("measured/utf8_bom_cr.csv"),
     ColumnSeparator::Comma, TextEncoding::Utf8, {"T (K)", "p (cm^-3)", "σp (cm^-3)"},
     {Temperature, HoleDensity, Uncertainty}, Carrier::Holes, {{10, 1.5e13, 2e11}, {20, 3e14, 4e12}}},
    {"QuotedHeaderAndExtraColumns", "\"time (s)\",\"T (K)\",\"n (cm^-3, Hall)\",\"μ\"\n0,300,1e15,1200\n",
     ColumnSeparator::Comma, TextEncoding::Utf8, {"time (s)", "T (K)", "n (cm^-3, Hall)", "μ"},
     {None, Temperature, ElectronDensity, None}, Carrier::Electrons, {{300, 1e15, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Files, MeasuredFileTest, ::testing::ValuesIn(Files), ByName());

std::string CellsOf(const std::vector<std::string>& cells)
{
    return ::testing::PrintToString(cells);
}

TEST(MeasuredPreviewTest, KeepsTheFirstRowsWithTheirLineNumbersAndTheWidestRow)
{
    std::string text = "# comment\nT,n\n";
    for (int row = 1; row <= 30; ++row)
        text += std::to_string(row) + ",1e15" + (row == 3 ? ",5,6" : "") + "\n";

    const MeasuredFileScan scan = ScanMeasuredBytes("measured.csv", text);

    EXPECT_EQ(scan.headerLine, 2);
    ASSERT_EQ(scan.preview.size(), PreviewRowLimit);
    EXPECT_EQ(scan.preview.front().line, 3);
    EXPECT_EQ(CellsOf(scan.preview[2].cells), CellsOf({"3", "1e15", "5", "6"}));
    EXPECT_EQ(scan.preview.back().line, 2 + static_cast<int>(PreviewRowLimit));
    EXPECT_EQ(scan.columnCount, 4u);
}

// Each bad row gives one problem with its line in the file; the good rows give the points.
TEST(MeasuredRowsTest, ReportsEveryBadRowByItsLine)
{
    const std::string text =
        "T,n,dn\n"          // 1
        "# comment\n"       // 2
        "100,1e15,1e13\n"   // 3
        "abc,1e15\n"        // 4
        "-5,1e15\n"         // 5
        "0,1e15\n"          // 6
        "200,0\n"           // 7
        "200,-1e15\n"       // 8
        "200\n"             // 9
        "nan,1e15\n"        // 10
        "200,inf\n"         // 11
        "200,1e15,-1\n"     // 12
        "200,1e400\n"       // 13
        "200,1,5e15\n"      // 14: a decimal comma is two cells, the first a density of 1
        "200,\"1,5e15\"\n"  // 15
        "300,2e15,\n"       // 16: no uncertainty is 0
        ",1e15\n";          // 17
    const MeasuredFileScan scan = ScanMeasuredBytes("measured.csv", text);
    MeasuredColumns columns = ColumnsFromRoles(scan.roles);

    const MeasuredReading reading = ReadMeasuredSeries(scan, columns);

    EXPECT_EQ(reading.problems, (std::vector<std::string>{
                                    "4 行目: 1 列目 'abc' は数値ではありません",
                                    "5 行目: 1 列目 '-5' の温度が 0 K 以下です",
                                    "6 行目: 1 列目 '0' の温度が 0 K 以下です",
                                    "7 行目: 2 列目 '0' の密度が 0 以下です",
                                    "8 行目: 2 列目 '-1e15' の密度が 0 以下です",
                                    "9 行目: 2 列目がありません",
                                    "10 行目: 1 列目 'nan' は有限の数値ではありません",
                                    "11 行目: 2 列目 'inf' は有限の数値ではありません",
                                    "12 行目: 3 列目 '-1' の不確かさが負です",
                                    "13 行目: 2 列目 '1e400' は扱える範囲を超えた数値です",
                                    "15 行目: 2 列目 '1,5e15' は数値ではありません",
                                    "17 行目: 1 列目がありません",
                                }));
    // Under the limit, the count equals the number of messages kept.
    EXPECT_EQ(reading.problemCount, reading.problems.size());
    ASSERT_EQ(reading.series.size(), 1u);
    const std::vector<MeasuredPoint>& points = reading.series[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].density, 1e15);
    EXPECT_EQ(points[0].uncertainty, 1e13);
    EXPECT_EQ(points[1].density, 1) << "line 14";
    EXPECT_EQ(points[1].uncertainty, 5e15) << "line 14";
    EXPECT_EQ(points[2].temperature, 300);
    EXPECT_EQ(points[2].uncertainty, 0);
}

TEST(MeasuredRowsTest, LineNumbersCountEveryKindOfLineEnd)
{
    const MeasuredFileScan scan = ScanMeasuredBytes("mixed.txt", "T n\r\n1 1\r2 x\n\n3 1\r\n4 y\r");

    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));

    EXPECT_EQ(reading.problems, (std::vector<std::string>{"3 行目: 2 列目 'x' は数値ではありません",
                                                          "6 行目: 2 列目 'y' は数値ではありません"}));
}

struct HallSigns {
    const char* name;
    std::string rows;
    Carrier carrier;
    std::vector<double> temperatures;
    std::vector<std::string> problems;
};

class HallSignTest : public ::testing::TestWithParam<HallSigns> {};

// A Hall coefficient is one carrier's density only where that carrier dominates: rows whose
// sign goes against most rows are reported, not read as the other carrier.
TEST_P(HallSignTest, TheMajoritySignTellsTheCarrierAndTheOthersAreReported)
{
    const HallSigns& signs = GetParam();
    const MeasuredFileScan scan = ScanMeasuredBytes("hall.csv", "T,R_H\n" + signs.rows);

    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));

    ASSERT_EQ(reading.series.size(), 1u);
    EXPECT_EQ(reading.series[0].carrier, signs.carrier);
    std::vector<double> temperatures;
    for (const MeasuredPoint& point : reading.series[0].points)
        temperatures.push_back(point.temperature);
    EXPECT_EQ(temperatures, signs.temperatures);
    EXPECT_EQ(reading.problems, signs.problems);
}

const std::string Minority = " のホール係数の符号がほかの多くの行と逆です（一種類のキャリアの密度としては読みません）";

// A row's R_H sign votes for a carrier. With equal votes, the first readable row decides.
// Unreadable rows cast no vote: in BadRowsDoNotVote, two negatives beat one positive. Zero is
// reported as its own problem, not as a minority sign.
const HallSigns HallSignRows[] = {
    {"MostNegative", "100,-50\n200,-60\n300,+2\n400,-70\n", Carrier::Electrons, {100, 200, 400},
     {"4 行目: 2 列目 '+2'" + Minority}},
    {"MostPositive", "100,5\n200,-6\n300,7\n", Carrier::Holes, {100, 300}, {"3 行目: 2 列目 '-6'" + Minority}},
    {"TieGoesToTheFirstRow", "100,5\n200,-6\n", Carrier::Holes, {100}, {"3 行目: 2 列目 '-6'" + Minority}},
    {"BadRowsDoNotVote", "100,5\nx,-1\ny,-1\n200,-6\n300,-7\n", Carrier::Electrons, {200, 300},
     {"2 行目: 2 列目 '5'" + Minority, "3 行目: 1 列目 'x' は数値ではありません",
      "4 行目: 1 列目 'y' は数値ではありません"}},
    {"ZeroIsNoCarrier", "100,-5\n200,0\n", Carrier::Electrons, {100}, {"3 行目: 2 列目 '0' のホール係数が 0 です"}},
};

INSTANTIATE_TEST_SUITE_P(Signs, HallSignTest, ::testing::ValuesIn(HallSignRows), ByName());

TEST(MeasuredRowsTest, KeepsTheFirstHundredProblemsAndCountsTheRest)
{
    std::string text = "T,n\n300,1e15\n";
    for (int row = 0; row < 1000; ++row)
        text += "300,bad\n";
    const MeasuredFileScan scan = ScanMeasuredBytes("broken.csv", text);

    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));

    EXPECT_EQ(reading.problemCount, 1000u);
    ASSERT_EQ(reading.problems.size(), ProblemLimit);
    EXPECT_EQ(reading.problems.front(), "3 行目: 2 列目 'bad' は数値ではありません");
    EXPECT_EQ(reading.problems.back(), "102 行目: 2 列目 'bad' は数値ではありません");
    const std::string text100 = ProblemsText(reading);
    // The text ends with the last kept message, followed by a line giving the count of the rest.
    EXPECT_TRUE(text100.ends_with("\n102 行目: 2 列目 'bad' は数値ではありません\nほかに 900 件の問題があります"))
        << text100.substr(text100.size() - 200);
}

// The n column is negative in all seven rows, so no point reads. The error names the file, then
// only the first five problems, then a count of the remaining two.
TEST(MeasuredRowsTest, AChoiceThatGivesNoPointIsRefusedNamingTheFirstProblems)
{
    std::string text = "T,n,p\n";
    for (int row = 1; row <= 7; ++row)
        text += std::to_string(100 * row) + ",-1e15,1e15\n";
    const MeasuredFileScan scan = ScanMeasuredBytes("negative.csv", text);

    try {
        ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));
        ADD_FAILURE() << "read without a point";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "ファイル negative.csv を読み込めませんでした（測定点として読める行がありません）"
                  "\n2 行目: 2 列目 '-1e15' の密度が 0 以下です\n3 行目: 2 列目 '-1e15' の密度が 0 以下です"
                  "\n4 行目: 2 列目 '-1e15' の密度が 0 以下です\n5 行目: 2 列目 '-1e15' の密度が 0 以下です"
                  "\n6 行目: 2 列目 '-1e15' の密度が 0 以下です\nほかに 2 件の問題があります");
    }

    // Picks the third column, p, as hole density, with no uncertainty column. All seven rows then
    // read from the same scan.
    const MeasuredColumns holes{0, 2, MeasuredQuantity::HoleDensity, std::nullopt};
    const MeasuredReading reading = ReadMeasuredSeries(scan, holes);
    ASSERT_EQ(reading.series.size(), 1u);
    EXPECT_EQ(reading.series[0].carrier, Carrier::Holes);
    EXPECT_EQ(reading.series[0].points.size(), 7u) << "the other column of the same file reads";
}

} // namespace
} // namespace fermisim::test
