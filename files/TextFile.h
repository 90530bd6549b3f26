#pragma once
// Text files as the result and options files are read: in text mode, where every
// carriage-return byte is dropped and a byte 0x1A ends the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

// The whole text of the file; nullopt when it cannot be opened or read (missing, a folder).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// The lines of a text, split at line feeds and read whole. A last line without a line
// feed counts; a text that ends with a line feed has no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace fermisim
