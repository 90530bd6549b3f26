/*
 * Splits one line of a measurements table into cells and reads a cell as a number. CellCutter
 * walks the line with a position and two flags, giving one cell per Next call. SplitCells drives
 * it up to ColumnLimit cells and trims empty cells at the end, and ReadCellNumber sorts a cell
 * into a kind through std::from_chars.
 */
#include "files/measured/MeasuredCells.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace fermisim {

namespace {

bool IsBlank(char c, ColumnSeparator separator)
{
    // With Tab a tab is the separator, so only a space pads a cell there; with the other
    // separators a tab pads like a space.
    return c == ' ' || (c == '\t' && separator != ColumnSeparator::Tab);
}

bool IsSeparator(char c, ColumnSeparator separator)
{
    switch (separator) {
    case ColumnSeparator::Tab:
        return c == '\t';
    case ColumnSeparator::Semicolon:
        return c == ';';
    case ColumnSeparator::Comma:
        return c == ',';
    case ColumnSeparator::Blanks:
        break;
    }
    // With Blanks any space or tab ends a cell, and Next skips the rest of the run before cutting
    // the following cell.
    return IsBlank(c, separator);
}

// Appends the quoted text that starts at line[i] (the opening quote) and moves i past the
// closing quote, or to the end of a line that never closes it.
void AppendQuoted(std::string_view line, std::size_t& i, std::string& cell)
{
    ++i;
    while (i < line.size()) {
        if (line[i] != '"') {
            cell += line[i++];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
        } else {
            ++i;
            return;
        }
    }
}

void DropTrailingBlanks(std::string& cell, ColumnSeparator separator)
{
    while (!cell.empty() && IsBlank(cell.back(), separator))
        cell.pop_back();
}

} // namespace

CellCutter::CellCutter(std::string_view line, ColumnSeparator separator) : line_(line), separator_(separator) {}

bool CellCutter::Next(std::string& cell)
{
    if (done_)
        return false;
    while (position_ < line_.size() && IsBlank(line_[position_], separator_))
        ++position_;
    // Reaching the end stops the cut only with Blanks or before any cell. With another separator,
    // a separator just before the end leaves one empty cell: "300,1e15," gives "300", "1e15" and
    // "".
    if (position_ == line_.size() && (separator_ == ColumnSeparator::Blanks || first_)) {
        done_ = true;
        return false;
    }
    cell.clear();
    if (position_ < line_.size() && line_[position_] == '"')
        AppendQuoted(line_, position_, cell);
    // Text after the closing quote, up to the separator, joins the quoted part, so "a,b"x gives
    // a,bx.
    while (position_ < line_.size() && !IsSeparator(line_[position_], separator_))
        cell += line_[position_++];
    DropTrailingBlanks(cell, separator_);
    first_ = false;
    // At the end the cutter is done; otherwise it steps over the separator so that the next call
    // starts after it.
    if (position_ == line_.size())
        done_ = true;
    else
        ++position_;
    return true;
}

std::vector<std::string> SplitCells(std::string_view line, ColumnSeparator separator)
{
    std::vector<std::string> cells;
    CellCutter cutter(line, separator);
    std::string cell;
    // The limit is tested before Next, so cells past the ColumnLimit-th are never cut.
    while (cells.size() < ColumnLimit && cutter.Next(cell))
        cells.push_back(std::move(cell));
    while (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

CellNumber ReadCellNumber(std::string_view cell)
{
    if (cell.empty())
        return {CellNumber::Kind::Empty};
    // from_chars takes no '+'; a second sign after it is no number.
    std::string_view digits = cell;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        // This rejects "+-1" and "++1", because from_chars would accept the '-' left after the
        // dropped '+'.
        if (digits.empty() || digits.front() == '+' || digits.front() == '-')
            return {CellNumber::Kind::NotANumber};
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // stop != end rejects trailing text: "1e" reads as 1 and stops at 'e', and "12abc" stops at
    // 'a'.
    if (error == std::errc::invalid_argument || stop != end)
        return {CellNumber::Kind::NotANumber};
    // On out of range, from_chars leaves value as it was, so only the kind carries the result.
    if (error == std::errc::result_out_of_range)
        return {CellNumber::Kind::OutOfRange};
    // from_chars reads "inf", "nan" and "infinity", and those values land here.
    if (!std::isfinite(value))
        return {CellNumber::Kind::NotFinite};
    return {CellNumber::Kind::Number, value};
}

} // namespace fermisim
