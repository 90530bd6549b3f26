/*
 * Reads numbers one at a time from a borrowed text view, keeping the position and line count
 * between calls. Each Next skips blanks, scans the extent of a number by hand, and converts only
 * that slice with StrToFloat.
 */
#include "files/text/NumberReader.h"

#include "base/Conversions.h"
#include "base/Errors.h"

namespace fermisim {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

NumberReader::NumberReader(std::string_view text)
    : text_(text)
{
}

NumberReader::Outcome NumberReader::Next(double& value)
{
    while (position_ < text_.size() && IsSpace(text_[position_])) {
        if (text_[position_] == '\n')
            ++lineNumber_;
        ++position_;
    }
    if (position_ == text_.size())
        return Outcome::EndOfText;

    std::size_t end = position_;
    auto skipDigits = [&] {
        const std::size_t first = end;
        while (end < text_.size() && IsDigit(text_[end]))
            ++end;
        return end - first;
    };
    // No bound check is needed here, because the blank skip already returned EndOfText at the end
    // of the text.
    if (text_[end] == '+' || text_[end] == '-')
        ++end;
    std::size_t mantissaDigits = skipDigits();
    if (end < text_.size() && text_[end] == '.') {
        ++end;
        mantissaDigits += skipDigits();
    }
    // A lone sign or point, such as "-" or ".", has no digits and is refused, while "1." and ".5"
    // are numbers.
    if (mantissaDigits == 0)
        return Outcome::NotANumber;
    if (end < text_.size() && (text_[end] == 'E' || text_[end] == 'e')) {
        ++end;
        if (end < text_.size() && (text_[end] == '+' || text_[end] == '-'))
            ++end;
        // An exponent mark with no digits, as in "3e", refuses the whole token rather than reading
        // 3.
        if (skipDigits() == 0)
            return Outcome::NotANumber;
    }

    try {
        value = StrToFloat(text_.substr(position_, end - position_));
    } catch (const OverflowError&) {
        return Outcome::NotANumber;
    }
    position_ = end;
    return Outcome::Number;
}

int NumberReader::LineNumber() const
{
    return lineNumber_;
}

} // namespace fermisim
