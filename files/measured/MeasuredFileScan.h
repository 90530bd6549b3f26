#pragma once
// A file of measurements as the import dialog first sees it: its text decoded, the
// separator of its columns, its header, the first rows for a preview and a guess of what
// each column holds. Reading the points for a choice of columns is ReadMeasuredSeries.
//
// The file is a table, one row of measurements a line, in UTF-8 (with or without a
// byte-order mark) or Shift-JIS (code page 932; taken when the bytes are no valid UTF-8).
// Lines end with LF, CR LF or CR. Empty lines and comment lines ('#' or '%' first after
// optional blanks) are passed over. The first other line is the header when one of its
// cells is no number; every line after it is a row of data.

#include "files/measured/MeasuredCells.h"
#include "files/measured/MeasuredColumnRoles.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace fermisim {

// Bytes of a measurements file read at most (4 MiB, some 100 000 rows of 40 bytes); a
// larger file is refused, not cut.
inline constexpr std::size_t MeasuredFileByteLimit = std::size_t{4} << 20;

// Rows of data a measurements file may hold: more points than any measurement takes. A
// longer file is refused by the scan, before a point is read (a fit's cost grows with them).
inline constexpr std::size_t MeasuredRowLimit = 100'000;

// Rows of data the scan keeps for the preview.
inline constexpr std::size_t PreviewRowLimit = 20;

enum class TextEncoding { Utf8, ShiftJis };

struct PreviewRow {
    int line = 0;  // in the file, from 1
    std::vector<std::string> cells;
};

struct MeasuredFileScan {
    std::filesystem::path path;
    TextEncoding encoding = TextEncoding::Utf8;
    // The whole file as UTF-8 without a byte-order mark, its line ends as they were.
    std::string text;
    // Taken from the lines before the data: tab when more than half of the first 20 lines
    // (the header included) hold a tab, else semicolon, else comma by the same count;
    // otherwise runs of blanks.
    ColumnSeparator separator = ColumnSeparator::Blanks;
    // Line of the header from 1, 0 when the file has none.
    int headerLine = 0;
    // The header's cells; with Blanks, a cell that starts with a bracket is the unit of the
    // one before it, so "T (K) n (cm^-3)" has the cells "T (K)" and "n (cm^-3)".
    std::vector<std::string> header;
    // The first PreviewRowLimit rows of data.
    std::vector<PreviewRow> preview;
    // The most cells the header or a preview row has (at most ColumnLimit).
    std::size_t columnCount = 0;
    // One role a column, GuessColumnRoles of the header.
    std::vector<ColumnRole> roles;
};

// Reads and scans a measurements file. Throws FileError
// "ファイル <path> を読み込めませんでした（<cause>）" when the path names nothing, a folder,
// a FIFO, device or socket, a file that cannot be read, one larger than
// MeasuredFileByteLimit, a UTF-16 text, a header that names a role beyond the ColumnLimit-th
// column, one of more than MeasuredRowLimit rows of data, or a file in which no row holds
// two numbers.
MeasuredFileScan ScanMeasuredFile(const std::filesystem::path& path);

// The same for the bytes of a file already read; path names it in messages.
MeasuredFileScan ScanMeasuredBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace fermisim
