// Files a measurements import refuses with a message naming the file and the cause, and
// crafted files that must neither hang nor crash the scan or the reading.

#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include "files/text/FileFailure.h"
#include "files/measured/MeasuredDataFile.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace fermisim::test {
namespace {

// The message of the FileError a scan of the path throws; "" when it scans.
std::string ScanRefusal(const std::filesystem::path& path)
{
    // Only FileError is caught, so any other exception or a crash still fails the test instead of
    // reading as a refusal.
    try {
        ScanMeasuredFile(path);
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

// Builds the whole expected message, path included, so each case checks both the wording and which
// file is named.
std::string Refusal(const std::filesystem::path& path, const std::string& cause)
{
    return "ファイル " + path.string() + " を読み込めませんでした（" + cause + "）";
}

// Comma-separated rows "300,1e15" up to exactly `bytes` bytes.
std::string RowsOfSize(std::size_t bytes)
{
    // Example: for 20 bytes the loop adds two 9-byte rows (18 bytes), a third would make 27, so
    // two newlines pad it to exactly 20.
    const std::string row = "300,1e15\n";
    std::string text;
    while (text.size() + row.size() <= bytes)
        text += row;
    // Padding with empty lines keeps the row count fixed while the size reaches exactly the
    // requested byte count.
    text += std::string(bytes - text.size(), '\n');
    return text;
}

// `count` rows "300,1e15" after a header line.
std::string RowsOfCount(std::size_t count)
{
    std::string text = "T,n\n";
    for (std::size_t row = 0; row < count; ++row)
        text += "300,1e15\n";
    return text;
}

// A header of `before` nameless columns ("x", each with its unit for Blanks) and then
// `last`, over one row of numbers.
std::string WideHeader(std::size_t before, const std::string& last, const char* separator, const char* unit)
{
    // Each of the `before` columns adds its name, its unit and a separator, so `last` always lands
    // in column before + 1.
    std::string header;
    for (std::size_t column = 0; column < before; ++column)
        header += std::string("x") + unit + separator;
    return header + last + "\n300" + separator + "1e15\n";
}

struct Refused {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string cause;
};

// A FIFO opened for reading waits for a writer, so a scan that opened it before checking its type
// would hang the test rather than fail it.
TEST(MeasuredRefusalTest, RefusesWhatIsNoReadableTableWithoutBlocking)
{
    // The symlink to /dev/zero is expected to be refused like the FIFO, as a file that is not a
    // regular one, so its endless stream of zeros is never read. In the second column-limit case,
    // the message names column 101, so a parenthesised unit after a name must not count as a
    // column of its own. The UTF-16 text is given an explicit length of 10 so its NUL bytes stay
    // in the string.
    const Refused rows[] = {
        {"missing", [](const std::filesystem::path&) {}, "ファイルがありません"},
        {"folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }, "フォルダです"},
        {"FIFO", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "通常のファイルではありません"},
        {"device", [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "通常のファイルではありません"},
        {"one byte beyond the limit", [](const std::filesystem::path& path) { WriteBytes(path, RowsOfSize(MeasuredFileByteLimit + 1)); },
         "大きすぎます（4 MiB までのファイルを読みます）"},
        {"one row beyond the row limit",
         [](const std::filesystem::path& path) { WriteBytes(path, RowsOfCount(MeasuredRowLimit + 1)); },
         "データの行が多すぎます（100000 行までのファイルを読みます）"},
        {"temperature named beyond the column limit",
         [](const std::filesystem::path& path) { WriteBytes(path, WideHeader(149, "T", ",", "")); },
         "見出しの 150 列目 'T' は読む範囲の外です（100 列目までを読みます）"},
        {"density named beyond the column limit after units",
         [](const std::filesystem::path& path) { WriteBytes(path, WideHeader(100, "n (cm^-3)", " ", " (a)")); },
         "見出しの 101 列目 'n' は読む範囲の外です（100 列目までを読みます）"},
        {"empty", [](const std::filesystem::path& path) { WriteBytes(path, ""); }, "数値が 2 つ以上並んだ行がありません"},
        {"one column", [](const std::filesystem::path& path) { WriteBytes(path, "T (K)\n100\n200\n"); },
         "数値が 2 つ以上並んだ行がありません"},
        {"only comments and a header", [](const std::filesystem::path& path) { WriteBytes(path, "# T n\nT,n\n"); },
         "数値が 2 つ以上並んだ行がありません"},
        {"decimal commas", [](const std::filesystem::path& path) { WriteBytes(path, "T\tn\n100\t1,5e15\n200\t2,5e15\n"); },
         "数値が 2 つ以上並んだ行がありません"},
        {"UTF-16", [](const std::filesystem::path& path) { WriteBytes(path, std::string("\xFF\xFET\0,\0n\0\n\0", 10)); },
         "UTF-16 のテキストです。UTF-8 か Shift-JIS で保存したファイルを読みます"},
    };
    // One folder holds every case, and each case gets its own name from the running index, so no
    // file from an earlier case is left at a later path; the "missing" case depends on this.
    TemporaryFolder folder;
    int index = 0;
    for (const Refused& row : rows) {
        const std::filesystem::path path = folder.Path() / ("file" + std::to_string(index++));
        // For the "missing" case this makes nothing, so the path stays absent.
        row.make(path);
        EXPECT_EQ(ScanRefusal(path), Refusal(path, row.cause)) << row.name;
    }
}

// The header, blank lines and comments are no rows of data: a file of exactly the row
// limit, filled up to the byte limit with empty lines and a comment, is read whole.
TEST(MeasuredRefusalTest, AFileOfExactlyBothLimitsIsRead)
{
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "large.csv";
    std::string text = RowsOfCount(MeasuredRowLimit) + "# end\n";
    // The rows and the comment must already fit under the byte limit, or this unsigned subtraction
    // would wrap around.
    text += std::string(MeasuredFileByteLimit - text.size(), '\n');
    WriteBytes(path, text);

    // Default MeasuredColumns{} are enough here because every row has only the two columns T and
    // n.
    const MeasuredReading reading = ReadMeasuredSeries(ScanMeasuredFile(path), MeasuredColumns{});

    ASSERT_EQ(reading.series.size(), 1u);
    EXPECT_EQ(reading.series[0].points.size(), MeasuredRowLimit);
    EXPECT_EQ(reading.problemCount, 0u);
}

TEST(MeasuredHostileTest, ANulByteIsAReportedCellNotTheEndOfTheText)
{
    // The length 32 is given so that the NUL byte, and everything after it, stays in the string: 4
    // + 9 + 10 + 9 bytes.
    const MeasuredFileScan scan = ScanMeasuredBytes("nul.csv", std::string("T,n\n100,1e15\n200,1\0e15\n300,3e15\n", 32));

    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));

    EXPECT_EQ(reading.problems, std::vector<std::string>{"3 行目: 2 列目 '1\\x00e15' は数値ではありません"});
    ASSERT_EQ(reading.series.size(), 1u);
    EXPECT_EQ(reading.series[0].points.size(), 2u);
}

TEST(MeasuredHostileTest, AVeryLongCellIsQuotedShortly)
{
    // 3 << 20 is 3145728 digits, one cell of about 3 MiB, inside the 4 MiB the refusal messages
    // name.
    const std::string digits(3 << 20, '7');
    const MeasuredFileScan scan = ScanMeasuredBytes("long.csv", "T,n\n100,1e15\n200," + digits + "\n");

    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));

    ASSERT_EQ(reading.problems.size(), 1u);
    // The quote keeps only the first QuotedCharacterLimit characters and adds an ellipsis, however
    // long the cell is.
    EXPECT_EQ(reading.problems[0],
              "3 行目: 2 列目 '" + digits.substr(0, QuotedCharacterLimit) + "…' は扱える範囲を超えた数値です");
}

TEST(MeasuredHostileTest, AMillionColumnsAreCutToTheColumnLimit)
{
    std::string line;
    // Each line ends with a trailing comma after column 1000000.
    for (int column = 1; column <= 1'000'000; ++column)
        line += std::to_string(column) + ",";
    const MeasuredFileScan scan = ScanMeasuredBytes("wide.csv", line + "\n" + line + "\n");

    // Both the column count and the roles are cut to ColumnLimit, not only the values read.
    EXPECT_EQ(scan.columnCount, ColumnLimit);
    EXPECT_EQ(scan.roles.size(), ColumnLimit);
    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));
    ASSERT_EQ(reading.series.size(), 1u);
    ASSERT_EQ(reading.series[0].points.size(), 2u);
    // Both numeric lines are data rather than a header, and the second point takes temperature,
    // density and uncertainty from columns 1, 2 and 3.
    EXPECT_EQ(reading.series[0].points[1].temperature, 1);
    EXPECT_EQ(reading.series[0].points[1].density, 2);
    EXPECT_EQ(reading.series[0].points[1].uncertainty, 3);
}

