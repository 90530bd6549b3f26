#pragma once
// The printed result: the conduction type, then one line per sweep row with the
// temperature (K), Fermi level (eV), electron and hole densities (cm^-3) in the general
// form of the result files, separated by one blank. UTF-8, LF line ends.

#include <string>

namespace fermisim {

class ResultStore;
struct BatchContext;

std::string ResultReport(const ResultStore& table, const std::string& conductionType);

// Writes the report of the table to the output stream. On failure says so on the error
// stream and returns false.
bool PrintResult(const ResultStore& table, const std::string& conductionType, const BatchContext& context);

// Writes the table's rows as the charts' CSV export, named `name`; false on failure, as above.
bool PrintCsv(const ResultStore& table, const std::string& name, const BatchContext& context);

} // namespace fermisim
