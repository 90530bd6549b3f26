#include "files/text/NumberReader.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <vector>

namespace fermisim {
namespace {

using Outcome = NumberReader::Outcome;

struct Extraction {
    std::string_view text;
    std::vector<double> numbers;  // read in order before the extraction stops
    Outcome stop;
    int stopLine;
};

std::string Describe(const std::vector<double>& numbers)
{
    std::ostringstream text;
    text << std::setprecision(17);
    for (double number : numbers)
        text << number << ' ';
    return text.str();
}

TEST(NumberReaderTest, ExtractsNumbersInSequenceAsAStreamDoes)
{
    const Extraction rows[] = {
        {"10 0.45 1E16 2.5E-7\n", {10, 0.45, 1e16, 2.5e-7}, Outcome::EndOfText, 2},
        {"10.1 -0.0001\n1.5E15\n5e-5", {10.1, -0.0001, 1.5e15, 5e-5}, Outcome::EndOfText, 3},
        {"  \t\n\n+1.5e+3", {1500}, Outcome::EndOfText, 3},
        {"-.5 5. 007", {-0.5, 5, 7}, Outcome::EndOfText, 1},
        {"1.5abc", {1.5}, Outcome::NotANumber, 1},
        {"1 2\n3 x 4", {1, 2, 3}, Outcome::NotANumber, 2},
        {"1.5.25", {1.5, 0.25}, Outcome::EndOfText, 1},
        {"1e", {}, Outcome::NotANumber, 1},
        {"1e+ 2", {}, Outcome::NotANumber, 1},
        {". 1", {}, Outcome::NotANumber, 1},
        {"- 1", {}, Outcome::NotANumber, 1},
        {"1e999", {}, Outcome::NotANumber, 1},
        {"NAN", {}, Outcome::NotANumber, 1},
        {"1e-400 2", {0, 2}, Outcome::EndOfText, 1},
        {"", {}, Outcome::EndOfText, 1},
    };
    for (const Extraction& row : rows) {
        NumberReader reader(row.text);
        std::vector<double> numbers;
        double value = 0;
        Outcome outcome;
        while ((outcome = reader.Next(value)) == Outcome::Number)
            numbers.push_back(value);
        EXPECT_EQ(Describe(numbers), Describe(row.numbers)) << '"' << row.text << '"';
        EXPECT_EQ(outcome, row.stop) << '"' << row.text << '"';
        EXPECT_EQ(reader.LineNumber(), row.stopLine) << '"' << row.text << '"';
        EXPECT_EQ(reader.Next(value), row.stop) << "a stopped reader stays stopped: \"" << row.text << '"';
    }
}

} // namespace
} // namespace fermisim
