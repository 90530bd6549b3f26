// run --csv and show --csv print the rows as the desktop's CSV export: one header line, then
// per row the result's name, T, 1000/T, Ef, n and p in the result files' number form. The
// values are those of the plain report of the same run.

#include "BatchTestSupport.h"

#include "support/CaseNames.h"

#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

constexpr const char* Header = "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)";

std::vector<std::string> Fields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// The CSV's rows carry the report's rows: the result's name as CSV writes it, then T, Ef,
// n and p as printed there, 1000/T beside T.
void ExpectCsvOfReport(const std::vector<std::string>& csv, const std::vector<std::string>& report,
                       const std::string& csvName)
{
    ASSERT_EQ(csv.size(), 1u + SweepRows);
    ASSERT_EQ(report.size(), 1u + SweepRows);
    EXPECT_EQ(csv[0], Header);
    int differing = 0;
    std::vector<std::string> inverse;
    for (int row = 1; row <= SweepRows; ++row) {
        const std::vector<std::string> reported = Fields(report[row], ' ');
        const bool named = csv[row].starts_with(csvName + ',');
        std::vector<std::string> fields = Fields(named ? csv[row].substr(csvName.size() + 1) : "", ',');
        inverse.push_back(fields.size() == 5 ? fields[1] : "");
        if (fields.size() == 5)
            fields.erase(fields.begin() + 1);
        if (fields != reported && differing++ < 3)
            ADD_FAILURE() << "row " << row << ": " << csv[row] << "\nreport: " << report[row];
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(inverse[0], "100");
    EXPECT_EQ(inverse[2900], "3.33333333333333");  // 300 K
    EXPECT_EQ(inverse[SweepRows - 1], "1");
}

TEST(CsvOption, RunPrintsTheRowsOfTheReportAsCsv)
{
    const WorkingFolder folder;
    const std::vector<std::string> mode1 = {"run", "1", "39", "1e16", "45", "1e15"};
    const Outcome report = folder.Run(mode1);
    std::vector<std::string> withCsv = mode1;
    withCsv.push_back("--csv");
    const Outcome csv = folder.Run(withCsv);
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    // The name holds a comma: quoted.
    ExpectCsvOfReport(Lines(csv.out), Lines(report.out), "\"計算結果 (D 39 meV 1E16, A 45 meV 1E15)\"");
}

// The stored set, named by its sample and number; the save after the CSV as without it.
TEST(CsvOption, ShowPrintsAStoredSetAsCsv)
{
    const WorkingFolder folder;
    const Outcome saved =
        folder.Run({"run", "0", "39", "1e16", "--save", "3", "--sample", "試料, \"A\"", "--csv"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(Lines(saved.out).size(), 1u + SweepRows);

    const Outcome report = folder.Run({"show", "3"});
    const Outcome csv = folder.Run({"show", "3", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // A name with a comma or a quote is quoted, the quote doubled.
    ExpectCsvOfReport(Lines(csv.out), Lines(report.out), "\"試料, \"\"A\"\" (No.3)\"");
}

struct LongNameCase {
    const char* name;
    std::string sample;     // UTF-8, as the header holds it in Shift-JIS
    std::string csvPrefix;  // the result's name leading every CSV row
};

void PrintTo(const LongNameCase& row, std::ostream* out)
{
    *out << row.name;
}

class CsvOfALongSampleName : public ::testing::TestWithParam<LongNameCase> {};

// A set saved before sample names had a limit still shows; its name on each of the 9901
// rows is cut to 60 characters, so the CSV stays near its size for a short name (1.3 GB
// with the whole name on every row).
TEST_P(CsvOfALongSampleName, NamesEveryRowWithTheCutName)
{
    const LongNameCase& row = GetParam();
    const WorkingFolder folder;
    const Outcome saved = folder.Run({"run", "0", "39", "1e16", "--save", "3", "--sample", "短い名前"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::filesystem::path header = folder.Data() / "data3_00.dat";
    std::vector<std::string> lines = CrLfLines(ReadBytes(header));
    ASSERT_GT(lines.size(), 2u);
    lines[2] = KeyBytes(HeaderKey::SampleName) + EncodeShiftJis(row.sample).value();
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    WriteBytes(header, bytes);

    const Outcome csv = folder.Run({"show", "3", "--csv"});

    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_LT(csv.out.size(), 4'000'000u);
    const std::vector<std::string> csvLines = Lines(csv.out);
    ASSERT_EQ(csvLines.size(), 1u + SweepRows);
    int misnamed = 0;
    for (int line = 1; line <= SweepRows; ++line) {
        if (!csvLines[line].starts_with(row.csvPrefix + ',') && misnamed++ < 3)
            ADD_FAILURE() << "row " << line << ": " << csvLines[line].substr(0, 200);
    }
    EXPECT_EQ(misnamed, 0);
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

INSTANTIATE_TEST_SUITE_P(
    Names, CsvOfALongSampleName,
    ::testing::Values(LongNameCase{"Latin", std::string(131'000, 'x'), std::string(60, 'x') + "… (No.3)"},
                      // The most kanji the 128-KiB header line holds.
                      LongNameCase{"Kanji", Repeated("試", 65'530), Repeated("試", 60) + "… (No.3)"},
                      LongNameCase{"SixtyKept", std::string(60, 'y'), std::string(60, 'y') + " (No.3)"}),
    test::ByName());

class CsvUsage : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CsvUsage, IsAWrongCommandLine)
{
    const WorkingFolder folder;
    const Outcome outcome = folder.Run(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(Rows, CsvUsage,
                         ::testing::Values(CommandRow{"RunTwice", {"run", "0", "39", "1e16", "--csv", "--csv"}},
                                           CommandRow{"ShowTwice", {"show", "1", "--csv", "--csv"}},
                                           CommandRow{"ShowWithValue", {"show", "--csv=1"}}),
                         test::ByName());

} // namespace
} // namespace fermisim::test
