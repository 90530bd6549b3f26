#pragma once
// The printed result of a sweep: the conduction type, then one line per row with the
// temperature (K), Fermi level (eV), electron and hole densities (cm^-3) in the general
// form of the result files, separated by one blank. UTF-8, LF line ends.

#include "calc/Fermi.h"
#include "platform/Conversions.h"

#include <string>

namespace fermisim {

inline std::string SweepReport(const Fermi& fermi, const std::string& conductionType)
{
    std::string report = conductionType + '\n';
    // About 40 bytes per row.
    report.reserve(report.size() + 48 * static_cast<std::size_t>(fermi.PointCount));
    for (int row = 0; row < fermi.PointCount; ++row) {
        report += FormatGeneral(fermi.Temperatures[row]);
        report += ' ';
        report += FormatGeneral(fermi.FermiLevels[row]);
        report += ' ';
        report += FormatGeneral(fermi.ElectronDensities[row]);
        report += ' ';
        report += FormatGeneral(fermi.HoleDensities[row]);
        report += '\n';
    }
    return report;
}

} // namespace fermisim
