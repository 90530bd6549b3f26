#include "batch/ResultReport.h"

#include "batch/BatchProgram.h"
#include "calc/FermiCalculation.h"
#include "files/ResultStore.h"
#include "platform/Conversions.h"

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

bool PrintResult(const ResultStore& table, const std::string& conductionType, const BatchContext& context)
{
    const std::string report = ResultReport(table, conductionType);
    context.out.write(report.data(), static_cast<std::streamsize>(report.size()));
    context.out.flush();
    if (!context.out) {
        context.err << "fermisim-batch: the result could not be written\n";
        return false;
    }
    return true;
}

} // namespace fermisim
