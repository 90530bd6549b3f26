#pragma once
// The checks the save and load dialogs make before a result set is written or read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fermisim {

// The refusals of a file number outside 0..10 by the save dialog and by the load dialog.
inline constexpr std::string_view SaveNumberOutOfRange = "ファイルが規定の範囲を超えています！";
inline constexpr std::string_view LoadNumberOutOfRange = "ファイルNo．が規定の範囲を超えています";

// The message that refuses a file number text: the conversion message when it is not an
// integer ("'x' は整数ではありません"), outOfRange when it lies outside 0..10; nothing when
// the text may name a result set.
std::optional<std::string> FileNumberRefusal(const std::string& numberText, std::string_view outOfRange);

// A header file counts as present when its first line can be read; a missing, unreadable
// or empty file is absent.
bool HeaderFileExists(const std::filesystem::path& headerFile);

} // namespace fermisim
