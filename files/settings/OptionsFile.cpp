// The options file option/option.DAT, five lines: the marker
// "//12345", the start mode, the drawing choice and the two
// permission ticks ('\' ticked, 'A' not).

#include "files/settings/OptionsFile.h"

#include "files/text/FileFailure.h"
#include "files/resultset/FileSetWriter.h"
#include "files/text/ShiftJis.h"
#include "files/text/TextFile.h"
#include "base/Conversions.h"
#include "base/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fermisim {

namespace {

constexpr std::string_view Marker = "//12345";
// Line 1 is accepted when its text after the first two bytes reads as this number.
constexpr std::size_t MarkerNumberOffset = 2;
constexpr double MarkerNumber = 12345;
constexpr char Ticked = '\\';
constexpr char Unticked = 'A';
// Five short lines; more than this is not read.
constexpr std::size_t OptionsFileByteLimit = 1 << 16;

std::filesystem::path OptionsFilePath(const std::filesystem::path& workingFolder)
{
    return workingFolder / "option" / "option.DAT";
}

// The number of a line (from 1) read from its text after `offset` bytes. A number beyond
// the range of a double is refused naming the file, the line and its text: the run-time
// library's overflow message alone would name neither.
double LineNumberValue(const std::filesystem::path& path, std::size_t number, std::string_view line,
                       std::size_t offset = 0)
{
    const std::string text = DecodeAfterBytes(line, offset);
    try {
        return ConvertQuotingShortly(text, StrToFloat);
    } catch (const OverflowError&) {
        throw FileError("オプションファイル " + path.string() + " の " + std::to_string(number) + " 行目 '"
                        + QuotedText(text) + "' は扱える範囲を超えた数値なので読み込みませんでした。");
    }
}

// A radio-group index from a line: the number truncated toward zero, held within int
// (the radio group then limits it to its items).
int IndexFromLine(const std::filesystem::path& path, std::size_t number, std::string_view line)
{
    const double truncated = std::trunc(LineNumberValue(path, number, line));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

OptionsReading ReadOptionsFile(const std::filesystem::path& workingFolder)
{
    // Any problem leaves the design values, so start-up goes on.
    const auto refused = [](OptionsProblem::Kind kind, std::string text) {
        return OptionsReading{{}, OptionsProblem{kind, std::move(text)}};
    };
    const std::filesystem::path path = OptionsFilePath(workingFolder);
    const TextFile file = ReadTextFile(path, OptionsFileByteLimit);
    if (file.status == TextFile::Status::NotRegular) {
        // A FIFO or a device would block start-up or never end.
        return refused(OptionsProblem::Kind::File,
                       "オプションファイル " + path.string() + " は通常のファイルではないので読み込みませんでした。");
    }
    const std::vector<std::string_view> lines = SplitLines(file.text);
    if (lines.empty())
        return refused(OptionsProblem::Kind::File, "オプションファイルが見つかりませんでした。");
    auto line = [&lines](std::size_t index) { return index < lines.size() ? lines[index] : std::string_view(); };

    OptionsReading reading;
    try {
        if (LineNumberValue(path, 1, line(0), MarkerNumberOffset) != MarkerNumber)
            return refused(OptionsProblem::Kind::File, "オプションファイルが開けませんでした。");
        reading.options.startMode = IndexFromLine(path, 2, line(1));
        reading.options.autoDraw = IndexFromLine(path, 3, line(2));
    } catch (const FileError& error) {
        return refused(OptionsProblem::Kind::File, error.what());
    } catch (const PlatformError& error) {
        return refused(OptionsProblem::Kind::NotANumber, error.what());
    }
    reading.options.changeSampleNumberAndName = line(3).starts_with(Ticked);
    reading.options.writeComment = line(4).starts_with(Ticked);
    return reading;
}

void WriteOptionsFile(const std::filesystem::path& workingFolder, const Options& options)
{
    std::string text;
    for (const std::string& line : {std::string(Marker), IntToStr(options.startMode), IntToStr(options.autoDraw),
                                    std::string(1, options.changeSampleNumberAndName ? Ticked : Unticked),
                                    std::string(1, options.writeComment ? Ticked : Unticked)}) {
        text += line;
        text += "\r\n";
    }
    WriteFileSet({{OptionsFilePath(workingFolder), text}}, std::nullopt);
}

} // namespace fermisim
