/*
 * Tests reading and writing option.DAT in the option folder. ReadOptionsFile gives an
 * OptionsReading of four values and an optional problem, and InWords turns a reading or the
 * expected values into one line, so a mismatch shows every field at once. A table of inputs covers
 * the layout: a marker line, two number lines, and two check-box lines, where a line starting with
 * a backslash ticks the box. When the file is missing or a value is not a number, the reader gives
 * back the design values 0, 0, ticked, ticked together with a problem. WriteOptionsFile is checked
 * for the exact bytes it writes, for a round trip through the reader, and for failures that name
 * option.DAT and a cause.
 */
#include "files/FileObjectFixture.h"
#include "files/PrivateMounts.h"

#include "support/CaseNames.h"

#include "files/settings/OptionsFile.h"
#include "base/Errors.h"

#include <limits>

namespace fermisim::test {
namespace {

// One table row: the file's bytes, the four values expected from reading them, and the problem
// expected, if any.
struct OptionsCase {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no options file
    int startMode;
    int autoDraw;
    bool nameTick;
    bool commentTick;
    // nullopt means the read is expected to report no problem.
    std::optional<OptionsProblem> problem;
};

// Lets gtest print a row by its name instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const OptionsCase& row)
{
    return out << row.name;
}

// The two file problems the tests expect: the first when there is no file, the second when a file
// is found but not accepted, as other_marker_number shows for a marker with another number.
const OptionsProblem NotFound{OptionsProblem::Kind::File, "オプションファイルが見つかりませんでした。"};
const OptionsProblem NotOpened{OptionsProblem::Kind::File, "オプションファイルが開けませんでした。"};

OptionsProblem Conversion(const std::string& text)
{
    return {OptionsProblem::Kind::NotANumber, text};
}

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// The marker plus 293 blanks makes a first line of 300 bytes, so a reader that cut lines short
// would lose part of it.
std::string LongMarkerLine()
{
    return "//12345" + std::string(293, ' ');
}

// NUL bytes as a conversion message shows them: \x00 each.
std::string NulEscapes(int count)
{
    // For example, a count of 2 gives eight characters, "\x00\x00".
    std::string escapes;
    for (int i = 0; i < count; ++i)
        escapes += "\\x00";
    return escapes;
}

// The options as the four values and the problem, if any, in one line.
std::string InWords(const OptionsReading& reading)
{
    // The two ticks are joined as two digits, name tick first: a ticked name box and an unticked
    // comment box give "ticks 10".
    const Options& options = reading.options;
    std::string words = "start mode " + std::to_string(options.startMode) + ", drawing "
                      + std::to_string(options.autoDraw) + ", ticks " + (options.changeSampleNumberAndName ? "1" : "0")
                      + (options.writeComment ? "1" : "0");
    if (reading.problem) {
        // The kind is spelled out, so a file problem and a number problem with the same text still
        // differ.
        words += reading.problem->kind == OptionsProblem::Kind::File ? ", file problem: " : ", not a number: ";
        words += reading.problem->text;
    }
    return words;
}

std::string InWords(int startMode, int autoDraw, bool nameTick, bool commentTick,
                    const std::optional<OptionsProblem>& problem)
{
    // Builds a reading from the expected values, so both sides of a comparison go through the same
    // formatting.
    return InWords({{startMode, autoDraw, nameTick, commentTick}, problem});
}

class ReadOptionsTest : public FileObjectTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(ReadOptionsTest, GivesTheFourValuesOrTheProblemWithTheDesignValues)
{
    const OptionsCase& row = GetParam();
    // Without bytes no file is written, which is the no_file case.
    if (row.bytes)
        WriteBytes(OptionFolder() / "option.DAT", *row.bytes);

