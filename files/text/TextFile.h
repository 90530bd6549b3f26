#pragma once
// Text files as the result and options files are read: in text mode, where every
// carriage-return byte is dropped and a byte 0x1A ends the file. Only regular files are
// opened (a FIFO or a device would block or never end), and never more than a limit of
// bytes is read.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

struct TextFile {
    enum class Status { Read, Missing, NotRegular, Unreadable };
    Status status = Status::Missing;
    // The text read, when status is Read.
    std::string text;
    // The file ended its lines with a carriage return alone (no line feed anywhere);
    // those carriage returns were read as line feeds.
    bool carriageReturnLineEnds = false;
    // The file held more bytes than the limit; text is made of the first byteLimit bytes.
    bool longerThanLimit = false;
};

// Reads at most byteLimit bytes of a regular file. A path that names a folder or cannot
// be opened or read is Unreadable (Missing when nothing is there), a FIFO, device or
// socket is NotRegular and is not opened for reading at all.
TextFile ReadTextFile(const std::filesystem::path& path, std::size_t byteLimit);

// The same, with the bytes as they are in the file (no text-mode changes).
TextFile ReadFileBytes(const std::filesystem::path& path, std::size_t byteLimit);

// The lines of a text, split at line feeds and read whole. A last line without a line
// feed counts; a text that ends with a line feed has no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace fermisim
