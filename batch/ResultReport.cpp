#include "batch/ResultReport.h"

#include "batch/BatchProgram.h"
#include "files/csv/ResultCsv.h"
#include "files/resultset/ResultFiles.h"
#include "calc/Validity.h"

#include <ostream>

namespace fermisim {

std::string ResultReport(const std::vector<ResultRow>& rows, const std::string& conductionType)
{
    std::string report = conductionType + '\n';
    // About 40 bytes per row.
    report.reserve(report.size() + 48 * rows.size());
    for (const ResultRow& row : rows) {
        AppendRowLine(report, row);
        report += '\n';
    }
    return report;
}

std::string NeutralityReport(const SweepResult& result)
{
    const std::string rows = UnbalancedRowsText(result);
    if (rows.empty())
        return {};
    // The remedy in the main window's words, which scripts reading this output rely on.
    return rows + "\nオプションの「計算モデル」タブでフェルミ・ディラック分布を選び、計算し直してください。";
}

bool PrintText(const std::string& text, const BatchContext& context)
{
    context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    context.out.flush();
    if (!context.out) {
        context.err << "fermisim-batch: the result could not be written\n";
        return false;
    }
    return true;
}

bool PrintResult(const std::vector<ResultRow>& rows, const std::string& conductionType, const BatchContext& context)
{
    return PrintText(ResultReport(rows, conductionType), context);
}

bool PrintCsv(const NamedResult& result, const BatchContext& context)
{
    RequireInverseTemperatures(result.rows);
    return PrintText(FormatResultCsv({result}), context);
}

} // namespace fermisim
