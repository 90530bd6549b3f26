#include "CommitSupport.h"
#include "FileObjectFixture.h"

#include "support/CaseNames.h"

#include "files/ResultFiles.h"
#include "files/ShiftJis.h"

#include <algorithm>
#include <functional>
#include <map>

namespace fermisim::test {
namespace {

struct HeaderCase {
    const char* name;
    int mode;
    std::vector<std::pair<Box, std::string>> boxes;  // set over the design values
    std::string fixture;
    int lineCount;
};

std::ostream& operator<<(std::ostream& out, const HeaderCase& row)
{
    return out << row.name;
}

std::size_t CountLines(const std::string& bytes)
{
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

class HeaderFileTest : public FileObjectTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderFileTest, WritesTheHeaderByteForByte)
{
    const HeaderCase& row = GetParam();
    form.SetDopingModeIndex(row.mode);
    for (const auto& [box, text] : row.boxes)
        form.SetEditText(box, text);
    ExpectSaveFinished();

    files->SaveData(form);

    const std::string expected = FixtureBytes("results/" + row.fixture);
    ASSERT_EQ(CountLines(expected), static_cast<std::size_t>(row.lineCount)) << "fixture " << row.fixture;
    const std::string written = ReadBytes(HeaderFilePath(folder.Path(), form.EditText(Box::SampleNumber)));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(CountLines(written), static_cast<std::size_t>(row.lineCount));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), row.lineCount) << "a line feed without CR";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HeaderFileTest,
    ::testing::Values(
        // The design values with the judgement "ｎ 型"; the comment begins with "コメント：" itself.
        HeaderCase{"mode0_design_values", 0, {{Box::ConductionType, "ｎ 型"}}, "header_mode0_design.dat", 9},
        HeaderCase{"mode1_empty_sample_name",
                   1,
                   {{Box::SampleNumber, "3"}, {Box::SampleName, ""}, {Box::Material, "GaAs"}, {Box::Comment, "補償された試料"}, {Box::ConductionType, "ｐ 型"}, {Box::OneDonorLevel, "not written"}},
                   "header_mode1_empty_name.dat",
                   11},
        HeaderCase{"mode2_empty_comment",
                   2,
                   {{Box::SampleNumber, "10"}, {Box::SampleName, "試料①～ｱ\\"}, {Box::Comment, ""}, {Box::ConductionType, "真 性"}},
                   "header_mode2_empty_comment.dat",
                   15},
        HeaderCase{"no_mode_selected",
                   -1,
                   {{Box::SampleNumber, "7"}, {Box::SampleName, "未選択"}, {Box::Material, "Ge"}, {Box::Comment, "モードなし"}},
                   "header_no_mode.dat",
                   7}),
    test::ByName());

using DataFileTest = FileObjectTest;

TEST_F(DataFileTest, WritesRowsInTheGeneralFormWithFifteenDigits)
{
    const double rows[][4] = {
        {10, 0.45, 1e16, 2.5e-7},
        {10.1, 0.123456789012345678, 1.5e15, 5e-5},
        {1000, -0.0001, 999999999999999, 1e15},
        {123.45, 1.0, 0.00012, 1e-300},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        files->temperatures[i] = rows[i][0];
        files->fermiLevels[i] = rows[i][1];
        files->electronDensities[i] = rows[i][2];
        files->holeDensities[i] = rows[i][3];
    }
    ExpectSaveFinished();

    files->SaveData(form);

    EXPECT_EQ(ReadBytes(DataFilePath(folder.Path(), "0", 1)), FixtureBytes("results/data_rows_1.dat"));
    std::string zeros;
    for (int line = 0; line < RowsPerDataFile; ++line)
        zeros += "0 0 0 0\r\n";
    for (int k = 2; k <= DataFileCount; ++k)
        EXPECT_EQ(ReadBytes(DataFilePath(folder.Path(), "0", k)), zeros) << "data file " << k;
}

