#pragma once
// The printed result: the conduction type, then one line per stored row with the
// temperature (K), Fermi level (eV), electron and hole densities (cm^-3) in the general
// form of the result files, separated by one blank. UTF-8, LF line ends.

#include <string>

namespace fermisim {

class ResultStore;

// Rows 0..9900 of the stored table, 10.0 K to 1000.0 K: the rows a run stores.
inline constexpr int SweepRowCount = 9901;

std::string ResultReport(const ResultStore& table, const std::string& conductionType);

// Writes the report of the table to standard output. On failure says so on standard error
// and returns false.
bool PrintResult(const ResultStore& table, const std::string& conductionType);

} // namespace fermisim
