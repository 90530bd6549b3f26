/*
 * Builds the Japanese messages of failed file operations. An errno becomes a cause text. The save
 * and read message builders wrap that cause with the file's path, and the Throw variants raise the
 * message as FileError. QuotedText shortens long texts by counting UTF-8 characters, not bytes.
 */
#include "files/text/FileFailure.h"

#include "base/Errors.h"

#include <cerrno>
#include <cstring>

namespace fermisim {

std::string CauseText(int error)
{
    switch (error) {
    case ENOENT:
        return "保存先のフォルダがありません";
    case ENOTDIR:
        return "保存先のフォルダの代わりに同じ名前のファイルがあります";
    case EACCES:
    case EPERM:
        return "書き込みが許可されていません";
    case EROFS:
        return "読み取り専用の場所です";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空き容量が足りません";
    case EISDIR:
        return "同じ名前のフォルダがあります";
    case EBUSY:
        return "ファイルが使用中です";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EIO:
        return "読み書きの途中でエラーが起きました";
    case ELOOP:
        return "シンボリックリンクが循環しています";
    default:
        // An errno not listed above keeps its number and the C library's description, so a cause
        // is never empty.
        return std::string("システムエラー ") + std::to_string(error) + ": " + std::strerror(error);
    }
}

std::string ReadCauseText(int error)
{
    // Only permission errors are worded differently for reading; every other errno shares the
    // save-side text.
    return error == EACCES || error == EPERM ? "読み込みが許可されていません" : CauseText(error);
}

std::string SaveFailureText(const std::filesystem::path& file, std::string_view cause)
{
    return "ファイル " + file.string() + " を保存できませんでした（" + std::string(cause) + "）";
}

void ThrowSaveFailure(const std::filesystem::path& file, std::string_view cause)
{
    throw FileError(SaveFailureText(file, cause));
}

std::string ReadFailureText(const std::filesystem::path& file, std::string_view cause)
{
    return "ファイル " + file.string() + " を読み込めませんでした（" + std::string(cause) + "）";
}

void ThrowReadFailure(const std::filesystem::path& file, std::string_view cause)
{
    throw FileError(ReadFailureText(file, cause));
}

std::string QuotedText(std::string_view text)
{
    std::size_t characters = 0;
    // With the limit of 60, characters is 60 only at the 61st character's first byte, so the cut
    // falls just before it. A text of exactly 60 characters never reaches the limit and is
    // returned whole.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 character starts at every byte that is not a continuation byte 10xxxxxx.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == QuotedCharacterLimit)
            return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

} // namespace fermisim