TEST_F(DataFileTest, WritesRow9999LastAndNeverRow10000)
{
    files->temperatures[9000] = 901;
    files->temperatures[9999] = 3;
    files->holeDensities[9999] = 4e-9;
    files->temperatures[10000] = 7;
    ExpectSaveFinished();

    files->SaveData(form);

    const std::string lastFile = ReadBytes(DataFilePath(folder.Path(), "0", 10));
    EXPECT_TRUE(lastFile.starts_with("901 0 0 0\r\n0 0 0 0\r\n")) << lastFile.substr(0, 40);
    EXPECT_TRUE(lastFile.ends_with("0 0 0 0\r\n3 0 0 4E-9\r\n")) << lastFile.substr(lastFile.size() - 40);
    EXPECT_EQ(CountLines(lastFile), static_cast<std::size_t>(RowsPerDataFile));
}

TEST_F(DataFileTest, NamesTheSetByTheNumberTextAsItStands)
{
    form.SetEditText(Box::SampleNumber, "05");
    ExpectSaveFinished();

    files->SaveData(form);

    std::vector<std::string> expected{"data05_00.dat"};
    for (int k = 1; k <= DataFileCount; ++k)
        expected.push_back("data05_" + std::to_string(k) + ".dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(DataFolder()), expected) << "no data5_ files and no temporaries left";
    EXPECT_TRUE(ReadBytes(DataFolder() / "data05_00.dat").starts_with("%CODE:2456\r\n%FileNo 05\r\n"));
}

TEST_F(DataFileTest, ReplacesAnEarlierSetOfTheSameNumberAndLeavesOthers)
{
    ExpectSaveFinished();
    files->SaveData(form);
    form.SetEditText(Box::SampleNumber, "1");
    ExpectSaveFinished();
    files->SaveData(form);
    const std::string otherSet = ReadBytes(DataFilePath(folder.Path(), "0", 1));

    files->temperatures[0] = 10;
    form.SetEditText(Box::SampleName, "二度目");
    ExpectSaveFinished();
    files->SaveData(form);

    EXPECT_TRUE(ReadBytes(DataFilePath(folder.Path(), "1", 1)).starts_with("10 0 0 0\r\n0 0 0 0\r\n"));
    EXPECT_NE(ReadBytes(HeaderFilePath(folder.Path(), "1")).find(EncodeShiftJis("%試料名二度目\r\n").value()),
              std::string::npos);
    EXPECT_EQ(ReadBytes(DataFilePath(folder.Path(), "0", 1)), otherSet);
    EXPECT_EQ(FolderEntries(DataFolder()).size(), 2u * (1 + DataFileCount));
}

// A save that is to keep an existing set writes a new number as any save does.
TEST_F(DataFileTest, KeepingSaveWritesANewSet)
{
    ExpectSaveFinished();

    files->SaveData(form, ExistingSet::Keep);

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
    std::map<std::string, std::string> DataFolderBytes() const
    {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : FolderEntries(DataFolder()))
            bytes[name] = std::filesystem::is_symlink(DataFolder() / name) ? "<link>" : ReadBytes(DataFolder() / name);
        return bytes;
    }
};

// Whatever stands under the number stays as it was: no file is written, no message shown,
// and the refusal names the header file.
TEST_P(KeepingSaveTest, RefusesWithResultSetExistsAndWritesNothing)
{
    const std::filesystem::path header = HeaderFilePath(folder.Path(), "0");
    GetParam().place(folder.Path());
    const std::map<std::string, std::string> before = DataFolderBytes();
    form.SetEditText(Box::SampleName, "後から来た保存");
    files->temperatures[0] = 77;

    try {
        files->SaveData(form, ExistingSet::Keep);
        ADD_FAILURE() << "the save replaced what stood there";
    } catch (const ResultSetExists& error) {
        EXPECT_EQ(error.headerFile, header);
    }

    EXPECT_EQ(DataFolderBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    WhatStands, KeepingSaveTest,
    ::testing::Values(StandingRow{"SavedSet",
                                  [](const std::filesystem::path& folder) {
                                      RecordingMessageBoxes messages;
                                      SaveSet(folder, "0", {"先に保存した試料", 1, 3}, messages);
                                  }},
                      StandingRow{"EmptyHeaderFile",
                                  [](const std::filesystem::path& folder) { WriteBytes(HeaderFilePath(folder, "0"), ""); }},
                      StandingRow{"LinkToNothing",
                                  [](const std::filesystem::path& folder) {
                                      std::filesystem::create_symlink("elsewhere/data0_00.dat", HeaderFilePath(folder, "0"));
                                  }}),
    test::ByName());

} // namespace
} // namespace fermisim::test
