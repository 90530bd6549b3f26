// The number of a result set: how a refused number is quoted in its message, and what
// counts as a set standing under a number.

#include "support/CaseNames.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include "files/resultset/FileNumber.h"
#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fermisim::test {
namespace {

const std::string Ellipsis = "…";

struct QuotedRow {
    const char* name;
    std::string text;
    std::string quoted; // what the message quotes between '…'
};

void PrintTo(const QuotedRow& row, std::ostream* out)
{
    *out << row.name;
}

class RefusedNumber : public ::testing::TestWithParam<QuotedRow> {};

// The save, the load and preview (FileNumberRefusal) and the dialogs' check
// (FileNumberInRange) quote a long text cut to 60 characters, not the whole of it.
TEST_P(RefusedNumber, IsQuotedAtMostSixtyCharactersLong)
{
    const QuotedRow& row = GetParam();
    const std::string message = "'" + row.quoted + "' は整数ではありません";

    EXPECT_EQ(FileNumberRefusal(row.text, SaveNumberOutOfRange), message);
    EXPECT_EQ(FileNumberRefusal(row.text, LoadNumberOutOfRange), message);
    try {
        FileNumberInRange(row.text);
        ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedNumber,
    ::testing::Values(QuotedRow{"Short", "abc", "abc"},
                      QuotedRow{"SixtyCharactersWhole", std::string(60, 'x'), std::string(60, 'x')},
                      QuotedRow{"LongWord", std::string(5000, 'x'), std::string(60, 'x') + Ellipsis},
                      // digits beyond any int: they look like a number and are none
                      QuotedRow{"LongDigits", std::string(5000, '7'), std::string(60, '7') + Ellipsis},
                      QuotedRow{"LongFullWidth", std::string("３") + std::string(200, 'x'),
                                "３" + std::string(59, 'x') + Ellipsis}),
    ByName());

struct InRangeRow {
    const char* name;
    std::string text;
    bool inRange;
};

class LongNumber : public ::testing::TestWithParam<InRangeRow> {};

// A long text that reads as a number is judged by its value, not refused for its length.
TEST_P(LongNumber, IsJudgedByItsValue)
{
    const InRangeRow& row = GetParam();
    EXPECT_EQ(FileNumberInRange(row.text), row.inRange);
    EXPECT_EQ(FileNumberRefusal(row.text, SaveNumberOutOfRange).has_value(), !row.inRange);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongNumber,
                         ::testing::Values(InRangeRow{"ThreeHundredZeros", std::string(300, '0'), true},
                                           InRangeRow{"LeadingZerosThenSeven", std::string(299, '0') + "7", true},
                                           InRangeRow{"LeadingZerosThenEleven", std::string(298, '0') + "11", false}),
                         ByName());

// A header name longer than the file system allows names no set that could stand there.
TEST(ResultSetOccupied, NameTooLongForTheFileSystemIsNoSet)
{
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "data");
    EXPECT_FALSE(ResultSetOccupied(folder.Path(), std::string(300, '0')));
    EXPECT_FALSE(ResultSetOccupied(folder.Path(), "3"));
    WriteBytes(HeaderFilePath(folder.Path(), "3"), "");
    EXPECT_TRUE(ResultSetOccupied(folder.Path(), "3"));
}

} // namespace
} // namespace fermisim::test
