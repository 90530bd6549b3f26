#pragma once
// Where a result's rows say less than they seem to: rows where Boltzmann statistics are
// outside their validity, the temperatures of spans of rows (those that break charge
// neutrality among them, which the sweep names), and the mark in a result's name.

#include "calc/SweepResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

// The rows of a result where Boltzmann statistics lose their validity: the Fermi level lies
// within 3 kT of a band edge (or beyond it), where exp(x) overstates the Fermi-Dirac
// integral F1/2(x) by 1.7 % at x = -3 and more closer in. Read from the stored rows (level
// in eV above Ev, rounded to 1 µeV) with the model's band gap; none for Fermi-Dirac
// statistics.
std::vector<RowSpan> DegenerateRows(const std::vector<ResultRow>& rows, const CarrierModel& model);

// Whether row `row` lies in one of the spans.
bool InSpans(const std::vector<RowSpan>& spans, int row);

// The temperatures of the spans of rows, "126.3 K～1000 K", several joined by "、"; a span
// of one row names its temperature alone.
std::string TemperatureSpansText(const std::vector<ResultRow>& rows, const std::vector<RowSpan>& spans);

// What rows that break charge neutrality are, naming their temperatures: in the range where
// the Fermi level lies beyond a band edge, Boltzmann statistics stop at the edge and n (or p)
// stays the effective density of states. Empty for a neutral result. Where to choose other
// statistics is the front end's to say.
std::string UnbalancedRowsText(const SweepResult& result);

// Appended to a result's name where its rows include degenerate ones.
inline constexpr std::string_view DegenerateMark = "※縮退";

// The name, with " ※縮退" when any row is degenerate.
std::string NameWithValidity(const std::string& name, const std::vector<RowSpan>& degenerate);

} // namespace fermisim
