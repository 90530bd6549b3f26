#pragma once
// The printed result: the conduction type, then one line per sweep row with the
// temperature (K), Fermi level (eV), electron and hole densities (cm^-3) in the general
// form of the result files, separated by one blank. UTF-8, LF line ends.

#include "calc/SweepResult.h"
#include "files/csv/ResultCsv.h"

#include <string>
#include <vector>

namespace fermisim {

struct BatchContext;

std::string ResultReport(const std::vector<ResultRow>& rows, const std::string& conductionType);

// The warning run prints on the error stream after rows that break charge neutrality, naming
// their temperatures: the main window's warning word for word, so that a script reads what
// the window shows. Empty for a neutral result.
std::string NeutralityReport(const SweepResult& result);

// Writes the text to the output stream. On failure says so on the error stream and returns
// false.
bool PrintText(const std::string& text, const BatchContext& context);

// Writes the report of the rows to the output stream. On failure says so on the error
// stream and returns false.
bool PrintResult(const std::vector<ResultRow>& rows, const std::string& conductionType, const BatchContext& context);

// Writes the result's rows as the charts' CSV export; false on failure, as above. A row at
// 0 K, which has no 1000/T, throws ZeroDivideError before anything is written.
bool PrintCsv(const NamedResult& result, const BatchContext& context);

} // namespace fermisim