// Bytes that are neither UTF-8 nor Shift-JIS text, with the control codes the Shift-JIS
// decoder treats apart, NUL bytes and line ends among them.
std::string BinaryJunk(std::size_t size)
{
    std::string bytes;
    // A fixed seed makes the junk the same on every run.
    std::uint32_t state = 12345;
    constexpr char Specials[] = {'\x1A', '\x1C', '\x7F', '\0', '\r', '\n', '\xFF', '\x80'};
    while (bytes.size() < size) {
        // The multiplication wraps modulo 2^32 because state is unsigned.
        state = state * 1103515245u + 12345u;
        const auto draw = static_cast<unsigned char>(state >> 24);
        // Draws below 128 become one of the special bytes and the others are bytes from 0x80 up,
        // so no ASCII digit ever appears, which is why no row of numbers can form.
        bytes += draw < 128 ? Specials[draw % sizeof Specials] : static_cast<char>(draw);
    }
    return bytes;
}

TEST(MeasuredHostileTest, BinaryJunkIsRefusedAsHoldingNoRowOfNumbers)
{
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "junk.bin";
    // Filling exactly to the byte limit passes the size check, so the refusal has to come from the
    // content.
    WriteBytes(path, BinaryJunk(MeasuredFileByteLimit));

    EXPECT_EQ(ScanRefusal(path), Refusal(path, "数値が 2 つ以上並んだ行がありません"));
}

TEST(MeasuredHostileTest, ShiftJisCutAtTheEndAndJunkBetweenRowsStillRead)
{
    const std::string bytes = "T\tn\r\n100\t1e15\r\n\x81\x7F\xFF\t\x82\r\n200\t2e15\r\n\x88";

    const MeasuredFileScan scan = ScanMeasuredBytes("cut.tsv", bytes);
    const MeasuredReading reading = ReadMeasuredSeries(scan, ColumnsFromRoles(scan.roles));

    EXPECT_EQ(scan.encoding, TextEncoding::ShiftJis);
    ASSERT_EQ(reading.series.size(), 1u);
    EXPECT_EQ(reading.series[0].points.size(), 2u);
    ASSERT_EQ(reading.problemCount, 2u);
    EXPECT_TRUE(reading.problems[0].starts_with("3 行目: 1 列目 '")) << reading.problems[0];
    EXPECT_TRUE(reading.problems[1].starts_with("5 行目: 1 列目 '")) << reading.problems[1];
}

} // namespace
} // namespace fermisim::test
