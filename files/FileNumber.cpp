#include "files/FileNumber.h"

#include "files/FileFailure.h"
#include "files/ResultFiles.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <system_error>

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

bool ResultSetReadable(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    return ReadRawHeaderLines(HeaderFilePath(workingFolder, numberText), 1).has_value();
}

} // namespace fermisim
