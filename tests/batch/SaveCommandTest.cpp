// run --save: the result set on disk, read back as bytes and through show; the number
// checks of the save dialog, the existing-set rule and failed saves.

#include "BatchTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// The line a successful save writes to stderr. Failure tests check that it is absent.
const std::string SaveFinished = "saveが終了しました\n";

// The first argument after run is the mode, which the header records after ModeLine. These three
// runs give n, p and n type respectively.
const std::vector<std::string> OneDonor{"run", "0", "39", "1e16"};
const std::vector<std::string> AcceptorDominates{"run", "1", "39", "1e15", "45", "1e16"};
const std::vector<std::string> TwoOfEach{"run", "2", "39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"};

// Copies the arguments and appends more, leaving the shared lists untouched.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The names of a result set's eleven files, sorted as FolderEntries sorts them.
std::vector<std::string> SetFileNames(const std::string& number)
{
    // One header file ending in _00, then ten unpadded data files. Sorting as text puts
    // data3_10.dat right after data3_1.dat and before data3_2.dat.
    std::vector<std::string> names{"data" + number + "_00.dat"};
    for (int k = 1; k <= 10; ++k)
        names.push_back("data" + number + "_" + std::to_string(k) + ".dat");
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes of every file in a folder by name; a folder inside shows as "<folder>".
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> bytes;
    for (const std::string& name : FolderEntries(folder))
        bytes[name] = std::filesystem::is_directory(folder / name) ? "<folder>" : ReadBytes(folder / name);
    return bytes;
}

struct ModeRow {
    const char* name;
    std::vector<std::string> run;
    std::string conductionType;
    std::string modeLine; // Shift-JIS bytes
    // How many lines the header has for this mode: 9, 11 and 15 in the rows below.
    std::size_t headerLines;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const ModeRow& row, std::ostream* out)
{
    *out << row.name;
}

// %条件 in Shift-JIS, with its blank.
const std::string ModeLine = "%\x8f\xf0\x8c\x8f ";

class SaveThenShow : public ::testing::TestWithParam<ModeRow> {};

