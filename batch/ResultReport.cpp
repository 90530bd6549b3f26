#include "batch/ResultReport.h"

#include "files/ResultStore.h"
#include "platform/Conversions.h"

#include <cstdio>
#include <iostream>

namespace fermisim {

std::string ResultReport(const ResultStore& table, const std::string& conductionType)
{
    std::string report = conductionType + '\n';
    // About 40 bytes per row.
    report.reserve(report.size() + 48 * static_cast<std::size_t>(SweepRowCount));
    for (std::size_t row = 0; row < SweepRowCount; ++row) {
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

bool PrintResult(const ResultStore& table, const std::string& conductionType)
{
    const std::string report = ResultReport(table, conductionType);
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() || std::fflush(stdout) != 0) {
        std::cerr << "fermisim-batch: the result could not be written\n";
        return false;
    }
    return true;
}

} // namespace fermisim
