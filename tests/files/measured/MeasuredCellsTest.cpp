// Cells of a line and the numbers in them, as a file of measurements gives them.

#include "files/measured/MeasuredCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// One table row: the cell text, the kind expected, and a value that is compared only when the kind
// is Number.
struct Number {
    std::string_view cell;
    CellNumber::Kind kind;
    double value = 0;
};

TEST(ReadCellNumberTest, ReadsDecimalNumbersAndNamesWhatIsNone)
{
    using Kind = CellNumber::Kind;
    // Leading signs, a bare leading or trailing point and exponents are numbers, and so is the
    // subnormal 1e-310. Exponents past the double range, 1e999 and 1e-999, are OutOfRange. Decimal
    // commas, hex, doubled signs and full-width digits are NotANumber. Any spelling of nan or inf
    // is NotFinite.
    const Number rows[] = {
        {"1e15", Kind::Number, 1e15},
        {"1.0E+15", Kind::Number, 1e15},
        {"-3.2e3", Kind::Number, -3200},
        {"+5", Kind::Number, 5},
        {".5", Kind::Number, 0.5},
        {"300.", Kind::Number, 300},
        {"1e-310", Kind::Number, 1e-310},
        {"", Kind::Empty},
        {"1,5e15", Kind::NotANumber},
        {"1e", Kind::NotANumber},
        {"0x10", Kind::NotANumber},
        {"+-1", Kind::NotANumber},
        {"++1", Kind::NotANumber},
        {"+", Kind::NotANumber},
        {"T", Kind::NotANumber},
        {"n", Kind::NotANumber},
        {"３００", Kind::NotANumber},
        {"nan", Kind::NotFinite},
        {"NaN", Kind::NotFinite},
        {"-inf", Kind::NotFinite},
        {"+Infinity", Kind::NotFinite},
        {"1e999", Kind::OutOfRange},
        {"1e-999", Kind::OutOfRange},
    };
    for (const Number& row : rows) {
        const CellNumber number = ReadCellNumber(row.cell);
        EXPECT_EQ(number.kind, row.kind) << row.cell;
        if (row.kind == Kind::Number) {
            // Exact equality: each cell must read as the same double that its literal in the table
            // gives.
            EXPECT_EQ(number.value, row.value) << row.cell;
        }
    }
}

struct Split {
    std::string_view line;
    ColumnSeparator separator;
    std::vector<std::string> cells;
};

TEST(SplitCellsTest, SplitsAtTheSeparatorAndDropsBlanksAroundCells)
{
    // Blanks around cells are dropped. An empty cell at the start or in the middle is kept, but
    // empty trailing cells go, so " , " gives no cells at all. Blanks treats any run of spaces and
    // tabs as one separator. Inside quotes, a separator is text and a doubled quote is one quote.
    // An unclosed quote runs to the end of the line.
    const Split rows[] = {
        {"  300 , 1e15 ,2e13 ", ColumnSeparator::Comma, {"300", "1e15", "2e13"}},
        {"300,,1e15", ColumnSeparator::Comma, {"300", "", "1e15"}},
        {"300,1e15,", ColumnSeparator::Comma, {"300", "1e15"}},
        {",300", ColumnSeparator::Comma, {"", "300"}},
        {" , ", ColumnSeparator::Comma, {}},
        {"温度 (K)\t n \t", ColumnSeparator::Tab, {"温度 (K)", "n"}},
        {"300\t\t1e15", ColumnSeparator::Tab, {"300", "", "1e15"}},
        {"300;1,5e15", ColumnSeparator::Semicolon, {"300", "1,5e15"}},
        {"  300   1e15\t 2e13  ", ColumnSeparator::Blanks, {"300", "1e15", "2e13"}},
        {"\t", ColumnSeparator::Blanks, {}},
        {R"x("n (cm^-3, Hall)","say ""n""")x", ColumnSeparator::Comma, {"n (cm^-3, Hall)", R"x(say "n")x"}},
        {R"x("T (K)" "n")x", ColumnSeparator::Blanks, {"T (K)", "n"}},
        {R"x("unclosed, quote)x", ColumnSeparator::Comma, {"unclosed, quote"}},
    };
    for (const Split& row : rows)
        EXPECT_EQ(SplitCells(row.line, row.separator), row.cells) << row.line;
}

TEST(SplitCellsTest, TakesNoMoreThanTheColumnLimit)
{
    std::string line;
    // Cell i holds i % 10, so the last cell kept, at index ColumnLimit - 1, shows that the cells
    // stay in order and that splitting stops at the limit.
    for (int i = 0; i < 1'000'000; ++i)
        line += std::to_string(i % 10) + ",";

    const std::vector<std::string> cells = SplitCells(line, ColumnSeparator::Comma);

    ASSERT_EQ(cells.size(), ColumnLimit);
    EXPECT_EQ(cells.back(), std::to_string((ColumnLimit - 1) % 10));
}

} // namespace
} // namespace fermisim::test
