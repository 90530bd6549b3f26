/*
 * Checks how SaveData writes a result set: one header file and DataFileCount data files named by
 * the set's number text, all with CR LF line ends. The header cases compare bytes against stored
 * fixtures for each mode, including mode -1. The data tests trace row formatting, zero lines after
 * the last row, and where the sweep's last row lands. Other tests check naming by the number text
 * as written and the replacement of a set with the same number. The Keep tests check that
 * ExistingSet::Keep refuses without writing a single byte when anything stands at the header path.
 */
#include "files/CommitSupport.h"
#include "files/FileObjectFixture.h"

#include "support/CaseNames.h"

#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"

#include <algorithm>
#include <functional>
#include <map>

namespace fermisim::test {
namespace {

// One header case: DesignHeader(mode) with texts set over its lines, the fixture under results/ it
// must match byte for byte, and the number of CR LF lines in that fixture.
struct HeaderCase {
    const char* name;
    int mode;
    std::vector<std::pair<HeaderLine, std::string>> texts;  // set over the design texts
    std::string fixture;
    int lineCount;
};

// Prints only the name, so a failing case is named in the test output.
std::ostream& operator<<(std::ostream& out, const HeaderCase& row)
{
    return out << row.name;
}

// Counts CR LF pairs, resuming two bytes on so no pair is counted twice; "a\r\nb\r\n" gives 2,
// while "a\r\nb" gives 1 because a last line without CR LF is not counted.
std::size_t CountLines(const std::string& bytes)
{
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

class HeaderFileTest : public FileObjectTest, public ::testing::WithParamInterface<HeaderCase> {};

// A text beyond the mode's parameters is never written.
TEST_P(HeaderFileTest, WritesTheHeaderByteForByte)
{
    const HeaderCase& row = GetParam();
    ResultHeader header = DesignHeader(row.mode);
    for (const auto& [line, text] : row.texts)
        header.Text(line) = text;
    header.parameters.push_back("not written");

    files.SaveData(header, {});

    const std::string expected = FixtureBytes("results/" + row.fixture);
    // Checks the fixture's own line count first, so a wrong fixture fails as such rather than as a
    // byte mismatch.
    ASSERT_EQ(CountLines(expected), static_cast<std::size_t>(row.lineCount)) << "fixture " << row.fixture;
    const std::string written = ReadBytes(HeaderFilePath(folder.Path(), header.numberText));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(CountLines(written), static_cast<std::size_t>(row.lineCount));
    // An LF count equal to the CR LF count means no LF stands without its CR.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), row.lineCount) << "a line feed without CR";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HeaderFileTest,
    ::testing::Values(
        // The design values with the judgement "ｎ 型"; the comment begins with "コメント：" itself.
        HeaderCase{"mode0_design_values", 0, {{HeaderLine::ConductionType, "ｎ 型"}}, "header_mode0_design.dat", 9},
        HeaderCase{"mode1_empty_sample_name",
                   1,
                   {{HeaderLine::Number, "3"}, {HeaderLine::SampleName, ""}, {HeaderLine::Material, "GaAs"}, {HeaderLine::Comment, "補償された試料"}, {HeaderLine::ConductionType, "ｐ 型"}},
                   "header_mode1_empty_name.dat",
                   11},
        HeaderCase{"mode2_empty_comment",
                   2,
                   {{HeaderLine::Number, "10"}, {HeaderLine::SampleName, "試料①～ｱ\\"}, {HeaderLine::Comment, ""}, {HeaderLine::ConductionType, "真 性"}},
                   "header_mode2_empty_comment.dat",
                   15},
        HeaderCase{"no_mode_selected",
                   -1,
                   {{HeaderLine::Number, "7"}, {HeaderLine::SampleName, "未選択"}, {HeaderLine::Material, "Ge"}, {HeaderLine::Comment, "モードなし"}},
                   "header_no_mode.dat",
                   7}),
    test::ByName());

using DataFileTest = FileObjectTest;

// Lines after the last row hold zeros; a row line is the one AppendRowLine forms.
TEST_F(DataFileTest, WritesRowsInTheGeneralFormWithFifteenDigits)
{
    // 0.123456789012345678 has more significant digits than fifteen, and 999999999999999 has
    // exactly fifteen, so the fixture shows where the rounding starts; 1e-300 and -0.0001 test the
    // exponent and sign forms.
    const std::vector<ResultRow> rows{
        RowFromStoredValues(10, 0.45, 1e16, 2.5e-7),
        RowFromStoredValues(10.1, 0.123456789012345678, 1.5e15, 5e-5),
        RowFromStoredValues(1000, -0.0001, 999999999999999, 1e15),
        RowFromStoredValues(123.45, 1.0, 0.00012, 1e-300),
    };

    files.SaveData(DesignHeader(), rows);

    const std::string fixture = FixtureBytes("results/data_rows_1.dat");
    EXPECT_EQ(ReadBytes(DataFilePath(folder.Path(), "0", 1)), fixture);
    std::string lines;
    for (const ResultRow& row : rows) {
        AppendRowLine(lines, row);
        lines += "\r\n";
    }
    // Only the fixture's prefix of the same length is compared; the rest of data file 1 is zero
    // lines.
    EXPECT_EQ(lines, fixture.substr(0, lines.size()));
    std::string zeros;
    // With four rows, data files 2 to DataFileCount hold nothing but RowsPerDataFile zero lines.
    for (int line = 0; line < RowsPerDataFile; ++line)
        zeros += "0 0 0 0\r\n";
    for (int k = 2; k <= DataFileCount; ++k)
        EXPECT_EQ(ReadBytes(DataFilePath(folder.Path(), "0", k)), zeros) << "data file " << k;
}

// Data file 10 holds rows 9000 to 9900, the sweep's last, on line 901; its other 99 lines
// hold zeros.
TEST_F(DataFileTest, WritesTheSweepsLastRowInDataFile10AndZerosAfterIt)
{
    std::vector<ResultRow> rows(SweepPointCount, ResultRow{});
    rows[9000].temperature = 901;
    rows[9899].temperature = 2;
    rows[9900].temperature = 3;
    // 4e-9 shows the exponent form the file uses, written as "4E-9".
    rows[9900].holeDensity = 4e-9;

    files.SaveData(DesignHeader(), rows);

    const std::string lastFile = ReadBytes(DataFilePath(folder.Path(), "0", 10));
    std::string expected = "901 0 0 0\r\n";
    for (int line = 2; line <= RowsPerDataFile; ++line)
        expected += line == 900 ? "2 0 0 0\r\n" : line == 901 ? "3 0 0 4E-9\r\n" : "0 0 0 0\r\n";
    EXPECT_EQ(lastFile, expected);
}

TEST_F(DataFileTest, NamesTheSetByTheNumberTextAsItStands)
{
    // The number text "05" keeps its leading zero in every file name and in the header's FileNo
    // line.
    const ResultHeader header = DesignHeader(0, "05");

    files.SaveData(header, {});

    std::vector<std::string> expected{"data05_00.dat"};
    for (int k = 1; k <= DataFileCount; ++k)
        expected.push_back("data05_" + std::to_string(k) + ".dat");
    std::sort(expected.begin(), expected.end());
    // Comparing the whole listing also proves that nothing else was left in the folder.
    EXPECT_EQ(FolderEntries(DataFolder()), expected) << "no data5_ files and no temporaries left";
    EXPECT_TRUE(ReadBytes(DataFolder() / "data05_00.dat").starts_with("%CODE:2456\r\n%FileNo 05\r\n"));
}

TEST_F(DataFileTest, ReplacesAnEarlierSetOfTheSameNumberAndLeavesOthers)
{
    // DesignHeader() defaults to set "0"; set 0 is saved first so that the test can see a save of
    // set 1 leave it alone.
    files.SaveData(DesignHeader(), {});
    ResultHeader header = DesignHeader(0, "1");
    files.SaveData(header, {});
    const std::string otherSet = ReadBytes(DataFilePath(folder.Path(), "0", 1));

    header.sampleName = "二度目";
    files.SaveData(header, {RowFromStoredValues(10, 0, 0, 0)});

    // The second save's single row replaces the empty rows of the first save, and zero lines
    // follow it.
    EXPECT_TRUE(ReadBytes(DataFilePath(folder.Path(), "1", 1)).starts_with("10 0 0 0\r\n0 0 0 0\r\n"));
    // The sample name is written in Shift JIS, so the expected line is encoded before searching.
    EXPECT_NE(ReadBytes(HeaderFilePath(folder.Path(), "1")).find(EncodeShiftJis("%試料名二度目\r\n").value()),
              std::string::npos);
    EXPECT_EQ(ReadBytes(DataFilePath(folder.Path(), "0", 1)), otherSet);
    // Two whole sets of 1 + DataFileCount files, and no backups or temporaries beside them.
    EXPECT_EQ(FolderEntries(DataFolder()).size(), 2u * (1 + DataFileCount));
}

// A save that is to keep an existing set writes a new number as any save does.
TEST_F(DataFileTest, KeepingSaveWritesANewSet)
{
    // On an empty folder Keep has nothing to refuse, so the save goes ahead.
    files.SaveData(DesignHeader(), {}, ExistingSet::Keep);

    EXPECT_EQ(FolderEntries(DataFolder()).size(), 1u + DataFileCount);
    EXPECT_TRUE(ReadBytes(HeaderFilePath(folder.Path(), "0")).starts_with("%CODE:2456\r\n%FileNo 0\r\n"));
}

struct StandingRow {
    const char* name;
    // Puts something at the header path of set 0 in the working folder.
    std::function<void(const std::filesystem::path& folder)> place;
};

std::ostream& operator<<(std::ostream& out, const StandingRow& row)
{
    return out << row.name;
}

class KeepingSaveTest : public FileObjectTest, public ::testing::WithParamInterface<StandingRow> {
protected:
    // Maps each name in the data folder to its bytes; a link is recorded as "<link>" rather than
    // read, since the LinkToNothing target does not exist.
    std::map<std::string, std::string> DataFolderBytes() const
    {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : FolderEntries(DataFolder()))
            bytes[name] = std::filesystem::is_symlink(DataFolder() / name) ? "<link>" : ReadBytes(DataFolder() / name);
        return bytes;
    }
};

// Whatever stands under the number stays as it was: no file is written, and the refusal
// names the header file.
TEST_P(KeepingSaveTest, RefusesWithResultSetExistsAndWritesNothing)
{
    // The path is taken before place runs, so it is the path the refusal must name.
    const std::filesystem::path headerFile = HeaderFilePath(folder.Path(), "0");
    GetParam().place(folder.Path());
    const std::map<std::string, std::string> before = DataFolderBytes();
    ResultHeader header = DesignHeader();
    header.sampleName = "後から来た保存";

    try {
        // Rows of 77 make any write that got through show in the folder snapshot.
        files.SaveData(header, UniformRows(77, 0, 0, 0), ExistingSet::Keep);
        ADD_FAILURE() << "the save replaced what stood there";
    } catch (const ResultSetExists& error) {
        EXPECT_EQ(error.headerFile, headerFile);
    }

    // The whole folder must be unchanged, links and empty files included.
    EXPECT_EQ(DataFolderBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    WhatStands, KeepingSaveTest,
    ::testing::Values(StandingRow{"SavedSet",
                                  [](const std::filesystem::path& folder) {
                                      SaveSet(folder, "0", {"先に保存した試料", 1, 3});
                                  }},
                      StandingRow{"EmptyHeaderFile",
                                  [](const std::filesystem::path& folder) { WriteBytes(HeaderFilePath(folder, "0"), ""); }},
                      StandingRow{"LinkToNothing",
                                  [](const std::filesystem::path& folder) {
                                      // A link whose target does not exist; the name is still
                                      // taken, and Keep must refuse.
                                      std::filesystem::create_symlink("elsewhere/data0_00.dat", HeaderFilePath(folder, "0"));
                                  }}),
    test::ByName());

} // namespace
} // namespace fermisim::test
