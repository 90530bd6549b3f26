#pragma once
// Formatted extraction of numbers from the text of a data file, as a stream extracts
// doubles: blanks and line ends are skipped, then an optional sign, digits with an
// optional decimal point and an optional exponent introduced by E or e. Line ends are not
// otherwise looked at, so the numbers are taken in sequence whatever the line layout.

#include <string_view>

namespace fermisim {

class NumberReader {
public:
    enum class Outcome { Number, EndOfText, NotANumber };

    explicit NumberReader(std::string_view text);

    // Extracts the next number into value. After EndOfText or NotANumber the reader
    // stays where it stopped.
    Outcome Next(double& value);

    // The line (from 1) of the number just read, or of the place where extraction stopped.
    int LineNumber() const;

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int lineNumber_ = 1;
};

} // namespace fermisim