TEST_P(SaveThenShow, ShowPrintsExactlyWhatTheRunPrinted)
{
    const ModeRow& row = GetParam();
    const WorkingFolder folder;

    const Outcome saved = folder.Run(With(row.run, {"--save", "3"}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err, SaveFinished);
    const std::vector<std::string> printed = Lines(saved.out);
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(SweepRows + 1));
    EXPECT_EQ(printed.front(), row.conductionType);
    // The data folder must hold exactly the set's eleven files and nothing more.
    EXPECT_EQ(FolderEntries(folder.Data()), SetFileNames("3"));

    const std::vector<std::string> header = CrLfLines(ReadBytes(folder.Data() / "data3_00.dat"));
    ASSERT_EQ(header.size(), row.headerLines);
    // The first two header lines are a fixed code line and the set number.
    EXPECT_EQ(header[0], "%CODE:2456");
    EXPECT_EQ(header[1], "%FileNo 3");
    // The sixth header line records the mode.
    EXPECT_EQ(header[5], row.modeLine);

    const Outcome shown = folder.Run({"show", "3"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    // Line-by-line comparison first, then equal byte counts, so show's stdout must match the run's
    // as a whole.
    ExpectSameLines(Lines(shown.out), printed);
    EXPECT_EQ(shown.out.size(), saved.out.size());
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveThenShow,
                         ::testing::Values(ModeRow{"OneDonor", OneDonor, "ｎ 型", ModeLine + "0", 9},
                                           ModeRow{"AcceptorDominates", AcceptorDominates, "ｐ 型", ModeLine + "1", 11},
                                           ModeRow{"TwoOfEach", TwoOfEach, "ｎ 型", ModeLine + "2", 15}),
                         ByName());

// Data file k holds rows (k - 1) * 1000 .. k * 1000 - 1 with CR LF; the run fills rows
// 0..9900, so the last 99 lines of data file 10 are zeros.
TEST(SaveCommand, DataFilesHoldTheRunsRowsThenZeros)
{
    const WorkingFolder folder;
    const Outcome saved = folder.Run(With(OneDonor, {"--save", "7"}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::vector<std::string> printed = Lines(saved.out);
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(SweepRows + 1));

    // SCOPED_TRACE tags each failure with the file being checked.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("data7_" + std::to_string(k) + ".dat");
        std::vector<std::string> expected;
        // For file 10 this covers rows 9000 to 9999. Rows at or beyond SweepRows expect four
        // zeros, and printed row r sits at line r + 1 after the conduction-type line.
        for (int row = (k - 1) * 1000; row < k * 1000; ++row)
            expected.push_back(row < SweepRows ? printed[static_cast<std::size_t>(row) + 1] : "0 0 0 0");
        ExpectSameLines(CrLfLines(ReadBytes(folder.Data() / ("data7_" + std::to_string(k) + ".dat"))), expected);
    }
}

TEST(SaveCommand, NumberNamesTheSetAsTyped)
{
    const WorkingFolder folder;
    // The number is used as typed: "05" names files data05_* and the header says 05, not 5.
    ASSERT_EQ(folder.Run(With(OneDonor, {"--save", "05"})).status, 0);
    EXPECT_EQ(FolderEntries(folder.Data()), SetFileNames("05"));
    EXPECT_EQ(CrLfLines(ReadBytes(folder.Data() / "data05_00.dat")).at(1), "%FileNo 05");

    // No set 5 exists yet, so show 5 fails with status 1 and prints nothing to stdout.
    const Outcome five = folder.Run({"show", "5"});
    EXPECT_EQ(five.status, 1);
    EXPECT_EQ(five.err, "ファイルが存在しません\n");
    EXPECT_EQ(five.out, "");

    // Saving 5 creates a second set beside 05, giving 22 files in all.
    ASSERT_EQ(folder.Run(With(AcceptorDominates, {"--save", "5"})).status, 0);
    std::vector<std::string> both = SetFileNames("05");
    const std::vector<std::string> fiveNames = SetFileNames("5");
    both.insert(both.end(), fiveNames.begin(), fiveNames.end());
    std::sort(both.begin(), both.end());
    EXPECT_EQ(FolderEntries(folder.Data()), both);

    const Outcome zeroFive = folder.Run({"show", "05"});
    const Outcome fiveAgain = folder.Run({"show", "5"});
    ASSERT_EQ(zeroFive.status, 0) << zeroFive.err;
    ASSERT_EQ(fiveAgain.status, 0) << fiveAgain.err;
    // Each number reads back its own set: 05 holds the n-type run and 5 the p-type run.
    EXPECT_EQ(Lines(zeroFive.out).front(), "ｎ 型");
    EXPECT_EQ(Lines(fiveAgain.out).front(), "ｐ 型");
}

struct NumberRow {
    const char* name;
    std::string number;
    int status;
    std::string err;
};

void PrintTo(const NumberRow& row, std::ostream* out)
{
    *out << row.name;
}

class SaveNumber : public ::testing::TestWithParam<NumberRow> {};

// The rows are printed before the number is looked at; a refused number writes nothing.
TEST_P(SaveNumber, IsCheckedAsTheSaveDialogChecksIt)
{
    const NumberRow& row = GetParam();
    const WorkingFolder folder;
    const Outcome outcome = folder.Run(With(OneDonor, {"--save", row.number}));

    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.err, row.err);
    // The rows are printed whether the number is accepted or refused.
    EXPECT_EQ(Lines(outcome.out).size(), static_cast<std::size_t>(SweepRows + 1));
    // An accepted number writes its eleven files; a refused one leaves the data folder empty.
    if (row.status == 0)
        EXPECT_EQ(FolderEntries(folder.Data()), SetFileNames(row.number));
    else
        EXPECT_EQ(FolderEntries(folder.Data()), std::vector<std::string>{});
}

const std::string OutOfRange = "ファイルが規定の範囲を超えています！\n";

// The accepted range is 0 to 10, and a leading plus sign stays in the file names. A text that does
// not parse as an integer, including one too large to parse, gets the not-an-integer message,
// while 99999 parses and is out of range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SaveNumber,
    ::testing::Values(NumberRow{"Zero", "0", 0, SaveFinished}, NumberRow{"Ten", "10", 0, SaveFinished},
                      NumberRow{"PlusSignKept", "+3", 0, SaveFinished},
                      NumberRow{"Eleven", "11", 1, OutOfRange}, NumberRow{"MinusOne", "-1", 1, OutOfRange},
                      NumberRow{"Huge", "99999", 1, OutOfRange},
                      NumberRow{"Word", "abc", 1, "'abc' は整数ではありません\n"},
                      NumberRow{"Empty", "", 1, "'' は整数ではありません\n"},
                      NumberRow{"Fraction", "1.5", 1, "'1.5' は整数ではありません\n"},
                      NumberRow{"Exponent", "1e1", 1, "'1e1' は整数ではありません\n"},
                      NumberRow{"BeyondInt", "4294967296", 1, "'4294967296' は整数ではありません\n"},
                      // a long text is quoted cut to 60 characters
                      NumberRow{"LongWord", std::string(5000, 'x'), 1, std::string("'").append(60, 'x') + "…' は整数ではありません\n"},
                      NumberRow{"LongDigits", std::string(5000, '9'), 1, std::string("'").append(60, '9') + "…' は整数ではありません\n"}),
    ByName());

