#pragma once
// The result of a temperature sweep: its rows, the conduction type judged at 10 K, and the
// sample and model it was solved for. The same value is drawn, saved, exported and printed.

#include "calc/CarrierModel.h"
#include "calc/SampleParameters.h"

#include <string_view>
#include <vector>

namespace fermisim {

// Rows of a sweep: 10 K to 1000 K in steps of 0.1 K.
inline constexpr int SweepPointCount = 9901;

struct ResultRow {
    double temperature;         // K, rounded to 0.1 K
    double inverseTemperature;  // 1000/T, 1/K as the charts' axis reads it
    double fermiLevel;          // eV above the valence-band edge
    double electronDensity;     // cm^-3
    double holeDensity;         // cm^-3
};

// A row from its four stored values, with 1000/T formed by double division, as a sweep
// forms it: a loaded row gives the run's own value.
ResultRow RowFromStoredValues(double temperature, double fermiLevel, double electronDensity, double holeDensity);

// Throws ZeroDivideError when a row is at 0 K, which has no 1000/T: only a set saved before
// any run holds one.
void RequireInverseTemperatures(const std::vector<ResultRow>& rows);

enum class ConductionType { Undetermined, NType, PType, Intrinsic };

// The verdict as the conduction-type box and a result file show it: "不 明", "ｎ 型", "ｐ 型", "真 性".
std::string_view ConductionTypeText(ConductionType type);
// The verdict a text names; Undetermined for any other text.
ConductionType ConductionTypeFromText(std::string_view text);

// Consecutive rows first..last (indices into a result's rows, both included).
struct RowSpan {
    int first;
    int last;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// Adds row `row` to spans kept in row order: it extends the last span when it follows it.
void AddRowToSpans(std::vector<RowSpan>& spans, int row);

struct SweepResult {
    SampleParameters parameters;
    CarrierModel model;
    ConductionType conductionType = ConductionType::Undetermined;
    std::vector<ResultRow> rows;
    // Rows whose bisection stopped at an end of its bracket with the charge balance unmet
    // (Boltzmann statistics in silicon, whose bracket is the gap): n = Nc or p = Nv there,
    // the crystal is not neutral. Known from a sweep only, never from stored rows.
    std::vector<RowSpan> unbalanced = {};
    // Rows where Boltzmann statistics are outside their validity: the level within 3 kT of a
    // band edge or beyond it (DegenerateRows). Empty for Fermi-Dirac statistics.
    std::vector<RowSpan> degenerate = {};
};

} // namespace fermisim
