/*
 * Checks that StrToInt accepts an optional sign and decimal digits, with any number of leading
 * zeros and with spaces or tabs only before the number. The value must lie within the 32-bit int
 * range shown by the limit rows. Every other text, an out-of-range value included, throws
 * ConversionError with the text quoted. Unlike StrToFloat, there is no separate overflow error.
 * IntToStr is checked on zero, signs and both limits.
 */
#include "support/CaseNames.h"

#include "base/Conversions.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fermisim {
namespace {

struct IntRow {
    std::string text;
    std::optional<int> value; // empty: the text is refused
};

void PrintTo(const IntRow& row, std::ostream* os)
{
    *os << "'" << row.text << "'";
}

class StrToIntTest : public testing::TestWithParam<IntRow> {};

TEST_P(StrToIntTest, ConvertsOrRefuses)
{
    const IntRow& row = GetParam();
    if (row.value) {
        EXPECT_EQ(*row.value, StrToInt(row.text));
        return;
    }
    try {
        const int value = StrToInt(row.text);
        // Showing the value tells what a text that should have been refused turned into.
        ADD_FAILURE() << "no ConversionError, gave " << value;
    } catch (const ConversionError& error) {
        EXPECT_EQ("'" + row.text + "' は整数ではありません", std::string(error.what()));
    }
}

// -2147483647 - 1 keeps the expected value an int, because the literal 2147483648 does not fit in
// int. Leading zeros do not count towards the range, so twenty zeros before 2147483647 are still
// accepted.
INSTANTIATE_TEST_SUITE_P(Accepted, StrToIntTest, testing::Values(
    IntRow{"0", 0},
    IntRow{"7", 7},
    IntRow{" 7", 7},
    IntRow{"\t7", 7},
    IntRow{"+7", 7},
    IntRow{"-7", -7},
    IntRow{"-0", 0},
    IntRow{"007", 7},
    IntRow{"10", 10},
    IntRow{"2147483647", 2147483647},
    IntRow{"-2147483648", -2147483647 - 1},
    IntRow{"000000000000000000002147483647", 2147483647}),
    [](const auto& row) { return test::ReadableName(row.param.text); });

// A trailing blank is refused even though leading blanks are accepted. One past either limit is
// refused.
INSTANTIATE_TEST_SUITE_P(Refused, StrToIntTest, testing::Values(
    IntRow{"2147483648", std::nullopt},
    IntRow{"-2147483649", std::nullopt},
    IntRow{"99999999999999999999", std::nullopt},
    IntRow{"7 ", std::nullopt},
    IntRow{"0x10", std::nullopt},
    IntRow{"$10", std::nullopt},
    IntRow{"1.0", std::nullopt},
    IntRow{"1e3", std::nullopt},
    IntRow{"", std::nullopt},
    IntRow{" ", std::nullopt},
    IntRow{"+", std::nullopt},
    IntRow{"-", std::nullopt},
    IntRow{"+-1", std::nullopt},
    IntRow{"- 1", std::nullopt},
    IntRow{"abc", std::nullopt},
    IntRow{"\xef\xbc\x91", std::nullopt}),
    [](const auto& row) { return test::ReadableName(row.param.text); });  // full-width one

TEST(IntToStrTest, WritesDecimalDigits)
{
    EXPECT_EQ("0", IntToStr(0));
    EXPECT_EQ("10", IntToStr(10));
    EXPECT_EQ("-7", IntToStr(-7));
    EXPECT_EQ("2147483647", IntToStr(2147483647));
    // The most negative int has no positive counterpart, so this row tests that its digits are
    // written without negating it.
    EXPECT_EQ("-2147483648", IntToStr(-2147483647 - 1));
}

} // namespace
} // namespace fermisim
