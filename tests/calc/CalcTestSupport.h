#pragma once
// Shared pieces of the calculation tests: a main window that counts what the calculation
// reads and writes, fresh calculation objects, and comparisons that print full precision.

#include "calc/FermiCalculation.h"
#include "support/PlainMainWindow.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fermisim::test {

// The main window with its design texts; counts box reads and conduction-type writes, and can
// report a doping-mode index the radio group itself would never hold.
class CountingWindow : public PlainMainWindow {
public:
    CountingWindow() : PlainMainWindow(messages) {}

    int DopingModeIndex() const override
    {
        return forcedModeIndex ? *forcedModeIndex : PlainMainWindow::DopingModeIndex();
    }

    std::string EditText(Box box) const override
    {
        ++editReads;
        return PlainMainWindow::EditText(box);
    }

    void SetEditText(Box box, const std::string& text) override
    {
        if (box == Box::ConductionType)
            ++conductionTypeWrites;
        PlainMainWindow::SetEditText(box, text);
    }

    // Sets the doping mode and the texts of its boxes: level and density of each impurity.
    void SetMode(int mode, const std::vector<std::string>& texts)
    {
        SetDopingModeIndex(mode);
        auto text = texts.begin();
        for (const ImpurityBoxes& impurity : ImpurityBoxesOfMode(mode)) {
            if (text == texts.end())
                break;
            SetEditText(impurity.level, *text++);
            if (text == texts.end())
                break;
            SetEditText(impurity.density, *text++);
        }
    }

    ScriptedMessageBoxes messages;
    std::optional<int> forcedModeIndex;
    mutable int editReads = 0;
    int conductionTypeWrites = 0;
};

// The object holds five tables of 10001 doubles: kept off the stack.
inline std::unique_ptr<FermiCalculation> NewFermi()
{
    return std::make_unique<FermiCalculation>();
}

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

// The sweep's temperatures from exactly 10 K, accumulated by repeated 0.1 K steps, up to
// the point that rounds to lastTenths / 10 K.
inline std::vector<double> SweepTemperatures(int lastTenths)
{
    std::vector<double> temperatures;
    for (double T = 10.0; temperatures.size() <= static_cast<std::size_t>(lastTenths - 100); T += 0.1)
        temperatures.push_back(T);
    return temperatures;
}

// Runs CalculatePoint over the sweep's temperatures up to lastTenths (in 0.1 K).
inline void SweepUpTo(FermiCalculation& fermi, CountingWindow& window, int lastTenths)
{
    for (const double T : SweepTemperatures(lastTenths))
        fermi.CalculatePoint(window, T);
}

// Row of a sweep that holds the temperature tenths / 10 K.
constexpr int RowOf(int tenths)
{
    return tenths - 100;
}

} // namespace fermisim::test
