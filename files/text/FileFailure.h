#pragma once
// The words of file failures, shared by the writers and readers: the cause of an errno in
// Japanese, the save-failure message, and quoted texts cut to a readable length.

#include "base/Errors.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fermisim {

// The cause of a failed file operation, e.g. "保存先のフォルダがありません" for ENOENT.
std::string CauseText(int error);

// The cause of a failed open or read for reading: as CauseText, but a refused permission
// is the permission to read.
std::string ReadCauseText(int error);

// Cause of a refused open: the path names a FIFO, a device or a socket, not a regular file.
inline constexpr std::string_view NotRegularFileCause = "通常のファイルではありません";

// Cause of a save or read that met the lock of another program writing the same set.
inline constexpr std::string_view SetBeingWrittenCause = "別のプログラムがこの番号の結果を書き込み中です";

// "ファイル <file> を保存できませんでした（<cause>）"
std::string SaveFailureText(const std::filesystem::path& file, std::string_view cause);
[[noreturn]] void ThrowSaveFailure(const std::filesystem::path& file, std::string_view cause);

// "ファイル <file> を読み込めませんでした（<cause>）"
std::string ReadFailureText(const std::filesystem::path& file, std::string_view cause);
[[noreturn]] void ThrowReadFailure(const std::filesystem::path& file, std::string_view cause);

// Characters of a text quoted in a message; a longer text is cut and ends in "…".
inline constexpr std::size_t QuotedCharacterLimit = 60;

// The UTF-8 text as it stands when it has at most QuotedCharacterLimit characters,
// otherwise its first QuotedCharacterLimit characters followed by "…".
std::string QuotedText(std::string_view text);

// Runs convert(text) (StrToFloat, StrToInt); when it refuses a long text, the error it
// raises quotes the text cut by QuotedText instead of the whole of it.
template <typename Convert>
auto ConvertQuotingShortly(std::string_view text, Convert convert) -> decltype(convert(text))
{
    const std::string shortened = QuotedText(text);
    if (shortened.size() == text.size())
        return convert(text);
    try {
        return convert(text);
    } catch (const ConversionError&) {
        // The ellipsis is no number, so this raises the same error with the cut text.
        convert(shortened);
        throw;
    }
}

} // namespace fermisim
