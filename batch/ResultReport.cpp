#include "batch/ResultReport.h"

#include "batch/BatchProgram.h"
#include "calc/FermiCalculation.h"
#include "files/ResultCsv.h"
#include "files/ResultStore.h"
#include "files/SweepTable.h"
#include "base/Conversions.h"

#include <memory>
#include <ostream>

namespace fermisim {

std::string ResultReport(const ResultStore& table, const std::string& conductionType)
{
    std::string report = conductionType + '\n';
    // About 40 bytes per row.
    report.reserve(report.size() + 48 * static_cast<std::size_t>(SweepPointCount));
    for (std::size_t row = 0; row < SweepPointCount; ++row) {
        report += FormatGeneral(table.temperatures[row]);
        report += ' ';
        report += FormatGeneral(table.fermiLevels[row]);
        report += ' ';
        report += FormatGeneral(table.electronDensities[row]);
        report += ' ';
        report += FormatGeneral(table.holeDensities[row]);
        report += '\n';
    }
    return report;
}

namespace {

bool Print(const std::string& report, const BatchContext& context)
{
    context.out.write(report.data(), static_cast<std::streamsize>(report.size()));
    context.out.flush();
    if (!context.out) {
        context.err << "fermisim-batch: the result could not be written\n";
        return false;
    }
    return true;
}

} // namespace

bool PrintResult(const ResultStore& table, const std::string& conductionType, const BatchContext& context)
{
    return Print(ResultReport(table, conductionType), context);
}

bool PrintCsv(const ResultStore& table, const std::string& name, const BatchContext& context)
{
    // The rows with 1000/T as the desktop computes it when it takes a table for drawing.
    const auto calculation = std::make_unique<FermiCalculation>();
    RestoreSweep(table, *calculation);
    return Print(FormatResultCsv({{name, ResultRowsOf(*calculation)}}), context);
}

} // namespace fermisim
