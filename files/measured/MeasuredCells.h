#pragma once
// The cells of one line of a table of measurements, and the numbers in them. Numbers are
// read locale-independently with '.' as the decimal mark.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

// What stands between the cells of a line. Blanks are runs of spaces and tabs.
enum class ColumnSeparator { Tab, Semicolon, Comma, Blanks };

// Most cells taken from a line; anything after them is not looked at, so a line of a
// million cells costs no more than one of a hundred.
inline constexpr std::size_t ColumnLimit = 100;

// Cuts the cells of a line one at a time, by the rules of SplitCells but without its limit
// and keeping empty cells at the end of the line.
class CellCutter {
public:
    // The line must outlive the cutter.
    CellCutter(std::string_view line, ColumnSeparator separator);

    // The next cell into `cell`; false when the line has no more.
    bool Next(std::string& cell);

private:
    std::string_view line_;
    ColumnSeparator separator_;
    std::size_t position_ = 0;
    bool first_ = true;
    bool done_ = false;
};

// The cells of a line, at most ColumnLimit of them. Blanks around a cell are dropped (with
// Tab, only spaces: a tab always separates). A cell that starts with a double quote runs
// to the closing quote, separators inside included, and "" inside stands for one quote.
// Empty cells at the end of the line are dropped, so "300,1e15," has two cells; with
// Blanks, blanks at the start of the line start no cell.
std::vector<std::string> SplitCells(std::string_view line, ColumnSeparator separator);

struct CellNumber {
    enum class Kind {
        Number,      // value holds it
        Empty,       // nothing in the cell
        NotANumber,  // "abc", "1,5e15" (decimal comma), "0x10", "1e"
        NotFinite,   // "nan", "inf", "infinity" in any case, with or without sign
        OutOfRange,  // beyond the range of a double, or so small it is no longer distinct from 0
    };
    Kind kind = Kind::Empty;
    double value = 0;
};

// The number in a cell whose blanks are already dropped: an optional sign, digits with an
// optional '.', an optional exponent introduced by E or e ("1e15", "1.0E+15", "-3.2e3",
// ".5").
CellNumber ReadCellNumber(std::string_view cell);

} // namespace fermisim
