#include "files/csv/ResultCsv.h"

#include "calc/IonisedFractions.h"
#include "calc/ReferenceLines.h"
#include "calc/Validity.h"
#include "files/text/FileFailure.h"
#include "base/Conversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

constexpr const char* ColumnNames = "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)";

// A row's name and its five values, without a line end.
void AppendRow(std::string& csv, const std::string& name, const ResultRow& row)
{
    csv += name;
    for (double value : {row.temperature, row.inverseTemperature, row.fermiLevel, row.electronDensity, row.holeDensity}) {
        csv += ',';
        csv += FormatGeneral(value);
    }
}

// The impurities a result can hold, in the order of the fraction columns.
struct FractionColumn {
    ImpurityKind kind;
    int number;
};

constexpr std::array<FractionColumn, 4> FractionColumns{{
    {ImpurityKind::Donor, 1},
    {ImpurityKind::Donor, 2},
    {ImpurityKind::Acceptor, 1},
    {ImpurityKind::Acceptor, 2},
}};

// Where the impurity of a column stands among a result's impurities, if it holds it.
std::optional<std::size_t> PlaceOf(const std::vector<ImpurityLevel>& impurities, const FractionColumn& column)
{
    const auto found = std::ranges::find_if(impurities, [&column](const ImpurityLevel& impurity) {
        return impurity.kind == column.kind && impurity.number == column.number;
    });
    if (found == impurities.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - impurities.begin());
}

// "N_D⁺/N_D" or, numbered, "N_A2⁻/N_A2".
std::string FractionColumnName(const FractionColumn& column, bool numbered)
{
    const bool donor = column.kind == ImpurityKind::Donor;
    const std::string density = std::string(donor ? "N_D" : "N_A") + (numbered ? IntToStr(column.number) : "");
    return density + (donor ? "⁺/" : "⁻/") + density;
}

} // namespace

std::string DensityInName(double density)
{
    const double rounded = RoundScientific8(density);
    if (rounded == 0 || !std::isfinite(rounded))
        return FormatGeneral(rounded);
    return FormatWithExponent(rounded, 9);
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

std::string LoadedResultName(const std::string& sample, const std::string& number)
{
    const std::string numbered = "No." + number;
    // The name stands on every CSV row and in every legend: an older set may hold a sample
    // name of 100 000 characters, which would make a CSV of gigabytes.
    return sample.empty() ? numbered : QuotedText(sample) + " (" + numbered + ')';
}

std::string ResultName(const std::string& source, const std::vector<ImpurityLevel>& impurities,
                       const CarrierModel& model, const std::vector<RowSpan>& degenerate)
{
    std::string name = source;
    // The typed values back, without the rounding of J and m^-3; the density in the one
    // form every name gives it ("1E10", never "10000000000").
    if (const std::string parameters = ImpuritySummary(impurities); !parameters.empty())
        name += " (" + parameters + ')';
    if (!model.IsDefault())
        name += ' ' + ModelDescription(model);
    return NameWithValidity(name, degenerate);
}

std::string FormatResultCsv(const std::vector<NamedResult>& results)
{
    const bool marked = std::ranges::any_of(results, [](const NamedResult& result) { return !result.degenerate.empty(); });
    std::string csv = ColumnNames;
    if (marked)
        csv += std::string(",") + DegenerateColumn;
    csv += '\n';
    for (const NamedResult& result : results) {
        const std::string name = CsvField(result.name);
        for (std::size_t i = 0; i < result.rows.size(); ++i) {
            AppendRow(csv, name, result.rows[i]);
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

std::string FormatSpreadsheetCsv(const std::vector<ExportedResult>& results, const std::vector<NamedMeasurement>& measured)
{
    // Spreadsheet programs read a CSV without a byte-order mark in the system's code page
    // (Shift-JIS under Japanese settings) and split lines at CR LF, as Windows writes them.
    const std::string lineEnd = "\r\n";
    std::vector<FractionColumn> columns;
    for (const FractionColumn& column : FractionColumns) {
        if (std::ranges::any_of(results, [&column](const ExportedResult& result) {
                return PlaceOf(result.impurities, column).has_value();
            }))
            columns.push_back(column);
    }
    std::string csv = "\xEF\xBB\xBF" + std::string(ColumnNames);
    for (const FractionColumn& column : columns) {
        const bool numbered = std::ranges::any_of(columns, [&column](const FractionColumn& other) {
            return other.kind == column.kind && other.number == 2;
        });
        csv += ',' + FractionColumnName(column, numbered);
    }
    const bool marked = std::ranges::any_of(
        results, [](const ExportedResult& exported) { return !exported.result.degenerate.empty(); });
    if (marked)
        csv += std::string(",") + DegenerateColumn;
    if (!measured.empty())
        csv += std::string(",") + MeasuredUncertaintyColumn;
    csv += lineEnd;
    // The fields after p that a line leaves empty: the fractions and the validity mark.
    const std::string emptyFields(columns.size() + (marked ? 1 : 0), ',');

    for (const ExportedResult& exported : results) {
        const std::string name = CsvField(exported.result.name);
        std::vector<std::optional<std::size_t>> places;
        for (const FractionColumn& column : columns)
            places.push_back(PlaceOf(exported.impurities, column));
        const std::vector<std::vector<double>> fractions =
            IonisedFractions(exported.model, exported.impurities, exported.result.rows);
        for (std::size_t row = 0; row < exported.result.rows.size(); ++row) {
            AppendRow(csv, name, exported.result.rows[row]);
            // Nine digits, as n and p: the level the fractions come from is held to 1 µeV.
            for (const std::optional<std::size_t>& place : places) {
                csv += ',';
                if (place)
                    csv += FormatGeneral(RoundScientific8(fractions[row][*place]));
            }
            if (marked) {
                csv += ',';
                if (InSpans(exported.result.degenerate, static_cast<int>(row)))
                    csv += DegenerateMark;
            }
            if (!measured.empty())
                csv += ',';
            csv += lineEnd;
        }
    }
    for (const NamedMeasurement& measurement : measured) {
        const std::string name = CsvField(measurement.name);
        const bool electrons = measurement.series.carrier == Carrier::Electrons;
        for (const MeasuredPoint& point : measurement.series.points) {
            const std::string density = FormatGeneral(point.density);
            csv += name + ',' + FormatGeneral(point.temperature) + ',' + FormatGeneral(1000 / point.temperature) + ",,"
                 + (electrons ? density + ',' : ',' + density) + emptyFields + ','
                 + (point.uncertainty > 0 ? FormatGeneral(point.uncertainty) : std::string()) + lineEnd;
        }
    }
    return csv;
}

} // namespace fermisim
