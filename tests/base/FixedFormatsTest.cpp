/*
 * Checks that FormatFixed1, FormatFixed6 and FormatScientific8 write exactly what C's "%3.1f",
 * "%.6f" and "%1.8e" write. It also checks that each Round function returns the double that strtod
 * reads back from that text. The checks run over a hand-made table, a long sweep of temperatures,
 * random bit patterns and random values from the calculation's ranges. Every double comparison
 * goes through Exact, so a wrong last bit or a lost minus sign on zero fails.
 */
#include "support/CaseNames.h"

#include "base/Conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace fermisim {
namespace {

// A double to full precision, sign of zero included, for exact comparisons.
std::string Exact(double value)
{
    char buffer[64];
    // "%.17g" alone can hide the sign of zero in some views, so the hex form "%a" is added: -0.0
    // prints as "-0 (-0x0p+0)" and 0.0 as "0 (0x0p+0)", and any one-bit difference changes the hex
    // digits.
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", value, value);
    return buffer;
}

// The buffer is sized for "%.6f" of the largest double: 309 integer digits, a point and 6 decimals
// make 316 characters, which fit in 512.
std::string CFormat(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

struct FixedRow {
    double value;
    std::string fixed1;      // "%3.1f"
    std::string fixed6;      // "%.6f"
    std::string scientific8; // "%1.8e"
};

// Failures name a row by its exact value, because the expected strings alone do not show which
// neighbouring double, such as the one just below 0.35, was tested.
void PrintTo(const FixedRow& row, std::ostream* os)
{
    *os << Exact(row.value);
}

class FixedFormatsTest : public testing::TestWithParam<FixedRow> {};

TEST_P(FixedFormatsTest, WritesAsPrintfAndReadsBack)
{
    const FixedRow& row = GetParam();
    EXPECT_EQ(row.fixed1, FormatFixed1(row.value));
    EXPECT_EQ(row.fixed6, FormatFixed6(row.value));
    EXPECT_EQ(row.scientific8, FormatScientific8(row.value));

    // Reading the printed text back must give the same double as the Round function. For example,
    // 0.35 prints as "0.3", so RoundFixed1(0.35) must equal strtod("0.3").
    EXPECT_EQ(Exact(std::strtod(row.fixed1.c_str(), nullptr)), Exact(RoundFixed1(row.value)));
    EXPECT_EQ(Exact(std::strtod(row.fixed6.c_str(), nullptr)), Exact(RoundFixed6(row.value)));
    EXPECT_EQ(Exact(std::strtod(row.scientific8.c_str(), nullptr)), Exact(RoundScientific8(row.value)));
}

constexpr double Smallest = std::numeric_limits<double>::denorm_min();

// 1e23 has no exact double; the nearest one is 99999999999999991611392, and "%f" writes all of its
// digits, so the Format functions must print the exact binary value and not a shortest form.
INSTANTIATE_TEST_SUITE_P(Table, FixedFormatsTest, testing::Values(
    FixedRow{0.0, "0.0", "0.000000", "0.00000000e+00"},
    FixedRow{-0.0, "-0.0", "-0.000000", "-0.00000000e+00"},
    FixedRow{10.0, "10.0", "10.000000", "1.00000000e+01"},
    FixedRow{0.5, "0.5", "0.500000", "5.00000000e-01"},
    // 0.25 is an exact tie and rounds to even; 0.35 and 1000.05 lie just below their ties.
    FixedRow{0.25, "0.2", "0.250000", "2.50000000e-01"},
    FixedRow{0.35, "0.3", "0.350000", "3.50000000e-01"},
    FixedRow{1000.05, "1000.0", "1000.050000", "1.00005000e+03"},
    FixedRow{1e16, "10000000000000000.0", "10000000000000000.000000", "1.00000000e+16"},
    FixedRow{-1e-9, "-0.0", "-0.000000", "-1.00000000e-09"},
    FixedRow{0.5500000000005, "0.6", "0.550000", "5.50000000e-01"},
    FixedRow{1.123456789e-20, "0.0", "0.000000", "1.12345679e-20"},
    FixedRow{-0.9999996, "-1.0", "-1.000000", "-9.99999600e-01"},
    FixedRow{Smallest, "0.0", "0.000000", "4.94065646e-324"},
    FixedRow{-Smallest, "-0.0", "-0.000000", "-4.94065646e-324"},
    FixedRow{2.2250738585072014e-308, "0.0", "0.000000", "2.22507386e-308"},
    FixedRow{1e22, "10000000000000000000000.0", "10000000000000000000000.000000", "1.00000000e+22"},
    FixedRow{1e23, "99999999999999991611392.0", "99999999999999991611392.000000", "1.00000000e+23"}),
    [](const auto& row) { return test::NumberName(row.param.value); });

// Temperatures of a sweep carry a tiny accumulated error; "%3.1f" removes it.
TEST(RoundFixed1Test, GivesTheNearestTenthOfSweepTemperatures)
{
    // Adding 0.1 at each step drifts away from 10 + step/10. The expected value formats the
    // directly computed number with "%.1f" and reads it back, so RoundFixed1 must round away the
    // drift. Step 9900 reaches 1000.0.
    double temperature = 10.0;
    for (int step = 0; step <= 9900; ++step) {
        const double expected = std::strtod(CFormat("%.1f", 10.0 + step / 10.0).c_str(), nullptr);
        ASSERT_EQ(Exact(expected), Exact(RoundFixed1(temperature))) << "step " << step;
        temperature += 0.1;
    }
}

// Bit patterns spread over the whole double range, compared with glibc printf and strtod.
TEST(FixedFormatsAgainstCLibrary, AgreeOnRandomDoubles)
{
    // bit_cast of a random 64-bit word hits every exponent about equally, so subnormals and values
    // near the largest double occur often. NaNs and infinities are skipped because printf writes
    // them as words.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        const std::string fixed1 = CFormat("%3.1f", value);
        const std::string scientific8 = CFormat("%1.8e", value);
        ASSERT_EQ(fixed1, FormatFixed1(value));
        ASSERT_EQ(scientific8, FormatScientific8(value));
        ASSERT_EQ(CFormat("%.6f", value), FormatFixed6(value));
        ASSERT_EQ(Exact(std::strtod(fixed1.c_str(), nullptr)), Exact(RoundFixed1(value)));
        ASSERT_EQ(Exact(std::strtod(scientific8.c_str(), nullptr)), Exact(RoundScientific8(value)));
    }
}

// Values of the calculation's own ranges: Fermi levels in eV and densities in cm⁻³.
TEST(FixedFormatsAgainstCLibrary, AgreeOnCalculationRanges)
{
    std::mt19937_64 random(11);
    // Levels are uniform in [-0.5, 1.5), and densities are 10 raised to a uniform exponent in
    // [-30, 20), so every decade from 1e-30 to 1e20 gets about the same share.
    std::uniform_real_distribution<double> level(-0.5, 1.5);
    std::uniform_real_distribution<double> decade(-30.0, 20.0);
    for (int i = 0; i < 20000; ++i) {
        const double fermiLevel = level(random);
        const double density = std::pow(10.0, decade(random));
        const std::string fixed6 = CFormat("%.6f", fermiLevel);
        const std::string scientific8 = CFormat("%1.8e", density);
        ASSERT_EQ(fixed6, FormatFixed6(fermiLevel));
        ASSERT_EQ(scientific8, FormatScientific8(density));
        ASSERT_EQ(Exact(std::strtod(fixed6.c_str(), nullptr)), Exact(RoundFixed6(fermiLevel)));
        ASSERT_EQ(Exact(std::strtod(scientific8.c_str(), nullptr)), Exact(RoundScientific8(density)));
    }
}

} // namespace
} // namespace fermisim
