#include "files/ResultCsv.h"

#include "calc/ReferenceLines.h"
#include "files/FileFailure.h"
#include "base/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fermisim {

namespace {

// A field as CSV holds it: in double quotes, inner quotes doubled, when it holds a
// separator, a quote or a line break.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string DensityInName(double density)
{
    const double rounded = RoundScientific8(density);
    if (rounded == 0 || !std::isfinite(rounded))
        return FormatGeneral(rounded);
    // "2.50000000e+15" in every locale: the mantissa without its trailing zeros, the
    // exponent without '+' and leading zeros.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, rounded, std::chars_format::scientific, 8).ptr;
    const std::string written(text, end);
    const std::size_t e = written.find('e');
    std::string mantissa = written.substr(0, e);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.')
        mantissa.pop_back();
    return mantissa + 'E' + IntToStr(std::stoi(written.substr(e + 1)));
}

std::string ImpuritySummary(const std::vector<ImpurityLevel>& impurities)
{
    const auto donors = std::ranges::count_if(
        impurities, [](const ImpurityLevel& impurity) { return impurity.kind == ImpurityKind::Donor; });
    const auto acceptors = static_cast<long>(impurities.size()) - donors;
    std::string parts;
    for (const ImpurityLevel& impurity : impurities) {
        const bool donor = impurity.kind == ImpurityKind::Donor;
        if (!parts.empty())
            parts += ", ";
        parts += donor ? 'D' : 'A';
        if ((donor ? donors : acceptors) > 1)
            parts += IntToStr(impurity.number);
        parts += ' ' + FormatGeneral(RoundScientific8(impurity.ionisationMeV)) + " meV "
                 + DensityInName(impurity.density);
    }
    return parts;
}

std::string RunResultName(const SampleParameters& sample)
{
    std::string parts;
    for (const ImpurityLevel& impurity : ImpuritiesOfMode(sample)) {
        if (!parts.empty())
            parts += ", ";
        parts += impurity.kind == ImpurityKind::Donor ? 'D' : 'A';
        if (sample.dopingMode == 2)
            parts += IntToStr(impurity.number);
        // Nine digits: the typed value back, without the rounding of J and m^-3.
        parts += ' ' + FormatGeneral(RoundScientific8(impurity.ionisationMeV)) + " meV "
                 + FormatGeneral(RoundScientific8(impurity.density));
    }
    return parts.empty() ? "計算結果" : "計算結果 (" + parts + ')';
}

std::string LoadedResultName(const std::string& sample, const std::string& number)
{
    const std::string numbered = "No." + number;
    // The name stands on every CSV row and in every legend: an older set may hold a sample
    // name of 100 000 characters, which would make a CSV of gigabytes.
    return sample.empty() ? numbered : QuotedText(sample) + " (" + numbered + ')';
}

std::string FormatResultCsv(const std::vector<NamedResult>& results)
{
    std::string csv = "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)\n";
    for (const NamedResult& result : results) {
        const std::string name = CsvField(result.name);
        for (const ResultRow& row : result.rows) {
            csv += name;
            for (double value : {row.temperature, row.inverseTemperature, row.fermiLevel, row.electronDensity,
                                 row.holeDensity}) {
                csv += ',';
                csv += FormatGeneral(value);
            }
            csv += '\n';
        }
    }
    return csv;
}

} // namespace fermisim
