#pragma once
// Result rows as UTF-8 CSV: a header line naming each column with its unit, then one line
// per row of every result, the numbers in the result files' 15-digit form.

#include <string>
#include <vector>

namespace fermisim {

class FermiCalculation;

struct ResultRow {
    double temperature;         // K
    double inverseTemperature;  // 1000/T, 1/K as the charts' axis reads it
    double fermiLevel;          // eV above the valence-band edge
    double electronDensity;     // cm^-3
    double holeDensity;         // cm^-3
};

struct NamedResult {
    std::string name;  // UTF-8, e.g. the sample name or the parameters of a run
    std::vector<ResultRow> rows;
};

// The leading rows of the result table with a non-zero temperature, as the charts draw them.
std::vector<ResultRow> ResultRowsOf(const FermiCalculation& fermi);

// "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)", then for each result its rows, the
// result's name first (quoted when it holds a comma, a quote or a line break). Lines end
// with LF.
std::string FormatResultCsv(const std::vector<NamedResult>& results);

} // namespace fermisim