// 300 zeros read as 0, but no file system holds such a name: the save goes on and fails
// with that cause, not with word of an existing set.
TEST(SaveCommand, NumberTooLongForAFileNameFailsWithThatCause)
{
    const WorkingFolder folder;
    const Outcome outcome = folder.Run(With(OneDonor, {"--save", std::string(300, '0')}));

    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(Contains(outcome.err, "名前が長すぎます")) << outcome.err;
    // The existing-set check must not replace the real cause in the message.
    EXPECT_FALSE(Contains(outcome.err, "already exists")) << outcome.err;
    EXPECT_FALSE(Contains(outcome.err, "saveが終了しました")) << outcome.err;
    EXPECT_EQ(FolderEntries(folder.Data()), std::vector<std::string>{});
}

struct ExistingRow {
    const char* name;
    // Puts something at data/data4_00.dat.
    std::function<void(const WorkingFolder&)> place;
    // Whether the save without --overwrite must be refused.
    bool present;
};

void PrintTo(const ExistingRow& row, std::ostream* out)
{
    *out << row.name;
}

class ExistingHeader : public ::testing::TestWithParam<ExistingRow> {};

TEST_P(ExistingHeader, IsReplacedOnlyWithOverwrite)
{
    const ExistingRow& row = GetParam();
    const WorkingFolder folder;
    row.place(folder);
    // Snapshot of every data file's bytes, used to prove that a refused save changes nothing.
    const std::map<std::string, std::string> before = FolderBytes(folder.Data());

    const Outcome plain = folder.Run(With(AcceptorDominates, {"--save", "4", "--sample", "second"}));
    // The rows reach stdout even when the save is refused.
    EXPECT_EQ(Lines(plain.out).size(), static_cast<std::size_t>(SweepRows + 1));
    if (row.present) {
        EXPECT_EQ(plain.status, 1);
        // The refusal names the blocking header file and the option that would allow replacing it.
        EXPECT_TRUE(Contains(plain.err, "data/data4_00.dat")) << plain.err;
        EXPECT_TRUE(Contains(plain.err, "--overwrite")) << plain.err;
        EXPECT_FALSE(Contains(plain.err, SaveFinished)) << plain.err;
        EXPECT_EQ(FolderBytes(folder.Data()), before);
    } else {
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.err, SaveFinished);
    }

    // With --overwrite the save succeeds whatever lies there.
    const Outcome overwritten = folder.Run(With(AcceptorDominates, {"--save", "4", "--sample", "second", "--overwrite"}));
    EXPECT_EQ(overwritten.status, 0) << overwritten.err;
    EXPECT_EQ(overwritten.err, SaveFinished);
    const std::vector<std::string> header = CrLfLines(ReadBytes(folder.Data() / "data4_00.dat"));
    // Eleven header lines, the sample name second and mode 1 show that the new set replaced
    // anything placed before.
    ASSERT_EQ(header.size(), 11u);
    EXPECT_EQ(header[2], "%\x8e\x8e\x97\xbf\x96\xbc" "second"); // %試料名second
    EXPECT_EQ(header[5], ModeLine + "1");
}

