/*
 * Checks StrToFloat on texts that are accepted, refused or overflow. It accepts leading and
 * trailing spaces or tabs, an optional sign, digits with an optional point, and an optional
 * exponent. Anything else, including forms strtod accepts such as hex, "inf", "nan" or a valid
 * prefix followed by junk, throws ConversionError with the text quoted. Values beyond the largest
 * double throw OverflowError. Values below the smallest subnormal become zero and keep their sign.
 * Three tables fix the cases, and a random test compares valid texts with strtod.
 */
#include "support/CaseNames.h"

#include "base/Conversions.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace fermisim {
namespace {

// A double to full precision, sign of zero included, for exact comparisons.
std::string Exact(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", value, value);
    return buffer;
}

// Value rows compare the result exactly. NotANumber rows expect a ConversionError, and Overflow
// rows expect an OverflowError.
enum class Outcome { Value, NotANumber, Overflow };

struct FloatRow {
    std::string text;
    Outcome outcome;
    // Only Value rows set this field; refusal and overflow rows leave it at zero.
    double value = 0.0;
};

// The quotes make leading and trailing blanks visible in failure output.
void PrintTo(const FloatRow& row, std::ostream* os)
{
    *os << "'" << row.text << "'";
}

class StrToFloatTest : public testing::TestWithParam<FloatRow> {};

TEST_P(StrToFloatTest, ConvertsOrRefuses)
{
    const FloatRow& row = GetParam();
    switch (row.outcome) {
    case Outcome::Value:
        EXPECT_EQ(Exact(row.value), Exact(StrToFloat(row.text)));
        break;
    case Outcome::NotANumber:
        try {
            StrToFloat(row.text);
            // This line is reached only when nothing was thrown. Any other exception type leaves
            // the test body, and gtest reports it as a failure.
            ADD_FAILURE() << "no ConversionError";
        } catch (const ConversionError& error) {
            EXPECT_EQ("'" + row.text + "' は浮動小数点数ではありません", std::string(error.what()));
        }
        break;
    case Outcome::Overflow:
        try {
            StrToFloat(row.text);
            ADD_FAILURE() << "no OverflowError";
        } catch (const OverflowError& error) {
            // Unlike a refusal, the overflow message does not quote the text.
            EXPECT_EQ(std::string("浮動小数点演算でオーバーフローしました"), std::string(error.what()));
        }
        break;
    }
}

// These zeros build texts with 400 or more digits: "1" followed by them is 1e400, which overflows,
// and "0." followed by them and a "1" is 1e-401, which becomes zero. So the reader must handle
// digit strings of any length.
const std::string FourHundredZeros(400, '0');

INSTANTIATE_TEST_SUITE_P(Ordinary, StrToFloatTest, testing::Values(
    FloatRow{"1.5", Outcome::Value, 1.5},
    FloatRow{" 1.5 ", Outcome::Value, 1.5},
    FloatRow{"\t2.25\t", Outcome::Value, 2.25},
    FloatRow{"+2", Outcome::Value, 2.0},
    FloatRow{"-7.75", Outcome::Value, -7.75},
    FloatRow{".5", Outcome::Value, 0.5},
    FloatRow{"5.", Outcome::Value, 5.0},
    FloatRow{"-.5", Outcome::Value, -0.5},
    FloatRow{"1E16", Outcome::Value, 1e16},
    FloatRow{"1e+16", Outcome::Value, 1e16},
    FloatRow{"2e15", Outcome::Value, 2e15},
    FloatRow{"-1.25e-3", Outcome::Value, -1.25e-3},
    FloatRow{"5.E2", Outcome::Value, 500.0},
    FloatRow{"0.1", Outcome::Value, 0.1},
    FloatRow{"000123.4500", Outcome::Value, 123.45},
    FloatRow{"39", Outcome::Value, 39.0},
    FloatRow{"1000.1", Outcome::Value, 1000.1}),
    [](const auto& row) { return test::ReadableName(row.param.text); });

// A zero mantissa gives zero even with a huge exponent, so "0e999999" is 0 and not an overflow.
// The exponent alone does not decide the range either: 1e-29 with e330 gives 1e301.
// "2.4703282292062327e-324" rounds to zero, while "4.94065646e-324" rounds up to the smallest
// subnormal. Exponents too long for any integer type still give zero or overflow, not a refusal.
INSTANTIATE_TEST_SUITE_P(Edges, StrToFloatTest, testing::Values(
    FloatRow{"0", Outcome::Value, 0.0},
    FloatRow{"-0", Outcome::Value, -0.0},
    FloatRow{"0e999999", Outcome::Value, 0.0},
    FloatRow{"1e-400", Outcome::Value, 0.0},
    FloatRow{"-1e-400", Outcome::Value, -0.0},
    FloatRow{"1e-99999999999999999999", Outcome::Value, 0.0},
    FloatRow{"0." + FourHundredZeros + "1", Outcome::Value, 0.0},
    FloatRow{"2.4703282292062327e-324", Outcome::Value, 0.0},
    FloatRow{"4.94065646e-324", Outcome::Value, std::numeric_limits<double>::denorm_min()},
    FloatRow{"-4.94065646e-324", Outcome::Value, -std::numeric_limits<double>::denorm_min()},
    FloatRow{"1e-310", Outcome::Value, 1e-310},
    FloatRow{"2.2250738585072014e-308", Outcome::Value, std::numeric_limits<double>::min()},
    FloatRow{"1.7976931348623157e308", Outcome::Value, std::numeric_limits<double>::max()},
    FloatRow{"0.00000000000000000000000000001e330", Outcome::Value, 1e301},
    FloatRow{"1e309", Outcome::Overflow},
    FloatRow{"-1e309", Outcome::Overflow},
    FloatRow{"1.8e308", Outcome::Overflow},
    FloatRow{"1" + FourHundredZeros, Outcome::Overflow},
    FloatRow{"1e99999999999999999999", Outcome::Overflow},
    FloatRow{"100000e-5000", Outcome::Value, 0.0}),
    [](const auto& row) { return test::ReadableName(row.param.text); });

// The whole text must be a number. strtod would read a leading part of "1e", "1,5", "1.5f" or
// "1e16 cm", and would read "0x10", "inf" and "nan" in full, but all of these are refused here. A
// trailing newline is not trimmed the way spaces and tabs are.
INSTANTIATE_TEST_SUITE_P(Refusals, StrToFloatTest, testing::Values(
    FloatRow{"", Outcome::NotANumber},
    FloatRow{" ", Outcome::NotANumber},
    FloatRow{"abc", Outcome::NotANumber},
    FloatRow{"1e", Outcome::NotANumber},
    FloatRow{"1e+", Outcome::NotANumber},
    FloatRow{"1,5", Outcome::NotANumber},
    FloatRow{"0x10", Outcome::NotANumber},
    FloatRow{"inf", Outcome::NotANumber},
    FloatRow{"INF", Outcome::NotANumber},
    FloatRow{"nan", Outcome::NotANumber},
    FloatRow{" 1 2", Outcome::NotANumber},
    FloatRow{"1 e5", Outcome::NotANumber},
    FloatRow{".", Outcome::NotANumber},
    FloatRow{"+", Outcome::NotANumber},
    FloatRow{"-", Outcome::NotANumber},
    FloatRow{"+-1", Outcome::NotANumber},
    FloatRow{"--1", Outcome::NotANumber},
    FloatRow{"1.5.", Outcome::NotANumber},
    FloatRow{"e5", Outcome::NotANumber},
    FloatRow{".e5", Outcome::NotANumber},
    FloatRow{"1e5.0", Outcome::NotANumber},
    FloatRow{"1.5f", Outcome::NotANumber},
    FloatRow{"1\n", Outcome::NotANumber},
    FloatRow{"\xef\xbc\x91", Outcome::NotANumber},  // full-width one
    FloatRow{"1e16 cm", Outcome::NotANumber}),
    [](const auto& row) { return test::ReadableName(row.param.text); });

// Valid texts of every shape against the C library's reader in the "C" locale.
TEST(StrToFloatAgainstCLibrary, AgreesOnRandomDecimals)
{
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 20);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::uniform_int_distribution<int> choice(0, 3);
    for (int i = 0; i < 20000; ++i) {
        // With one chance in four a minus sign is added. Then 1 to 20 digits follow, and a
        // fraction and an exponent each come with three chances in four. Exponents from -330 to
        // 310 reach both below the subnormal range and past overflow.
        std::string text = choice(random) == 0 ? "-" : "";
        for (int n = digitCount(random); n > 0; --n)
            text += static_cast<char>('0' + digit(random));
        if (choice(random) != 0) {
            text += '.';
            for (int n = digitCount(random); n > 0; --n)
                text += static_cast<char>('0' + digit(random));
        }
        if (choice(random) != 0)
            text += "e" + std::to_string(exponent(random));
        const double expected = std::strtod(text.c_str(), nullptr);
        // strtod returns infinity on overflow, and only infinity exceeds max(). Those texts must
        // throw OverflowError instead of giving a value.
        if (std::abs(expected) > std::numeric_limits<double>::max()) {
            EXPECT_THROW(StrToFloat(text), OverflowError) << text;
            continue;
        }
        ASSERT_EQ(Exact(expected), Exact(StrToFloat(text))) << text;
    }
}

} // namespace
} // namespace fermisim
