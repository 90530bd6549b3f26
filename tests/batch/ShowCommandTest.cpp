// show: a result set read back as the load reads it and printed in run's form; refused
// numbers, missing, unreadable and refused headers, damaged data files.

#include "BatchTestSupport.h"
#include "files/HeaderStandIns.h"
#include "base/Conversions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

const std::vector<std::string> DonorAndAcceptor{"run", "1", "39", "1e16", "45", "1e15"};

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The rows of a data file as show prints them: four numbers each, in the general form.
std::vector<std::string> PrintedRows(const std::string& dataFile)
{
    std::vector<std::string> rows;
    for (const std::string& line : Lines(dataFile)) {
        std::istringstream numbers(line);
        std::string row;
        for (double value = 0; numbers >> value;) {
            if (!row.empty())
                row += ' ';
            row += FormatGeneral(value);
        }
        rows.push_back(row);
    }
    return rows;
}

struct RefusalRow {
    const char* name;
    std::string number;
    // Fixture placed as data/data3_00.dat; empty: none.
    std::string headerFixture;
    // "{data}" stands for the data folder's path.
    std::string err;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class ShowRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(ShowRefusal, PrintsOnlyTheMessageAndExitsWithOne)
{
    const RefusalRow& row = GetParam();
    const WorkingFolder folder;
    if (!row.headerFixture.empty())
        WriteBytes(folder.Data() / "data3_00.dat", FixtureBytes(row.headerFixture));

    const Outcome outcome = folder.Run({"show", row.number});

    std::string err = row.err;
    if (const std::size_t at = err.find("{data}"); at != std::string::npos)
        err.replace(at, 6, folder.Data().string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, err);
    EXPECT_EQ(outcome.out, "");
}

const std::string Missing = "ファイルが存在しません\n";
const std::string OutOfRange = "ファイルNo．が規定の範囲を超えています\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowRefusal,
    ::testing::Values(RefusalRow{"MissingSet", "3", "", Missing},
                      RefusalRow{"OtherNumberThanTheSet", "4", "results/header_mode0_design.dat", Missing},
                      RefusalRow{"HeaderOfAnotherKind", "3", "results/header_code1234.dat",
                                 "違う形のファイルを開こうとしています\n"},
                      // Five lines, no mode line: the header ends too soon.
                      RefusalRow{"HeaderWithoutMode", "3", "results/header_missing_mode.dat",
                                 "ファイル {data}/data3_00.dat を読み込めませんでした（途中で終わっています（5 行しかありません））\n"},
                      RefusalRow{"Eleven", "11", "", OutOfRange},
                      RefusalRow{"MinusOne", "-1", "", OutOfRange},
                      RefusalRow{"Word", "x", "", "'x' は整数ではありません\n"},
                      RefusalRow{"Fraction", "3.0", "results/header_mode0_design.dat", "'3.0' は整数ではありません\n"},
                      // quoted cut to 60 characters
                      RefusalRow{"LongWord", std::string(3000, 'x'), "", std::string("'").append(60, 'x') + "…' は整数ではありません\n"}),
    ByName());

class ShowOfAnUnreadableHeader : public ::testing::TestWithParam<HeaderStandInCase> {};

// Something that is no readable header stands where the set's header would be: the
// refusal names it, not the text for a set that is not there.
TEST_P(ShowOfAnUnreadableHeader, NamesWhatStandsThere)
{
    const WorkingFolder folder;
    const std::filesystem::path header = folder.Data() / "data3_00.dat";
    const HeaderStandIn standIn(GetParam().kind, header);
    if (!standIn.Failure().empty())
        GTEST_SKIP() << standIn.Failure();

    const Outcome outcome = folder.Run({"show", "3", "--csv"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "ファイル " + header.string() + " を読み込めませんでした（" + GetParam().cause + "）\n");
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowOfAnUnreadableHeader, ::testing::ValuesIn(HeaderStandInCases()), ByName());

// As the load button, an empty number reads set 0.
TEST(ShowCommand, EmptyNumberReadsSetZero)
{
    const WorkingFolder folder;
    const Outcome saved = folder.Run(With(DonorAndAcceptor, {"--save", "0"}));
    ASSERT_EQ(saved.status, 0) << saved.err;

    const Outcome shown = folder.Run({"show", ""});
    ASSERT_EQ(shown.status, 0) << shown.err;
    ExpectSameLines(Lines(shown.out), Lines(saved.out));
}

// The conduction type printed is the header's, not one computed again: a header with no
// data files prints its verdict and zero rows, with a warning naming the ten files.
TEST(ShowCommand, HeaderAloneGivesItsVerdictAndZeroRows)
{
    const WorkingFolder folder;
    WriteBytes(folder.Data() / "data10_00.dat", FixtureBytes("results/header_mode2_empty_comment.dat"));

    const Outcome outcome = folder.Run({"show", "10"});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> expected{"真 性"};
    expected.insert(expected.end(), SweepRows, "0 0 0 0");
    ExpectSameLines(Lines(outcome.out), expected);
    for (int k = 1; k <= 10; ++k) {
        const std::string name = "data10_" + std::to_string(k) + ".dat";
        EXPECT_NE(outcome.err.find(name), std::string::npos) << "no " << name << " in:\n" << outcome.err;
    }
}

struct DamageRow {
    const char* name;
    int dataFile;
    // Fixture that replaces the data file; empty: the file is removed.
    std::string fixture;
    std::string warning;
};

void PrintTo(const DamageRow& row, std::ostream* out)
{
    *out << row.name;
}

class DamagedDataFile : public ::testing::TestWithParam<DamageRow> {};

// A row that cannot be read repeats the last row read, column by column; the files after
// the damaged one are read as usual. The warning goes to stderr and the exit status is 0.
TEST_P(DamagedDataFile, WarnsAndPrintsCarriedRows)
{
    const DamageRow& row = GetParam();
    const WorkingFolder folder;
    const Outcome saved = folder.Run(With(DonorAndAcceptor, {"--save", "2"}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::vector<std::string> printed = Lines(saved.out);
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(SweepRows + 1));

    const std::filesystem::path damaged = folder.Data() / ("data2_" + std::to_string(row.dataFile) + ".dat");
    std::vector<std::string> fileRows;
    if (row.fixture.empty()) {
        std::filesystem::remove(damaged);
    } else {
        const std::string bytes = FixtureBytes(row.fixture);
        WriteBytes(damaged, bytes);
        fileRows = PrintedRows(bytes);
    }

    std::vector<std::string> expected = printed;
    const std::size_t first = static_cast<std::size_t>(row.dataFile - 1) * 1000 + 1;
    for (std::size_t m = 0; m < 1000; ++m)
        expected[first + m] = m < fileRows.size() ? fileRows[m] : expected[first + m - 1];

    const Outcome shown = folder.Run({"show", "2"});

    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.err.find(row.warning), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find("data2_" + std::to_string(row.dataFile + 1) + ".dat"), std::string::npos) << shown.err;
    ExpectSameLines(Lines(shown.out), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDataFile,
    ::testing::Values(DamageRow{"FourthMissing", 4, "", "data2_4.dat: ファイルがありません"},
                      // 500 LF-ended rows 2000 0.5 1E10 0 .. 2499 0.5 1E10 499.
                      DamageRow{"ThirdHasHalfItsRows", 3, "results/data_500_lines.dat",
                                "data2_3.dat: 途中で終わっています（1000 行のうち 500 行しか読めません）"}),
    ByName());

} // namespace
} // namespace fermisim::test
