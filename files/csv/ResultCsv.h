#pragma once
// Result rows as UTF-8 CSV: a header line naming each column with its unit, then one line
// per row of every result, the numbers in the result files' 15-digit form.

#include "calc/CarrierModel.h"
#include "calc/MeasuredPoint.h"
#include "calc/ReferenceLines.h"
#include "calc/SampleParameters.h"
#include "calc/SweepResult.h"

#include <string>
#include <vector>

namespace fermisim {

struct NamedResult {
    std::string name;  // UTF-8, e.g. the sample name or the parameters of a run
    std::vector<ResultRow> rows;
    // Rows where Boltzmann statistics are outside their validity (DegenerateRows).
    std::vector<RowSpan> degenerate = {};
};

// A density as names show it: "1E14", "2.5E15", "0", always with its power of ten, the
// nine digits of the typed value.
std::string DensityInName(double density);
// The impurities as the calculation took them, e.g. "D 39 meV 1E16, A 45 meV 1E15";
// numbered D1, D2, A1, A2 when there are two of a kind; "" without impurities.
std::string ImpuritySummary(const std::vector<ImpurityLevel>& impurities);

// What a loaded set's rows are: "sample (No.N)", or "No.N" without a sample name; a sample
// name longer than QuotedCharacterLimit characters is cut as QuotedText cuts it.
std::string LoadedResultName(const std::string& sample, const std::string& number);

// What the rows of a run are in the batch program, which runs once: "計算結果". The charts
// number the runs of a session instead: "計算 1", "計算 2", ...
inline constexpr const char* BatchRunSource = "計算結果";

// The name of a result on its CSV rows, the charts' and the batch program's alike, and in the
// charts' readout: what its rows are (`source`: a run, or LoadedResultName for a loaded set,
// whose sample name names it), the impurities of a run's sample in parentheses, a model
// other than the default one (the batch program passes the default: its names never held
// the model), and " ※縮退" when rows are degenerate, e.g.
// "計算結果 (D 39 meV 1E16, A 45 meV 1E15)", "試料A (No.3) ※縮退". A loaded set passes no
// impurities.
std::string ResultName(const std::string& source, const std::vector<ImpurityLevel>& impurities,
                       const CarrierModel& model, const std::vector<RowSpan>& degenerate);

// "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)", then for each result its rows, the
// result's name first (quoted when it holds a comma, a quote or a line break). When any
// result has degenerate rows, a seventh column DegenerateColumn marks each of them with
// DegenerateMark and leaves the others empty; otherwise there is no such column. Lines end
// with LF.
inline constexpr const char* DegenerateColumn = "縮退 (Ef が帯端から 3kT 以内)";
std::string FormatResultCsv(const std::vector<NamedResult>& results);

// A drawn result as the charts export it: its rows, the impurities of its run and the model
// it was solved with.
struct ExportedResult {
    NamedResult result;
    std::vector<ImpurityLevel> impurities;
    CarrierModel model;
};

// Measured points drawn beside the results, named as the legend names them ("測定 hall.csv").
struct NamedMeasurement {
    std::string name;
    MeasuredSeries series;
};

// The charts' CSV, for spreadsheet programs set to Japanese: a UTF-8 byte-order mark, lines
// ending with CR LF, and after the columns of FormatResultCsv the ionised fraction of every
// impurity any result holds: "N_D⁺/N_D", "N_A⁻/N_A", numbered (N_D1⁺/N_D1, N_D2⁺/N_D2) when a
// result has two of that kind, to nine digits. A result without that impurity leaves its
// field empty. Measured points follow the results' rows, one line each: T, 1000/T and the
// density in the n or p column, the other fields empty, and their uncertainty in a last
// column MeasuredUncertaintyColumn (empty where the file gives none), present only with
// measured points.
inline constexpr const char* MeasuredUncertaintyColumn = "測定の不確かさ (cm⁻³)";
std::string FormatSpreadsheetCsv(const std::vector<ExportedResult>& results,
                                 const std::vector<NamedMeasurement>& measured = {});

} // namespace fermisim
