#include "batch/ResultSetChecks.h"

#include "files/ResultFiles.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

namespace fermisim {

namespace {

constexpr int FirstFileNumber = 0;
constexpr int LastFileNumber = 10;

} // namespace

std::optional<std::string> FileNumberRefusal(const std::string& numberText, std::string_view outOfRange)
{
    int number = 0;
    try {
        number = StrToInt(numberText);
    } catch (const ConversionError& error) {
        return error.what();
    }
    if (number < FirstFileNumber || number > LastFileNumber)
        return std::string(outOfRange);
    return std::nullopt;
}

bool HeaderFileExists(const std::filesystem::path& headerFile)
{
    return ReadHeaderLines(headerFile, 1).has_value();
}

} // namespace fermisim
