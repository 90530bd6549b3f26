#pragma once
// The lines of a table of measurements that hold data or its header, in file order with
// their line numbers. Lines end with LF, CR LF or CR alone, in any mix. Empty lines, lines
// of blanks and comment lines (a '#' or '%' first after optional blanks) are passed over.

#include <cstddef>
#include <string_view>

namespace fermisim {

struct TableLine {
    int number = 0;         // line in the file, from 1
    std::string_view text;  // without its line end
};

class TableLineReader {
public:
    // The text must outlive the reader and the lines it gives.
    explicit TableLineReader(std::string_view text);

    // The next line that is neither empty nor a comment; false at the end of the text.
    bool Next(TableLine& line);

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
};

} // namespace fermisim
