// fit: files of measurements written here from the program's own sweep (with a little
// deterministic noise) give back the sample they came from; the CSV table, the summary on
// standard error, the temperature range, the Hall factor, and every refusal with its status.

#include "BatchTestSupport.h"
#include "calc/FitTestSupport.h"

#include "calc/CrystalConstants.h"
#include "calc/Sweep.h"
#include "files/measured/MeasuredDataFile.h"
#include "base/Conversions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// The measured points: one donor of 45 meV at 1e16 cm^-3, 40 temperatures from 20 K to
// 400 K evenly spaced in 1/T, densities with 2 % noise in ln.
constexpr double TrueLevel = 45;
constexpr double TrueDensity = 1e16;
constexpr double Noise = 0.02;
constexpr int PointCount = 40;

MeasuredSeries DonorSeries(bool withUncertainty = false)
{
    const SweepResult sweep = Sweep(Sample(0, {TrueLevel, TrueDensity}), CarrierModel{});
    return SyntheticSeries(sweep, Carrier::Electrons, GridTemperatures(20, 400, PointCount), Noise, 1,
                           withUncertainty);
}

std::string Number(double value)
{
    return FormatScientific8(value);
}

// A file of measurements: the header line, then per point the temperature and the value the
// column holds, with the uncertainty when the series has one.
std::string Table(const std::string& header, const MeasuredSeries& series, double (*column)(const MeasuredPoint&))
{
    std::string text = "# made from the sweep of one donor\n" + header + '\n';
    for (const MeasuredPoint& point : series.points) {
        text += Number(point.temperature) + ',' + Number(column(point));
        if (point.uncertainty > 0)
            text += ',' + Number(point.uncertainty);
        text += '\n';
    }
    return text;
}

double Density(const MeasuredPoint& point)
{
    return point.density;
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

struct ParameterLine {
    std::string name;
    std::optional<double> value;          // none where the line says undetermined
    std::optional<double> standardError;  // none where the line says undetermined
    std::string unit;
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The table fit prints, each number read back with the program's locale-independent reader.
std::vector<ParameterLine> ReadTable(const std::string& out)
{
    const std::vector<std::string> lines = Lines(out);
    std::vector<ParameterLine> table;
    if (lines.empty() || lines.front() != "parameter,value,standard error,unit") {
        ADD_FAILURE() << "no header line in:\n" << out;
        return table;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        if (fields.size() != 4) {
            ADD_FAILURE() << "line " << i + 1 << " has " << fields.size() << " fields: " << lines[i];
            continue;
        }
        ParameterLine line{fields[0], std::nullopt, std::nullopt, fields[3]};
        if (fields[1] != "undetermined")
            line.value = StrToFloat(fields[1]);
        if (fields[2] != "undetermined")
            line.standardError = StrToFloat(fields[2]);
        table.push_back(line);
    }
    return table;
}

// The number after "label: " in the summary on standard error.
double SummaryNumber(const std::string& err, const std::string& label)
{
    const std::size_t at = err.find(label + ": ");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << label << " in: " << err;
        return NAN;
    }
    const std::size_t start = at + label.size() + 2;
    return StrToFloat(err.substr(start, err.find(' ', start) - start));
}

// The fitted level and density of the donor: within 3 standard errors and 2 % of the truth.
void ExpectTheDonor(const std::vector<ParameterLine>& table)
{
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "Ed");
    EXPECT_EQ(table[0].unit, "meV");
    EXPECT_EQ(table[1].name, "Nd");
    EXPECT_EQ(table[1].unit, "cm^-3");
    for (const auto& [line, truth] : {std::pair{table[0], TrueLevel}, std::pair{table[1], TrueDensity}}) {
        ASSERT_TRUE(line.value && line.standardError) << line.name;
        EXPECT_GT(*line.standardError, 0) << line.name;
        EXPECT_LT(std::fabs(*line.value - truth), 3 * *line.standardError) << line.name << " = " << *line.value;
        EXPECT_LT(std::fabs(*line.value / truth - 1), 0.02) << line.name << " = " << *line.value;
    }
}

