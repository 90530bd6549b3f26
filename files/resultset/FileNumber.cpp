#include "files/resultset/FileNumber.h"

#include "files/resultset/Descriptor.h"
#include "files/text/FileFailure.h"
#include "files/resultset/ResultFiles.h"
#include "files/resultset/ResultSetAccess.h"
#include "base/Conversions.h"
#include "base/Errors.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>

namespace fermisim {

std::string LoadNumberText(const std::string& typed)
{
    return typed.empty() ? std::string("0") : typed;
}

bool FileNumberInRange(const std::string& numberText)
{
    const int number = ConvertQuotingShortly(numberText, StrToInt);
    return number >= FirstFileNumber && number <= LastFileNumber;
}

std::optional<std::string> FileNumberRefusal(const std::string& numberText, std::string_view outOfRange)
{
    try {
        if (FileNumberInRange(numberText))
            return std::nullopt;
    } catch (const ConversionError& error) {
        return error.what();
    }
    return std::string(outOfRange);
}

bool ResultSetOccupied(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    // symlink_status looks at the entry itself, so a dangling link counts; an entry that
    // cannot even be examined (a folder without search permission) counts too. A name
    // longer than the file system allows names nothing that could stand there: the save
    // goes on and reports that cause itself.
    std::error_code error;
    const std::filesystem::file_status entry = std::filesystem::symlink_status(HeaderFilePath(workingFolder, numberText), error);
    if (error == std::errc::filename_too_long)
        return false;
    if (error && entry.type() != std::filesystem::file_type::not_found)
        return true;
    return std::filesystem::exists(entry);
}

namespace {

// The cause of a failed open for reading; CauseText words EACCES for a save.
std::string OpenForReadingCause(int error)
{
    return error == EACCES || error == EPERM ? "読み込みが許可されていません" : CauseText(error);
}

} // namespace

SetHeader ReadSetHeader(const std::filesystem::path& workingFolder, const std::string& numberText, int maxLines)
{
    const std::filesystem::path headerFile = HeaderFilePath(workingFolder, numberText);
    // Under the set's access: an interrupted save is put right before the file is looked at.
    const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Read);
    std::error_code error;
    switch (std::filesystem::status(headerFile, error).type()) {
    case std::filesystem::file_type::not_found:
        return {{}, std::string(MissingResultSet)};
    case std::filesystem::file_type::directory:
        return {{}, ReadFailureText(headerFile, CauseText(EISDIR))};
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::none:  // not even examined; the open below tells why
        break;
    default:
        return {{}, ReadFailureText(headerFile, NotRegularFileCause)};
    }
    if (std::optional<HeaderFileLines> header = ReadHeaderFileLines(headerFile, maxLines))
        return {std::move(header->lines), std::nullopt};

    // O_NONBLOCK: should a FIFO have taken the file's place since, the open does not wait.
    const Descriptor descriptor(::open(headerFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (descriptor.Get() < 0)
        return {{}, errno == ENOENT ? std::string(MissingResultSet) : ReadFailureText(headerFile, OpenForReadingCause(errno))};
    // Read in text mode, a file whose first byte is 0x1A ends before its first line.
    const bool empty = std::filesystem::file_size(headerFile, error) == 0;
    return {{}, ReadFailureText(headerFile, empty ? "ファイルが空です" : "最初の行の前にファイルの終わりを示す文字（U+001A）があります")};
}

std::optional<std::string> ResultSetRefusal(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    return ReadSetHeader(workingFolder, numberText, 1).refusal;
}

} // namespace fermisim
