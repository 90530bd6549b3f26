#include "files/ResultCsv.h"

#include "calc/ReferenceLines.h"
#include "calc/Validity.h"
#include "files/FileFailure.h"
#include "base/Conversions.h"

#include <algorithm>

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
    const bool marked = std::ranges::any_of(results, [](const NamedResult& result) { return !result.degenerate.empty(); });
    std::string csv = "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)";
    if (marked)
        csv += std::string(",") + DegenerateColumn;
    csv += '\n';
    for (const NamedResult& result : results) {
        const std::string name = CsvField(result.name);
        for (std::size_t i = 0; i < result.rows.size(); ++i) {
            const ResultRow& row = result.rows[i];
            csv += name;
            for (double value : {row.temperature, row.inverseTemperature, row.fermiLevel, row.electronDensity,
                                 row.holeDensity}) {
                csv += ',';
                csv += FormatGeneral(value);
            }
            if (marked) {
                csv += ',';
                if (InSpans(result.degenerate, static_cast<int>(i)))
                    csv += DegenerateMark;
            }
            csv += '\n';
        }
    }
    return csv;
}

} // namespace fermisim