class FitCommand : public ::testing::Test {
protected:
    void SetUp() override { Write(folder.Path() / "donor.csv", Table("T (K),n (cm^-3)", DonorSeries(), Density)); }

    // fit of donor.csv in mode 0 from a start away from the truth, with more arguments.
    Outcome FitDonor(const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> arguments{"fit", "donor.csv", "0", "30", "3e15", "--free", "Ed,Nd"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return folder.Run(arguments);
    }

    const WorkingFolder folder;
};

TEST_F(FitCommand, FindsTheDonorTheMeasurementsCameFrom)
{
    const Outcome outcome = FitDonor();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ExpectTheDonor(ReadTable(outcome.out));
    EXPECT_EQ(SummaryNumber(outcome.err, "points"), PointCount) << outcome.err;
    EXPECT_GT(SummaryNumber(outcome.err, "iterations"), 0) << outcome.err;
    // Unweighted, the reduced chi-square is the variance of the noise in ln.
    EXPECT_NEAR(SummaryNumber(outcome.err, "reduced chi-square"), Noise * Noise, 0.5 * Noise * Noise) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "unweighted")) << outcome.err;
}

TEST_F(FitCommand, PrintsTheSameEveryTimeAndAsTheExecutable)
{
    const Outcome first = FitDonor();
    const Outcome second = FitDonor();
    const Outcome executable = folder.RunExecutable({"fit", "donor.csv", "0", "30", "3e15", "--free", "Ed,Nd"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.err, first.err);
    EXPECT_EQ(executable.status, 0) << executable.err;
    EXPECT_EQ(executable.out, first.out);
}

// The parameters in the order --free names them, whatever the mode's order.
TEST_F(FitCommand, ListsTheParametersInTheOrderNamed)
{
    const Outcome outcome = folder.Run({"fit", "donor.csv", "0", "30", "3e15", "--free", "Nd,Ed"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<ParameterLine> table = ReadTable(outcome.out);
    ASSERT_EQ(table.size(), 2u);
    std::swap(table[0], table[1]);
    ExpectTheDonor(table);
}

// An uncompensated sample fitted with an acceptor: the data cannot tell its density, which
// has neither value nor standard error, and standard error says why.
TEST_F(FitCommand, CallsTheAcceptorOfAnUncompensatedSampleUndetermined)
{
    const Outcome outcome = folder.Run({"fit", "donor.csv", "1", "30", "3e15", "45", "1e14", "--free", "Ed,Nd,Na"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(Contains(outcome.out, "\nNa,undetermined,undetermined,cm^-3\n")) << outcome.out;
    std::vector<ParameterLine> table = ReadTable(outcome.out);
    ASSERT_EQ(table.size(), 3u) << outcome.out;
    EXPECT_EQ(table[2].name, "Na");
    table.pop_back();
    ExpectTheDonor(table);
    EXPECT_TRUE(Contains(outcome.err, "Na undetermined: the points in the range do not change with it, "
                                      "or only together with another parameter\n"))
        << outcome.err;
}

// With nothing but that density free, the fit gives no values: status 3, nothing printed,
// the parameter's cause and the reason on standard error.
TEST_F(FitCommand, GivesNoValuesWhenNothingIsDetermined)
{
    const Outcome outcome = folder.Run({"fit", "donor.csv", "1", "45", "1e16", "45", "1e14", "--free", "Na"});
    EXPECT_EQ(outcome.status, 3) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err, "Na undetermined: ")) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "the fit gave no values: the data determine none of the free parameters"))
        << outcome.err;
}

// Densities made in the reference silicon are fitted in it from a poor start: the crystal's
// own charge does not hold the fit at its start.
TEST_F(FitCommand, FindsTheDonorInTheReferenceSilicon)
{
    const CarrierModel reference{Statistics::Boltzmann, Crystal::SiReference};
    const MeasuredSeries series = SyntheticSeries(Sweep(Sample(0, {TrueLevel, TrueDensity}), reference),
                                                  Carrier::Electrons, GridTemperatures(20, 400, PointCount), Noise, 1);
    Write(folder.Path() / "reference.csv", Table("T,n", series, Density));
    const Outcome outcome =
        folder.Run({"fit", "reference.csv", "0", "60", "3e15", "--free", "Ed,Nd", "--crystal", "Si-ref"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ExpectTheDonor(ReadTable(outcome.out));
}

// Rows at temperatures the model is not made for are left out, each named; the rest is fitted.
TEST_F(FitCommand, LeavesOutPointsOutsideTheModelsTemperatures)
{
    std::string text = Table("T,n", DonorSeries(), Density);
    text += "1e308,1e16\n3e-299,1e10\n";
    Write(folder.Path() / "far.csv", text);
    const Outcome outcome = folder.Run({"fit", "far.csv", "0", "30", "3e15", "--free", "Ed,Nd"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ExpectTheDonor(ReadTable(outcome.out));
    EXPECT_EQ(SummaryNumber(outcome.err, "points"), PointCount) << outcome.err;
    for (const char* T : {"1E308", "3E-299"})
        EXPECT_TRUE(Contains(outcome.err, std::string("the point at ") + T
                                              + " K is left out: outside 10 K to 1000 K, the temperatures the model "
                                                "is made for\n"))
            << outcome.err;
}

// A donor-only mode cannot give measured holes: refused with the mismatch named, status 3.
TEST_F(FitCommand, RefusesHolesForADonorOnlyMode)
{
    Write(folder.Path() / "holes.csv", Table("T,p", DonorSeries(), Density));
    const Outcome outcome = folder.Run({"fit", "holes.csv", "0", "30", "3e15", "--free", "Ed,Nd"});
    EXPECT_EQ(outcome.status, 3) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err, "doping mode 0 has no acceptor: no impurity gives the measured hole densities"))
        << outcome.err;
}

TEST_F(FitCommand, WeighsByTheUncertaintyColumn)
{
    Write(folder.Path() / "weighted.csv", Table("T,n,dn", DonorSeries(true), Density));
    const Outcome outcome = folder.Run({"fit", "weighted.csv", "0", "30", "3e15", "--free", "Ed,Nd"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ExpectTheDonor(ReadTable(outcome.out));
    EXPECT_TRUE(Contains(outcome.err, "weighted by the uncertainties")) << outcome.err;
    // Weighted by the true noise, the reduced chi-square is about 1.
    EXPECT_NEAR(SummaryNumber(outcome.err, "reduced chi-square"), 1.0, 0.5) << outcome.err;
}

// A Hall coefficient column (negative: electrons) with a Hall factor of 1.2: only with that
// factor given is the density read as the one measured.
TEST_F(FitCommand, ReadsAHallCoefficientWithItsFactor)
{
    constexpr double Factor = 1.2;
    const MeasuredSeries series = DonorSeries();
    std::string text = "温度 (K)\tホール係数 (cm^3/C)\n";
    for (const MeasuredPoint& point : series.points)
        text += Number(point.temperature) + '\t' + Number(-Factor / (Codata2018Constants.charge * point.density)) + '\n';
    Write(folder.Path() / "hall.txt", text);

    const std::vector<std::string> fit{"fit", "hall.txt", "0", "30", "3e15", "--free", "Ed,Nd"};
    std::vector<std::string> withFactor = fit;
    withFactor.insert(withFactor.end(), {"--hall-factor", "1.2"});
    const Outcome outcome = folder.Run(withFactor);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ExpectTheDonor(ReadTable(outcome.out));

    const Outcome plain = folder.Run(fit);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::vector<ParameterLine> table = ReadTable(plain.out);
    ASSERT_EQ(table.size(), 2u);
    ASSERT_TRUE(table[1].value);
    EXPECT_LT(*table[1].value, TrueDensity / 1.1) << "a Hall factor of 1 reads lower densities";
}

struct RangeRow {
    const char* name;
    std::vector<std::string> options;
    double fromK;
    double toK;
};

class FitRange : public FitCommand, public ::testing::WithParamInterface<RangeRow> {};

// The points counted here from the file's temperatures are the points the fit reports.
TEST_P(FitRange, TakesThePointsInsideTheRange)
{
    const RangeRow& row = GetParam();
    int inside = 0;
    for (const double T : GridTemperatures(20, 400, PointCount))
        inside += T >= row.fromK && T <= row.toK;
    ASSERT_LT(inside, PointCount);
    const Outcome outcome = FitDonor(row.options);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(SummaryNumber(outcome.err, "points"), inside) << outcome.err;
    EXPECT_EQ(ReadTable(outcome.out).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FitRange,
                         ::testing::Values(RangeRow{"FromAndTo", {"--from", "30", "--to", "150"}, 30, 150},
                                           RangeRow{"FromAlone", {"--from", "60"}, 60, 1000},
                                           RangeRow{"ToAlone", {"--to", "100"}, 0, 100},
                                           // A bound on a point's temperature takes that point.
                                           RangeRow{"BoundsOnPoints", {"--from", "20", "--to", "40"}, 20, 40}),
                         ByName());

// Rows that give no point are named on standard error; the others are fitted.
TEST_F(FitCommand, ReportsRowsWithoutAPointAndFitsTheRest)
{
    const MeasuredSeries series = DonorSeries();
    std::string text = Table("T,n", series, Density);
    text += "55,abc\n";
    Write(folder.Path() / "damaged.csv", text);
    const Outcome outcome = folder.Run({"fit", "damaged.csv", "0", "30", "3e15", "--free", "Ed,Nd"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "行目")) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "'abc'")) << outcome.err;
    EXPECT_EQ(SummaryNumber(outcome.err, "points"), PointCount) << outcome.err;
}

// Too few points in the range for the free parameters: no values, status 3, the reason.
TEST_F(FitCommand, GivesNoValuesFromTooFewPoints)
{
    // The first point is at 20 K, the next at 20.5 K.
    const Outcome outcome = FitDonor({"--to", "20.2"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(Contains(outcome.err, "1 points in the temperature range for 2 free parameters")) << outcome.err;
}

// A refused starting text: what run says of the same text, with run's status.
TEST_F(FitCommand, RefusesAStartingTextAsRunDoes)
{
    const Outcome run = folder.Run({"run", "0", "39", "abc"});
    const Outcome outcome = folder.Run({"fit", "donor.csv", "0", "39", "abc", "--free", "Ed"});
    ASSERT_NE(run.status, 0);
    EXPECT_EQ(outcome.status, run.status);
    EXPECT_EQ(outcome.err, run.err);
    EXPECT_EQ(outcome.out, "");
}

TEST_F(FitCommand, RefusesAFileThatCannotBeRead)
{
    std::filesystem::create_directory(folder.Path() / "folder.csv");
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo.csv").c_str(), 0600), 0);
    // More rows than any measurement: refused before a point is read or fitted.
    std::string rows = "T,n\n";
    for (std::size_t row = 0; row <= MeasuredRowLimit; ++row)
        rows += "300,1e15\n";
    Write(folder.Path() / "long.csv", rows);
    const std::pair<const char*, const char*> files[] = {{"missing.csv", "ファイルがありません"},
                                                         {"folder.csv", "フォルダです"},
                                                         {"fifo.csv", "通常のファイルではありません"},
                                                         {"long.csv", "100000 行までのファイルを読みます"}};
    for (const auto& [file, cause] : files) {
        const Outcome outcome = folder.Run({"fit", file, "0", "30", "3e15", "--free", "Ed,Nd"});
        EXPECT_EQ(outcome.status, 1) << file;
        EXPECT_EQ(outcome.out, "") << file;
        EXPECT_TRUE(Contains(outcome.err, file)) << outcome.err;
        EXPECT_TRUE(Contains(outcome.err, "を読み込めませんでした")) << outcome.err;
        EXPECT_TRUE(Contains(outcome.err, cause)) << outcome.err;
    }
}

struct UsageRow {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> pieces;  // of the first line on standard error
};

void PrintTo(const UsageRow& row, std::ostream* out)
{
    *out << row.name;
}

class FitUsage : public ::testing::TestWithParam<UsageRow> {};

TEST_P(FitUsage, IsAWrongCommandLine)
{
    const UsageRow& row = GetParam();
    const Outcome outcome = RunBatch(row.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    const std::vector<std::string> err = Lines(outcome.err);
    ASSERT_FALSE(err.empty());
    for (const std::string& piece : row.pieces)
        EXPECT_TRUE(Contains(err.front(), piece)) << err.front() << "\nlacks: " << piece;
    EXPECT_TRUE(Contains(outcome.err, "fermisim-batch fit FILE MODE TEXT... --free NAMES")) << outcome.err;
}

const std::vector<std::string> Mode0{"fit", "m.csv", "0", "45", "1e16"};
const std::vector<std::string> Mode1{"fit", "m.csv", "1", "45", "1e16", "45", "1e14"};

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, FitUsage,
    ::testing::Values(
        UsageRow{"NoOperands", {"fit"}, {"fit needs FILE, MODE"}},
        UsageRow{"NoTexts", {"fit", "m.csv"}, {"fit needs FILE, MODE"}},
        UsageRow{"TooFewTexts", {"fit", "m.csv", "1", "45", "1e16", "--free", "Ed"}, {"MODE 1 takes 4 texts, not 2"}},
        UsageRow{"NoFree", Mode0, {"--free", "Ed, Nd"}},
        UsageRow{"UnknownName", With(Mode0, {"--free", "Ed,Xd"}), {"'Xd'", "Ed, Nd"}},
        UsageRow{"NameOfModeTwo", With(Mode0, {"--free", "Ed1"}), {"'Ed1'", "MODE 0", "Ed, Nd"}},
        UsageRow{"NameOfModeOne", With(Mode0, {"--free", "Ed,Na"}), {"'Na'", "Ed, Nd"}},
        UsageRow{"NameInLowerCase", With(Mode1, {"--free", "ed"}), {"'ed'", "Ed, Nd, Ea, Na"}},
        UsageRow{"Duplicate", With(Mode1, {"--free", "Nd,Ed,Nd"}), {"'Nd' twice"}},
        UsageRow{"EmptyList", With(Mode0, {"--free", ""}), {"--free", "Ed, Nd"}},
        UsageRow{"EmptyName", With(Mode0, {"--free", "Ed,,Nd"}), {"--free", "Ed, Nd"}},
        UsageRow{"FreeTwice", With(Mode0, {"--free", "Ed", "--free", "Nd"}), {"option '--free' given twice"}},
        UsageRow{"FreeWithoutValue", With(Mode0, {"--free"}), {"option '--free' needs a value"}},
        UsageRow{"FromNotANumber", With(Mode0, {"--free", "Ed", "--from", "abc"}), {"--from", "'abc'"}},
        UsageRow{"FromZero", With(Mode0, {"--free", "Ed", "--from", "0"}), {"--from", "'0'"}},
        UsageRow{"ToInfinite", With(Mode0, {"--free", "Ed", "--to", "1e999"}), {"--to", "'1e999'"}},
        UsageRow{"FromAboveTo", With(Mode0, {"--free", "Ed", "--from", "300", "--to", "100"}), {"--from 300", "--to 100"}},
        UsageRow{"HallFactorZero", With(Mode0, {"--free", "Ed", "--hall-factor", "0"}), {"--hall-factor", "'0'"}},
        UsageRow{"HallFactorNegative", With(Mode0, {"--free", "Ed", "--hall-factor", "-1"}), {"--hall-factor", "'-1'"}},
        UsageRow{"HallFactorText", With(Mode0, {"--free", "Ed", "--hall-factor", "one"}), {"--hall-factor", "'one'"}},
        UsageRow{"BadStatistics", With(Mode0, {"--free", "Ed", "--statistics", "bose"}), {"--statistics", "'bose'"}},
        UsageRow{"OptionOfRun", With(Mode0, {"--free", "Ed", "--save", "1"}), {"unknown option '--save'"}}),
    ByName());

TEST(FitHelp, DescribesTheCommandAndItsStatus)
{
    const Outcome outcome = RunBatch({"--help"});
    ASSERT_EQ(outcome.status, 0);
    EXPECT_TRUE(Contains(outcome.out, "fermisim-batch fit FILE MODE TEXT... --free NAMES")) << outcome.out;
    EXPECT_TRUE(Contains(outcome.out, "undetermined")) << outcome.out;
}

} // namespace
} // namespace fermisim::test
