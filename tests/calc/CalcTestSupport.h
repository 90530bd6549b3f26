#pragma once
// Shared pieces of the calculation tests: samples from numbers, the sweep's temperatures
// accumulated here on their own, and comparisons that print full precision.

#include "calc/CrystalModel.h"
#include "calc/PointBisection.h"
#include "calc/SampleParameters.h"
#include "calc/SweepResult.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim::test {

inline std::string Full(long double value)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.21Lg (%La)", value, value);
    return text;
}

inline std::string Full(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

// Exact equality of two doubles (or two extended values), printed to full precision on failure.
template <typename Real>
::testing::AssertionResult Identical(const char* actualExpr, const char* expectedExpr, Real actual,
                                     Real expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " = " << Full(actual) << "\n"
                                         << expectedExpr << " = " << Full(expected);
}

// |actual - expected| <= tolerance * |expected|, both printed to full precision on failure.
inline ::testing::AssertionResult WithinRelative(const char* actualExpr, const char* expectedExpr,
                                                 const char*, double actual, double expected,
                                                 double tolerance)
{
    if (std::fabs(actual - expected) <= tolerance * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualExpr << " = " << Full(actual) << "\n"
           << expectedExpr << " = " << Full(expected) << "\n"
           << "relative difference " << Full(std::fabs(actual - expected) / std::fabs(expected))
           << " above " << Full(tolerance);
}

// The same bits, which tells +0 from -0.
inline bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0; // sign, exponent and 64-bit significand
}

// A sample of doping mode `mode` from numbers as they are typed: the level (meV) and density
// (cm^-3) of each impurity of the mode in its order. The impurities the mode lacks stay zero;
// a mode outside 0..2 takes no numbers.
inline SampleParameters Sample(int mode, const std::vector<double>& typed)
{
    SampleParameters sample;
    sample.dopingMode = mode;
    const std::span<const Impurity> impurities = ImpuritiesOf(mode);
    if (typed.size() != 2 * impurities.size())
        throw std::invalid_argument(std::to_string(typed.size()) + " numbers for the "
                                    + std::to_string(2 * impurities.size()) + " boxes of mode " + std::to_string(mode));
    for (std::size_t i = 0; i < impurities.size(); ++i) {
        sample[impurities[i]].level = LevelFromMilliElectronVolts(typed[2 * i]);
        sample[impurities[i]].density = DensityFromPerCubicCentimetre(typed[2 * i + 1]);
    }
    return sample;
}

// The samples of the window's design texts: a donor of 1e16 cm^-3 at 39 meV; the same with
// an acceptor of 1e15 cm^-3 at 45 meV; two donors of 2e15 cm^-3 (39 and 100 meV) against two
// acceptors of 1e15 cm^-3 (45 and 100 meV), which balance exactly at 10 K.
inline SampleParameters DefaultSample(int mode)
{
    switch (mode) {
    case 0:
        return Sample(0, {39, 1e16});
    case 1:
        return Sample(1, {39, 1e16, 45, 1e15});
    default:
        return Sample(2, {39, 2e15, 100, 2e15, 45, 1e15, 100, 1e15});
    }
}

// Bit for bit the same sample: mode, and level and density of every impurity.
inline ::testing::AssertionResult SameSample(const char* actualExpr, const char* expectedExpr,
                                             const SampleParameters& actual, const SampleParameters& expected)
{
    std::string differences;
    if (actual.dopingMode != expected.dopingMode)
        differences += "\n  mode " + std::to_string(actual.dopingMode) + " vs " + std::to_string(expected.dopingMode);
    for (const Impurity impurity : AllImpurities) {
        const ImpurityParameters& a = actual[impurity];
        const ImpurityParameters& b = expected[impurity];
        if (!SameBits(a.level, b.level) || !SameBits(a.density, b.density))
            differences += "\n  impurity " + std::to_string(static_cast<int>(impurity)) + ": level " + Full(a.level)
                           + " vs " + Full(b.level) + ", density " + Full(a.density) + " vs " + Full(b.density);
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " differs from " << expectedExpr << differences;
}

// The sweep's temperatures, accumulated here as the sweep is said to: from exactly 10 K by
// repeated addition of 0.1 while T <= 1000.1.
inline std::vector<double> AccumulatedTemperatures()
{
    std::vector<double> temperatures;
    for (double T = 10.0; T <= 1000.1; T += 0.1)
        temperatures.push_back(T);
    return temperatures;
}

// Row of a sweep that holds the temperature tenths / 10 K.
constexpr int RowOf(int tenths)
{
    return tenths - 100;
}

// SolvePointRow at the accumulated temperatures up to the one that rounds to lastTenths / 10 K,
// each point observed as its own row.
inline std::vector<ResultRow> PointRows(const CrystalModel& model, int lastTenths, const StepObserver& observe = {})
{
    const std::vector<double> temperatures = AccumulatedTemperatures();
    std::vector<ResultRow> rows;
    for (int row = 0; row <= RowOf(lastTenths); ++row)
        rows.push_back(SolvePointRow(model, temperatures[static_cast<std::size_t>(row)], observe, row));
    return rows;
}

inline std::vector<ResultRow> PointRows(const SampleParameters& sample, int lastTenths)
{
    return PointRows(CrystalModel(CarrierModel{}, sample), lastTenths);
}

inline std::string Describe(const ResultRow& row)
{
    return "T " + Full(row.temperature) + ", 1000/T " + Full(row.inverseTemperature) + ", Ef " + Full(row.fermiLevel)
           + ", n " + Full(row.electronDensity) + ", p " + Full(row.holeDensity);
}

// Every column of two rows bit for bit.
inline ::testing::AssertionResult SameRow(const char* actualExpr, const char* expectedExpr, const ResultRow& actual,
                                          const ResultRow& expected)
{
    if (SameBits(actual.temperature, expected.temperature)
        && SameBits(actual.inverseTemperature, expected.inverseTemperature)
        && SameBits(actual.fermiLevel, expected.fermiLevel)
        && SameBits(actual.electronDensity, expected.electronDensity)
        && SameBits(actual.holeDensity, expected.holeDensity))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << ": " << Describe(actual) << "\n"
                                         << expectedExpr << ": " << Describe(expected);
}

namespace {

// A row of a parameterised suite by its name, in gtest's failure messages. The suites' rows
// live in their files' unnamed namespace, which is this one.
template <typename Row>
    requires requires(const Row& row) { std::string_view(row.name); }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace

} // namespace fermisim::test