INSTANTIATE_TEST_SUITE_P(
    WhatLiesThere, ExistingHeader,
    ::testing::Values(
        ExistingRow{"SavedSet",
                    [](const WorkingFolder& folder) {
                        // ASSERT_EQ here only leaves the lambda. The failure still marks the test.
                        ASSERT_EQ(folder.Run(With(OneDonor, {"--save", "4", "--sample", "first"})).status, 0);
                    },
                    true},
        ExistingRow{"HeaderOfAnotherKind",
                    [](const WorkingFolder& folder) {
                        // A header copied from a fixture also counts as an existing set.
                        WriteBytes(folder.Data() / "data4_00.dat", FixtureBytes("results/header_code1234.dat"));
                    },
                    true},
        // No first line to read, yet a file someone put there: it is protected as well.
        ExistingRow{"EmptyHeaderFile",
                    [](const WorkingFolder& folder) { WriteBytes(folder.Data() / "data4_00.dat", ""); }, true},
        ExistingRow{"OnlyDataFiles",
                    [](const WorkingFolder& folder) { WriteBytes(folder.Data() / "data4_1.dat", "10 1 1 1\r\n"); },
                    false}),
    ByName());

struct FailureRow {
    const char* name;
    // Passed to WorkingFolder. The rows whose data path is missing or is a file set it to false.
    bool withDataFolder;
    std::function<void(const WorkingFolder&)> place;
    std::vector<std::string> options;
    // Each piece must appear somewhere in stderr; their order is not checked.
    std::vector<std::string> errPieces;
};

void PrintTo(const FailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class FailedSave : public ::testing::TestWithParam<FailureRow> {};

// The rows still reach stdout; the message names the file or box and the cause; the set is
// written all or nothing, so nothing changes on disk.
TEST_P(FailedSave, ReportsTheCauseAndWritesNothing)
{
    const FailureRow& row = GetParam();
    const WorkingFolder folder(row.withDataFolder);
    row.place(folder);
    // Both the working folder's entries and the data folder's bytes are recorded, so creating the
    // data folder or replacing the placed file would also be caught.
    const std::vector<std::string> entriesBefore = FolderEntries(folder.Path());
    const std::map<std::string, std::string> dataBefore = FolderBytes(folder.Data());

    const Outcome outcome = folder.Run(With(With(OneDonor, {"--save", "3"}), row.options));

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Lines(outcome.out).size(), static_cast<std::size_t>(SweepRows + 1));
    for (const std::string& piece : row.errPieces)
        EXPECT_TRUE(Contains(outcome.err, piece)) << "no '" << piece << "' in:\n" << outcome.err;
    // No success line may appear once any part of the save has failed.
    EXPECT_FALSE(Contains(outcome.err, "saveが終了しました")) << outcome.err;
    EXPECT_EQ(FolderEntries(folder.Path()), entriesBefore);
    EXPECT_EQ(FolderBytes(folder.Data()), dataBefore);
}

// For rows that need nothing placed beforehand.
void NothingToPlace(const WorkingFolder&) {}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedSave,
    ::testing::Values(
        FailureRow{"MissingDataFolder", false, NothingToPlace, {}, {"/data/data3_00.dat", "保存先のフォルダがありません"}},
        FailureRow{"DataIsAFile", false,
                   [](const WorkingFolder& folder) { WriteBytes(folder.Path() / "data", "not a folder"); },
                   {},
                   {"/data/data3_00.dat", "保存先のフォルダの代わりに同じ名前のファイルがあります"}},
        FailureRow{"DataFileNameIsAFolder", true,
                   [](const WorkingFolder& folder) { std::filesystem::create_directory(folder.Data() / "data3_7.dat"); },
                   {},
                   {"/data/data3_7.dat", "同じ名前のフォルダがあります"}},
        FailureRow{"SampleWithoutShiftJis", true, NothingToPlace, {"--sample", "Si😀"},
                   {"試料名", "「😀」", "/data/data3_00.dat"}},
        FailureRow{"CommentWithoutShiftJis", true, NothingToPlace, {"--comment", "ü"}, {"コメント", "「ü」"}}),
    ByName());

