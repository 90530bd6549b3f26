/*
 * Turns the rows of a scanned file into one series of measured points for a chosen set of columns.
 * ForEachRow reads the scan's text again, passing over the header line. ReadRow checks each row's
 * temperature, density and uncertainty cells in that order and returns the first problem as text.
 * ReadMeasuredSeries collects the accepted points. For a Hall coefficient it first makes a whole
 * pass through HolesDominate to fix the carrier, then turns each R_H into a density. Problems go
 * into a ProblemList with their line numbers, and a FileError refuses the reading when no row
 * gives a point.
 */
#include "files/measured/MeasuredDataFile.h"

#include "files/text/FileFailure.h"
#include "files/measured/MeasuredTableLines.h"
#include "calc/CrystalConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

namespace fermisim {

namespace {

// Problems a refusal quotes before the count of the rest.
constexpr std::size_t ProblemsInRefusal = 5;

// A cell as a message quotes it: control bytes written \xNN (a NUL would end the message
// where it is read as a C string), cut by QuotedText.
std::string Quoted(std::string_view cell)
{
    std::string shown;
    for (const char c : cell) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // The buffer holds five bytes: the backslash, x, two hex digits and the NUL that
            // snprintf writes. Byte 0x1F becomes \x1F.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    std::string quoted(1, '\'');
    quoted += QuotedText(shown);
    quoted += '\'';
    return quoted;
}

std::string ColumnName(std::size_t column)
{
    // Columns are counted from 0 inside the code and shown from 1, so column 2 becomes "3 列目".
    return std::to_string(column + 1) + " 列目";
}

// The number in a column of a row, or the problem of its cell.
std::variant<double, std::string> ColumnNumber(const std::vector<std::string>& cells, std::size_t column)
{
    // A missing cell and an empty cell give the same message. ReadRow tests for an empty
    // uncertainty cell before it calls this, so that an empty uncertainty reads as 0 instead.
    if (column >= cells.size() || cells[column].empty())
        return ColumnName(column) + "がありません";
    const std::string& cell = cells[column];
    const CellNumber number = ReadCellNumber(cell);
    switch (number.kind) {
    case CellNumber::Kind::Number:
        return number.value;
    // This case cannot occur after the check above, and it falls through to the same message as a
    // missing cell.
    case CellNumber::Kind::Empty:
        break;
    case CellNumber::Kind::NotANumber:
        return ColumnName(column) + " " + Quoted(cell) + " は数値ではありません";
    case CellNumber::Kind::NotFinite:
        return ColumnName(column) + " " + Quoted(cell) + " は有限の数値ではありません";
    case CellNumber::Kind::OutOfRange:
        return ColumnName(column) + " " + Quoted(cell) + " は扱える範囲を超えた数値です";
    }
    return ColumnName(column) + "がありません";
}

// A row read: the point before R_H becomes a density (density holds R_H then), or the problem.
struct RowValues {
    double temperature = 0;
    double density = 0;
    double uncertainty = 0;
};

std::variant<RowValues, std::string> ReadRow(const std::vector<std::string>& cells, const MeasuredColumns& columns)
{
    RowValues row;
    // take stores the number in value and returns nullopt, or it returns the problem text and
    // leaves value untouched.
    const auto take = [&cells](std::size_t column, double& value) -> std::optional<std::string> {
        auto number = ColumnNumber(cells, column);
        if (auto* problem = std::get_if<std::string>(&number))
            return std::move(*problem);
        value = std::get<double>(number);
        return std::nullopt;
    };
    if (auto problem = take(columns.temperature, row.temperature))
        return *problem;
    // A non-finite temperature never reaches this point, because ReadCellNumber has already given
    // it another kind.
    if (row.temperature <= 0)
        return ColumnName(columns.temperature) + " " + Quoted(cells[columns.temperature]) + " の温度が 0 K 以下です";
    if (auto problem = take(columns.density, row.density))
        return *problem;
    const bool hall = columns.quantity == MeasuredQuantity::HallCoefficient;
    // R_H keeps its sign here, since HolesDominate and the sign check in ReadMeasuredSeries use
    // it; only 0 is refused. A density must be positive.
    if (hall ? row.density == 0 : row.density <= 0)
        return ColumnName(columns.density) + " " + Quoted(cells[columns.density])
             + (hall ? " のホール係数が 0 です" : " の密度が 0 以下です");
    // An absent uncertainty column, a row too short to reach it or an empty cell leaves the
    // uncertainty at 0.
    if (columns.uncertainty && *columns.uncertainty < cells.size() && !cells[*columns.uncertainty].empty()) {
        if (auto problem = take(*columns.uncertainty, row.uncertainty))
            return *problem;
        if (row.uncertainty < 0)
            return ColumnName(*columns.uncertainty) + " " + Quoted(cells[*columns.uncertainty]) + " の不確かさが負です";
    }
    return row;
}

// Problems in line order: the first ProblemLimit kept, all counted.
class ProblemList {
public:
    // The count keeps growing past ProblemLimit, so messages can tell how many problems were not
    // kept.
    void Add(int line, const std::string& what)
    {
        if (reading_.problems.size() < ProblemLimit)
            reading_.problems.push_back(std::to_string(line) + " 行目: " + what);
        ++reading_.problemCount;
    }
    MeasuredReading& Reading() { return reading_; }

private:
    MeasuredReading reading_;
};

// Calls visit(line number, cells) for every row of data of the scan.
template <typename Visit>
void ForEachRow(const MeasuredFileScan& scan, Visit visit)
{
    TableLineReader lines(scan.text);
    TableLine line;
    while (lines.Next(line)) {
        // Only the header line is passed over; every other line the reader gives is taken as a row
        // of data.
        if (line.number != scan.headerLine)
            visit(line.number, SplitCells(line.text, scan.separator));
    }
}

// For R_H: true when holes (positive R_H) give more rows than electrons, or as many and
// the first row is positive.
bool HolesDominate(const MeasuredFileScan& scan, const MeasuredColumns& columns)
{
    // Only rows that ReadRow accepts are counted, so a row with a bad temperature has no say.
    // Signs +, -, -, + tie at 2 to 2, and the first row then makes it holes. With no readable row
    // the result is false, which means electrons.
    std::size_t positive = 0;
    std::size_t negative = 0;
    std::optional<bool> firstPositive;
    ForEachRow(scan, [&](int, const std::vector<std::string>& cells) {
        const auto row = ReadRow(cells, columns);
        if (const auto* values = std::get_if<RowValues>(&row)) {
            const bool isPositive = values->density > 0;
            ++(isPositive ? positive : negative);
            if (!firstPositive)
                firstPositive = isPositive;
        }
    });
    return positive > negative || (positive == negative && firstPositive.value_or(false));
}

std::string RefusalText(const MeasuredFileScan& scan, const MeasuredReading& reading)
{
    std::string text = ReadFailureText(scan.path, "測定点として読める行がありません");
    // Example: with 12 problems, the first 5 are listed, followed by "ほかに 7 件…", which is counted
    // from problemCount rather than from the kept list.
    for (std::size_t i = 0; i < std::min(ProblemsInRefusal, reading.problems.size()); ++i)
        text += "\n" + reading.problems[i];
    if (reading.problemCount > ProblemsInRefusal)
        text += "\nほかに " + std::to_string(reading.problemCount - ProblemsInRefusal) + " 件の問題があります";
    return text;
}

} // namespace

MeasuredColumns ColumnsFromRoles(const std::vector<ColumnRole>& roles)
{
    MeasuredColumns columns;
    // Gives the index of the first role that matches, or nullopt.
    const auto find = [&roles](auto matches) -> std::optional<std::size_t> {
        const auto found = std::find_if(roles.begin(), roles.end(), matches);
        if (found == roles.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - roles.begin());
    };
    // Without a temperature role, column 0 is used. Without a density role, the default column 1
    // and ElectronDensity of MeasuredColumns stay.
    columns.temperature = find([](ColumnRole role) { return role == ColumnRole::Temperature; }).value_or(0);
    if (const auto density = find([](ColumnRole role) {
            return role == ColumnRole::ElectronDensity || role == ColumnRole::HoleDensity
                || role == ColumnRole::HallCoefficient;
        })) {
        columns.density = *density;
        columns.quantity = roles[*density] == ColumnRole::HoleDensity       ? MeasuredQuantity::HoleDensity
                         : roles[*density] == ColumnRole::HallCoefficient ? MeasuredQuantity::HallCoefficient
                                                                          : MeasuredQuantity::ElectronDensity;
    }
    columns.uncertainty = find([](ColumnRole role) { return role == ColumnRole::Uncertainty; });
    return columns;
}

MeasuredReading ReadMeasuredSeries(const MeasuredFileScan& scan, const MeasuredColumns& columns)
{
    const bool hall = columns.quantity == MeasuredQuantity::HallCoefficient;
    // The carrier is fixed before any point is read, because each Hall row's sign is checked
    // against it.
    const bool holes = hall ? HolesDominate(scan, columns) : columns.quantity == MeasuredQuantity::HoleDensity;
    MeasuredSeries series;
    series.carrier = holes ? Carrier::Holes : Carrier::Electrons;
    ProblemList problems;
    ForEachRow(scan, [&](int line, const std::vector<std::string>& cells) {
        const auto row = ReadRow(cells, columns);
        if (const auto* problem = std::get_if<std::string>(&row)) {
            problems.Add(line, *problem);
            return;
        }
        RowValues values = std::get<RowValues>(row);
        if (hall) {
            // A row whose sign differs from the majority becomes a problem, not a point of the
            // other carrier.
            if ((values.density > 0) != holes) {
                problems.Add(line, ColumnName(columns.density) + " " + Quoted(cells[columns.density])
                                       + " のホール係数の符号がほかの多くの行と逆です"
                                         "（一種類のキャリアの密度としては読みません）");
                return;
            }
            const double magnitude = std::fabs(values.density);
            // R_H in cm^3/C gives r/(e·R_H) in cm^-3, e the SI's elementary charge (exact since 2019).
            values.density = columns.hallFactor / (Codata2018Constants.charge * magnitude);
            // magnitude is held from before density was overwritten. σ_n = σ_R·n/|R_H| keeps the
            // relative uncertainty, so 10 % of R_H stays 10 % of n.
            values.uncertainty *= values.density / magnitude;
            // A tiny |R_H| can push the density to infinity, and such a row is reported instead of
            // giving a point.
            if (!std::isfinite(values.density) || !std::isfinite(values.uncertainty)) {
                problems.Add(line, ColumnName(columns.density) + " " + Quoted(cells[columns.density])
                                       + " のホール係数からは扱える範囲の密度が求まりません");
                return;
            }
        }
        series.points.push_back({values.temperature, values.density, values.uncertainty});
    });
    MeasuredReading& reading = problems.Reading();
    // On refusal, only the problems that RefusalText quotes reach the message.
    if (series.points.empty())
        throw FileError(RefusalText(scan, reading));
    reading.series.push_back(std::move(series));
    // reading refers into problems, so std::move lets the return move it out rather than copy it.
    return std::move(reading);
}

std::string ProblemsText(const MeasuredReading& reading)
{
    std::string text;
    for (const std::string& problem : reading.problems)
        text += (text.empty() ? "" : "\n") + problem;
    // This is true only when more problems were counted than ProblemLimit allowed to keep.
    if (reading.problemCount > reading.problems.size())
        text += "\nほかに " + std::to_string(reading.problemCount - reading.problems.size()) + " 件の問題があります";
    return text;
}

} // namespace fermisim
