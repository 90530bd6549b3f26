#pragma once
// The number of a result set: an integer 0..10, kept as the text typed (the set saved as
// "05" is data05_…, another set than "5"), and whether a set stands under it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

inline constexpr int FirstFileNumber = 0;
inline constexpr int LastFileNumber = 10;

// The refusals of a number outside 0..10 by a save and by a load or preview, and of a load
// whose set is not there.
inline constexpr std::string_view SaveNumberOutOfRange = "ファイルが規定の範囲を超えています！";
inline constexpr std::string_view LoadNumberOutOfRange = "ファイルNo．が規定の範囲を超えています";
inline constexpr std::string_view MissingResultSet = "ファイルが存在しません";

// The number text a load or preview uses: an empty box stands for 0.
std::string LoadNumberText(const std::string& typed);

// True when the text reads as an integer 0..10. A text that is no integer throws
// ConversionError, whose message quotes the text, cut as QuotedText cuts it.
bool FileNumberInRange(const std::string& numberText);

// The same rule as a message: the conversion message for a text that is no integer,
// outOfRange for an integer outside 0..10, nothing for a number that may name a set.
std::optional<std::string> FileNumberRefusal(const std::string& numberText, std::string_view outOfRange);

// A set occupies its number when anything stands at its header file's path: a file, even an
// empty or unreadable one, or a link, even one that leads nowhere. A save asks before it
// replaces such a set. A header name too long for the file system names no set.
bool ResultSetOccupied(const std::filesystem::path& workingFolder, const std::string& numberText);

// The first lines of a set's header file, raw Shift-JIS bytes as ReadHeaderFileLines gives
// them, read under the set's access; or, with no lines, why the set cannot be loaded or
// previewed (as ResultSetRefusal words it).
struct SetHeader {
    std::vector<std::string> lines;
    std::optional<std::string> refusal;
};
SetHeader ReadSetHeader(const std::filesystem::path& workingFolder, const std::string& numberText, int maxLines);

// Why the set cannot be loaded or previewed, nothing when the first line of its header file
// can be read. MissingResultSet when nothing is at the header file's path (or a link that
// leads nowhere); otherwise the read failure naming what is there instead, e.g.
// "ファイル data/data3_00.dat を読み込めませんでした（同じ名前のフォルダがあります）" for a
// folder, and likewise for a file without read permission, an empty file or a FIFO.
std::optional<std::string> ResultSetRefusal(const std::filesystem::path& workingFolder, const std::string& numberText);

} // namespace fermisim
