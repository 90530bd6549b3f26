/*
 * Checks that FormatGeneral writes at most 15 significant digits and drops trailing zeros. The
 * exponent is written as "E", with no plus sign and no leading zeros, and negative zero is written
 * as "0". The plain form is used while the decimal exponent after rounding lies in -4 to 14, so
 * 0.0001 is "0.0001" while 1e-5 is "1E-5", and 999999999999999 stays plain while 1e15 is "1E15".
 * Two example tables fix the expected text, and a random test compares against glibc's "%.15G"
 * once its exponent is rewritten.
 */
#include "support/CaseNames.h"

#include "base/Conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace fermisim {
namespace {

struct GeneralRow {
    double value;
    std::string text;
};

void PrintTo(const GeneralRow& row, std::ostream* os)
{
    // "%.17g" shows the failing value to full precision, which tells apart values like
    // 0.30000000000000004 and 0.3.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", row.value);
    *os << buffer;
}

class FormatGeneralTest : public testing::TestWithParam<GeneralRow> {};

TEST_P(FormatGeneralTest, WritesFifteenSignificantDigits)
{
    EXPECT_EQ(GetParam().text, FormatGeneral(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Examples, FormatGeneralTest, testing::Values(
    GeneralRow{10.0, "10"},
    GeneralRow{10.1, "10.1"},
    GeneralRow{1000.0, "1000"},
    GeneralRow{0.45, "0.45"},
    GeneralRow{1e16, "1E16"},
    GeneralRow{2.5e-7, "2.5E-7"},
    GeneralRow{5e-5, "5E-5"},
    GeneralRow{1.5e15, "1.5E15"},
    GeneralRow{0.0001, "0.0001"},
    GeneralRow{123456789012345.0, "123456789012345"},
    GeneralRow{0.0, "0"},
    GeneralRow{-0.0, "0"},
    GeneralRow{-2.5e-7, "-2.5E-7"},
    GeneralRow{3984459.62, "3984459.62"},
    GeneralRow{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"}),
    [](const auto& row) { return test::NumberName(row.param.value); });

// Rounding to 15 digits can carry into the next decade, and the form is chosen after that carry.
// For example, 999999999999999.9 rounds to 1.00000000000000e15 and becomes "1E15", and
// 9.999999999999999e-5 rounds up to 1e-4 and becomes "0.0001".
INSTANTIATE_TEST_SUITE_P(Edges, FormatGeneralTest, testing::Values(
    GeneralRow{0.1, "0.1"},
    GeneralRow{0.30000000000000004, "0.3"},
    GeneralRow{1000.0 / 3.0, "333.333333333333"},
    GeneralRow{-1000.0 / 3.0, "-333.333333333333"},
    GeneralRow{2.0 / 3.0, "0.666666666666667"},
    GeneralRow{999999999999999.0, "999999999999999"},
    GeneralRow{999999999999999.9, "1E15"},
    GeneralRow{1e15, "1E15"},
    GeneralRow{1234567890123456.0, "1.23456789012346E15"},
    GeneralRow{99999.99999999999, "100000"},
    GeneralRow{9.99999999999999e-5, "9.99999999999999E-5"},
    GeneralRow{9.999999999999999e-5, "0.0001"},
    GeneralRow{0.000123, "0.000123"},
    GeneralRow{1e-5, "1E-5"},
    GeneralRow{1.0, "1"},
    GeneralRow{-1.0, "-1"},
    GeneralRow{12.5, "12.5"},
    GeneralRow{1e21, "1E21"},
    GeneralRow{1e100, "1E100"},
    GeneralRow{1.23e-100, "1.23E-100"},
    GeneralRow{std::numeric_limits<double>::max(), "1.79769313486232E308"},
    GeneralRow{std::numeric_limits<double>::min(), "2.2250738585072E-308"},
    GeneralRow{1.00000000e+16, "1E16"},
    GeneralRow{0.123456, "0.123456"},
    GeneralRow{-0.5, "-0.5"}),
    [](const auto& row) { return test::NumberName(row.param.value); });

// glibc's "%.15G" rounds and chooses between the forms by the same rule; only the
// exponent is written differently ("E+16", "E-07"). Rewritten, it must agree.
std::string FromPrintf(double value)
{
    // For example, "2.5E-07" has mark 3, a minus sign, and digits starting at 5. The leading '0'
    // is skipped, giving "2.5E-7". "1E+16" becomes "1E16". The loop always stops before the last
    // character, so "E+00" keeps a single "0".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    const std::size_t mark = text.find('E');
    if (mark != std::string::npos) {
        const bool negative = text[mark + 1] == '-';
        std::size_t digits = mark + 2;
        while (digits + 1 < text.size() && text[digits] == '0')
            ++digits;
        text = text.substr(0, mark + 1) + (negative ? "-" : "") + text.substr(digits);
    }
    // "%.15G" writes negative zero as "-0", but FormatGeneral writes "0".
    return text == "-0" ? "0" : text;
}

TEST(FormatGeneralAgainstCLibrary, AgreesOnRandomDoubles)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> decade(-8.0, 18.0);
    for (int i = 0; i < 40000; ++i) {
        // Even steps use raw bit patterns over the whole range. Odd steps use powers of ten spread
        // from 1e-8 to 1e18, which cross both switch points between the plain and E forms, at 1e-5
        // and 1e15.
        const double value = i % 2 == 0 ? std::bit_cast<double>(random()) : std::pow(10.0, decade(random));
        if (!std::isfinite(value))
            continue;
        ASSERT_EQ(FromPrintf(value), FormatGeneral(value));
    }
}

} // namespace
} // namespace fermisim
