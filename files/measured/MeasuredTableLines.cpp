/*
 * Splits a text into lines at LF, CR LF or a lone CR, counts every line it passes, and hands out
 * only those that are not blank or comment lines, as views into the caller's text.
 */
#include "files/measured/MeasuredTableLines.h"

#include <algorithm>

namespace fermisim {

namespace {

bool IsPassedOver(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#' || line[first] == '%';
}

} // namespace

TableLineReader::TableLineReader(std::string_view text) : text_(text) {}

bool TableLineReader::Next(TableLine& line)
{
    while (position_ < text_.size()) {
        const std::size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
        const std::string_view current = text_.substr(position_, end - position_);
        position_ = end;
        if (position_ < text_.size())
            position_ += text_.compare(position_, 2, "\r\n") == 0 ? 2 : 1;
        ++lineNumber_;
        if (!IsPassedOver(current)) {
            line = {lineNumber_, current};
            return true;
        }
    }
    return false;
}

} // namespace fermisim