struct TextsRow {
    const char* name;
    std::vector<std::string> options;
    // Header lines 3 to 5 in Shift-JIS: sample name, material, comment.
    std::string sample;
    std::string material;
    std::string comment;
};

void PrintTo(const TextsRow& row, std::ostream* out)
{
    *out << row.name;
}

class HeaderTexts : public ::testing::TestWithParam<TextsRow> {};

TEST_P(HeaderTexts, LandInTheHeaderAsShiftJisBytes)
{
    const TextsRow& row = GetParam();
    const WorkingFolder folder;
    const Outcome outcome = folder.Run(With(With(OneDonor, {"--save", "2"}), row.options));
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const std::vector<std::string> header = CrLfLines(ReadBytes(folder.Data() / "data2_00.dat"));
    // Nine lines for mode 0 with the default model.
    ASSERT_EQ(header.size(), 9u);
    EXPECT_EQ(header[2], row.sample);
    EXPECT_EQ(header[3], row.material);
    EXPECT_EQ(header[4], row.comment);
    EXPECT_EQ(header[6], "%\x83h\x83i\x81[\x8f\x80\x88\xca" "ev 39"); // %ドナー準位ev 39
    EXPECT_EQ(header[8], "%\x82\x90\x82\x8e\x94\xbb\x92\xe8 \x82\x8e \x8c^"); // %ｐｎ判定 ｎ 型
}

// Keys: %試料名 = 25 8E8E 97BF 96BC, %素材名 = 25 9166 8DDE 96BC, %コメント： + blank.
const std::string SampleKey = "%\x8e\x8e\x97\xbf\x96\xbc";
const std::string MaterialKey = "%\x91\x66\x8d\xde\x96\xbc";
const std::string CommentKey = "%\x83\x52\x83\x81\x83\x93\x83\x67\x81\x46 ";

INSTANTIATE_TEST_SUITE_P(
    Options, HeaderTexts,
    ::testing::Values(
        // Si＿No０と呼ぶ, Si, コメント：とりあえずの試料です
        TextsRow{"DesignTexts", {}, SampleKey + "Si\x81\x51No\x82\x4f\x82\xc6\x8c\xc4\x82\xd4", MaterialKey + "Si",
                 CommentKey + "\x83\x52\x83\x81\x83\x93\x83\x67\x81\x46\x82\xc6\x82\xe8\x82\xa0\x82\xa6\x82\xb8\x82\xcc"
                              "\x8e\x8e\x97\xbf\x82\xc5\x82\xb7"},
        // 試料Ａ, ＧａＡｓ, 温度依存・第１回
        TextsRow{"AllThreeGiven",
                 {"--sample", "試料Ａ", "--material", "ＧａＡｓ", "--comment", "温度依存・第１回"},
                 SampleKey + "\x8e\x8e\x97\xbf\x82\x60", MaterialKey + "\x82\x66\x82\x81\x82\x60\x82\x93",
                 CommentKey + "\x89\xb7\x93\x78\x88\xcb\x91\xb6\x81\x45\x91\xe6\x82\x50\x89\xf1"},
        TextsRow{"EmptyTexts", {"--sample", "", "--material", "", "--comment", ""}, SampleKey, MaterialKey, CommentKey},
        // An option's value is the next argument whatever it looks like; blanks are kept.
        TextsRow{"ValuesLikeOptionsAndBlanks",
                 {"--comment", "--overwrite", "--sample", " A  B ", "--material", "-h"},
                 SampleKey + " A  B ", MaterialKey + "-h", CommentKey + "--overwrite"}),
    ByName());

} // namespace
} // namespace fermisim::test
