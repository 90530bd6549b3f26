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
    if (result.unbalanced.empty())
        return {};
    return "次の温度では電荷中性条件が満たされていません: " + TemperatureSpansText(result.rows, result.unbalanced)
           + "\nフェルミ準位が帯端を越える範囲で、ボルツマン分布の計算は帯端で止まり、電子濃度（または正孔濃度）が"
             "有効状態密度のままになっています。\nオプションの「計算モデル」タブでフェルミ・ディラック分布を選び、"
             "計算し直してください。";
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