    EXPECT_EQ(InWords(ReadOptionsFile(folder.Path())),
              InWords(row.startMode, row.autoDraw, row.nameTick, row.commentTick, row.problem));
}

// fraction_truncated reads "1.9" as 1 and negative_fraction_truncated_to_zero reads "-0.5" as 0,
// so values are truncated toward zero. huge_index_held_in_int shows that 1e300 and -1e300 become
// the int limits. marker_bytes_not_compared and marker_not_a_number show that only the text after
// the marker line's first two bytes is taken as a number.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionsTest,
    ::testing::Values(
        OptionsCase{"mode2_manual_first_ticked", "//12345\r\n2\r\n1\r\n\\\r\nA\r\n", 2, 1, true, false, std::nullopt},
        OptionsCase{"marker_bytes_not_compared", "xx12345\r\n1\r\n0\r\n\\\r\n\\\r\n", 1, 0, true, true, std::nullopt},
        OptionsCase{"marker_with_fraction", "//12345.0\r\n2\r\n0\r\nA\r\n\\\r\n", 2, 0, false, true, std::nullopt},
        OptionsCase{"other_marker_number", "//1234\r\n2\r\n1\r\nA\r\nA\r\n", 0, 0, true, true, NotOpened},
        OptionsCase{"fraction_truncated", "//12345\r\n1.9\r\n0\r\n\\\r\n\\\r\n", 1, 0, true, true, std::nullopt},
        OptionsCase{"negative_fraction_truncated_to_zero", "//12345\r\n-0.5\r\n1\r\n\\\r\n\\\r\n", 0, 1, true, true,
                    std::nullopt},
        // Indices outside the radio groups are given as read; the window limits them to its items.
        OptionsCase{"above_range_as_read", "//12345\r\n7\r\n7\r\n\\\r\n\\\r\n", 7, 7, true, true, std::nullopt},
        OptionsCase{"below_range_as_read", "//12345\r\n-3\r\n-3\r\n\\\r\n\\\r\n", -3, -3, true, true, std::nullopt},
        OptionsCase{"huge_index_held_in_int", "//12345\r\n1e300\r\n-1e300\r\n\\\r\n\\\r\n", IntMax, IntMin, true,
                    true, std::nullopt},
        OptionsCase{"blanks_around_numbers", "//12345 \r\n 2 \r\n\t1\r\n\\\r\n\\\r\n", 2, 1, true, true, std::nullopt},
        OptionsCase{"blank_before_backslash", "//12345\r\n0\r\n0\r\n \\\r\n\\abc\r\n", 0, 0, false, true, std::nullopt},
        OptionsCase{"missing_check_box_lines", "//12345\r\n1\r\n1\r\n", 1, 1, false, false, std::nullopt},
        OptionsCase{"line_feeds_alone", "//12345\n2\n1\nA\n\\\n", 2, 1, false, true, std::nullopt},
        OptionsCase{"long_first_line_read_whole", LongMarkerLine() + "\r\n2\r\n1\r\nA\r\n\\\r\n", 2, 1, false, true,
                    std::nullopt},
        OptionsCase{"long_check_box_line_read_whole", "//12345\r\n0\r\n1\r\n\\" + std::string(299, 'x') + "\r\nA\r\n",
                    0, 1, true, false, std::nullopt},
        OptionsCase{"no_file", std::nullopt, 0, 0, true, true, NotFound},
        OptionsCase{"empty_file", "", 0, 0, true, true, NotFound},
        OptionsCase{"end_of_file_byte_first", "\x1A//12345\r\n2\r\n", 0, 0, true, true, NotFound},
        // A value that is no number is reported, and the options go back to their design values.
        OptionsCase{"only_the_marker", "//12345\r\n", 0, 0, true, true, Conversion("'' は浮動小数点数ではありません")},
        OptionsCase{"empty_first_line", "\r\n0\r\n0\r\n", 0, 0, true, true, Conversion("'' は浮動小数点数ではありません")},
        OptionsCase{"auto_draw_not_a_number", "//12345\r\n2\r\nabc\r\nA\r\nA\r\n", 0, 0, true, true,
                    Conversion("'abc' は浮動小数点数ではありません")},
        OptionsCase{"marker_not_a_number", "//12x45\r\n2\r\n1\r\nA\r\nA\r\n", 0, 0, true, true,
                    Conversion("'12x45' は浮動小数点数ではありません")},
        // All bytes NUL: the message shows them instead of ending at the first one.
        OptionsCase{"nul_bytes", FixtureBytes("options/nul_bytes.DAT"), 0, 0, true, true,
                    Conversion(std::string("'") + NulEscapes(19) + "' は浮動小数点数ではありません")}),
    test::ByName());

using OptionsFileTest = FileObjectTest;

TEST_F(OptionsFileTest, AFolderNamedLikeTheFileIsNotFound)
{
    // A folder with the file's name counts as no file: the problem is NotFound and the values are
    // the design values.
    std::filesystem::create_directory(OptionFolder() / "option.DAT");

    EXPECT_EQ(InWords(ReadOptionsFile(folder.Path())), InWords(0, 0, true, true, NotFound));
}

// A number beyond the range of a double is refused naming the file, the line and its text,
// and the options go back to their design values.
TEST_F(OptionsFileTest, ANumberBeyondTheDoubleRangeNamesTheFileAndTheLine)
{
    // Each row puts a value too large for a double on a different line, the marker line among
    // them; the quoted text leaves out the marker's first two bytes and keeps the blanks around
    // -1e400.
    const std::filesystem::path path = OptionFolder() / "option.DAT";
    const struct {
        const char* bytes;
        int line;
        const char* text;
    } rows[] = {
        {"//1e999\r\n2\r\n1\r\nA\r\nA\r\n", 1, "1e999"},
        {"//12345\r\n1e999\r\n1\r\nA\r\nA\r\n", 2, "1e999"},
        {"//12345\r\n2\r\n -1e400 \r\nA\r\nA\r\n", 3, " -1e400 "},
    };
    for (const auto& row : rows) {
        WriteBytes(path, row.bytes);
        const OptionsProblem refusal{OptionsProblem::Kind::File, "オプションファイル " + path.string() + " の "
                                                                     + std::to_string(row.line) + " 行目 '" + row.text
                                                                     + "' は扱える範囲を超えた数値なので読み込みませんでした。"};
        EXPECT_EQ(InWords(ReadOptionsFile(folder.Path())), InWords(0, 0, true, true, refusal)) << row.bytes;
    }
}

TEST_F(OptionsFileTest, ReadsTheFixtureFiles)
{
    // Both fixtures are read through the same path one after the other, so the second read also
    // shows that nothing carries over from the first.
    WriteBytes(OptionFolder() / "option.DAT", FixtureBytes("options/mode2_manual.DAT"));
    EXPECT_EQ(InWords(ReadOptionsFile(folder.Path())), InWords(2, 1, false, false, std::nullopt));

    WriteBytes(OptionFolder() / "option.DAT", FixtureBytes("options/design.DAT"));
    EXPECT_EQ(InWords(ReadOptionsFile(folder.Path())), InWords(0, 0, true, true, std::nullopt));
}

struct OptionsState {
    int startMode;
    int autoDraw;
    bool nameTick;
    bool commentTick;
    std::string bytes;
};

TEST_F(OptionsFileTest, WritesFiveLinesAndReadsThemBack)
{
    // Each row pairs the options with the exact bytes written: the marker, two numbers, then a
    // backslash for a ticked box and A for an unticked one, every line ending in CR LF.
    const OptionsState rows[] = {
        {0, 0, true, true, FixtureBytes("options/design.DAT")},
        {2, 1, false, false, FixtureBytes("options/mode2_manual.DAT")},
        {1, 0, false, true, "//12345\r\n1\r\n0\r\nA\r\n\\\r\n"},
        {-1, -1, true, false, "//12345\r\n-1\r\n-1\r\n\\\r\nA\r\n"},
    };
    for (const OptionsState& row : rows) {
        // The same file is written over in each round, so the checks also cover replacing an
        // existing file.
        WriteOptionsFile(folder.Path(), {row.startMode, row.autoDraw, row.nameTick, row.commentTick});

        EXPECT_EQ(ReadBytes(OptionFolder() / "option.DAT"), row.bytes);
        EXPECT_EQ(FolderEntries(OptionFolder()), std::vector<std::string>{"option.DAT"}) << "no temporary left";
        EXPECT_EQ(InWords(ReadOptionsFile(folder.Path())),
                  InWords(row.startMode, row.autoDraw, row.nameTick, row.commentTick, std::nullopt));
    }
}

// The message of the FileError that WriteOptionsFile throws for the design values; fails the
// test when none is thrown.
std::string WriteFailure(const std::filesystem::path& workingFolder)
{
    try {
        WriteOptionsFile(workingFolder, Options{});
    } catch (const FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "WriteOptionsFile reported no failure";
    return {};
}

TEST_F(OptionsFileTest, WriteWithoutTheOptionFolderFails)
{
    // Removes the fixture's option folder; the write must report it as missing rather than create
    // it.
    std::filesystem::remove(OptionFolder());

    const std::string message = WriteFailure(folder.Path());

    EXPECT_NE(message.find("option.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find("フォルダがありません"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(OptionFolder())) << "the option folder is never created";
}

TEST_F(OptionsFileTest, WriteOverAFolderFails)
{
    // A folder takes the file's name, so the write has to refuse rather than replace a folder.
    std::filesystem::create_directory(OptionFolder() / "option.DAT");

    const std::string message = WriteFailure(folder.Path());

    EXPECT_NE(message.find("option.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find("同じ名前のフォルダがあります"), std::string::npos) << message;
}

TEST_F(OptionsFileTest, WriteToAWriteProtectedFileFailsAndKeepsIt)
{
    const std::string before = FixtureBytes("options/mode2_manual.DAT");
    WriteBytes(OptionFolder() / "option.DAT", before);
    // The mount is held until the test ends, so the write and the checks after it both see the
    // protected file.
    const ScopedMount readOnly = ScopedMount::ReadOnly(OptionFolder() / "option.DAT");
    if (!readOnly.Failure().empty())
        GTEST_SKIP() << "cannot write-protect a file against root here: " << readOnly.Failure();

    const std::string message = WriteFailure(folder.Path());

    EXPECT_NE(message.find("option.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find("読み取り専用"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(OptionFolder() / "option.DAT"), before);
    // Only option.DAT remains, so the refused write left no temporary file behind.
    EXPECT_EQ(FolderEntries(OptionFolder()), std::vector<std::string>{"option.DAT"});
}

} // namespace
} // namespace fermisim::test
