/*
 * Works out where a result set's files live and reads the raw lines of its header file. File paths
 * come from the working folder and the number text, and the lock, journal and set file names come
 * from the header file's own name. The parameter fields of each doping mode are built once, before
 * first use, from the mode's impurities. A header read goes ReadHeaderLines → ReadRawHeaderLines →
 * ReadHeaderFileLines: it holds the set's access for reading, reads only as many bytes as the
 * wanted lines can hold, then decodes the kept lines from Shift-JIS.
 */
#include "files/resultset/ResultFiles.h"

#include "files/text/FileFailure.h"
#include "files/resultset/ResultSetAccess.h"
#include "files/text/ShiftJis.h"
#include "files/text/TextFile.h"
#include "base/Conversions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fermisim {

namespace {

constexpr std::string_view SetNamePrefix = "data";
constexpr std::string_view HeaderSuffix = "_00.dat";

// The name of a set's own file beside its header: data/dataN<extension>.
std::filesystem::path SetFilePath(const std::filesystem::path& headerFile, std::string_view extension)
{
    // Only a trailing "_00.dat" is removed, so data/data5_00.dat with ".lock" gives
    // data/data5.lock, while x.dat with ".lock" keeps its whole name and gives x.dat.lock.
    std::string name = headerFile.filename().string();
    if (name.ends_with(HeaderSuffix))
        name.resize(name.size() - HeaderSuffix.size());
    return headerFile.parent_path() / (name + std::string(extension));
}

std::filesystem::path ResultFilePath(const std::filesystem::path& workingFolder, const std::string& numberText,
                                     const std::string& suffix)
{
    // For folder W, number "5" and suffix "00" this gives W/data/data5_00.dat; the number text
    // goes into the name unchanged.
    return workingFolder / "data" / (std::string(SetNamePrefix) + numberText + "_" + suffix + ".dat");
}

// The keys of an impurity's two lines. Levels are in meV and densities in cm^-3 as typed,
// although some keys read "ev"; the acceptor keys of the one-donor-one-acceptor mode carry
// no unit.
constexpr std::pair<std::string_view, std::string_view> ImpurityKeys(int mode, Impurity impurity)
{
    switch (impurity) {
    case Impurity::Donor1:
        return {HeaderKey::DonorLevel, HeaderKey::DonorDensity};
    case Impurity::Donor2:
        return {HeaderKey::Donor2Level, HeaderKey::Donor2Density};
    case Impurity::Acceptor1:
        // Only the first acceptor of mode 1 takes the keys without a unit; Acceptor2 falls out of
        // the switch to its own keys below.
        if (mode == 1)
            return {HeaderKey::AcceptorLevelNoUnit, HeaderKey::AcceptorDensityNoUnit};
        return {HeaderKey::AcceptorLevel, HeaderKey::AcceptorDensity};
    case Impurity::Acceptor2:
        break;
    }
    return {HeaderKey::Acceptor2Level, HeaderKey::Acceptor2Density};
}

// The header lines of each doping mode, from the mode's impurities.
constexpr int ModeCount = 3;
// Filled during static initialization, so ParameterFields can hand out spans into it that never
// dangle; each impurity adds its level field and then its density field.
const std::array<std::vector<HeaderField>, ModeCount> ParameterFieldsOfModes = [] {
    std::array<std::vector<HeaderField>, ModeCount> modes;
    for (int mode = 0; mode < ModeCount; ++mode) {
        for (const Impurity impurity : ImpuritiesOf(mode)) {
            const auto [levelKey, densityKey] = ImpurityKeys(mode, impurity);
            modes[static_cast<std::size_t>(mode)].push_back({levelKey, HeaderLine::Level, impurity});
            modes[static_cast<std::size_t>(mode)].push_back({densityKey, HeaderLine::Density, impurity});
        }
    }
    return modes;
}();

} // namespace

std::filesystem::path HeaderFilePath(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    return ResultFilePath(workingFolder, numberText, "00");
}

std::filesystem::path DataFilePath(const std::filesystem::path& workingFolder, const std::string& numberText, int k)
{
    return ResultFilePath(workingFolder, numberText, std::to_string(k));
}

void AppendRowLine(std::string& text, const ResultRow& row)
{
    text += FormatGeneral(row.temperature);
    text += ' ';
    text += FormatGeneral(row.fermiLevel);
    text += ' ';
    text += FormatGeneral(row.electronDensity);
    text += ' ';
    text += FormatGeneral(row.holeDensity);
}

std::filesystem::path SetLockPath(const std::filesystem::path& headerFile)
{
    return SetFilePath(headerFile, ".lock");
}

std::filesystem::path SetJournalPath(const std::filesystem::path& headerFile)
{
    return SetFilePath(headerFile, ".journal");
}

std::vector<std::string> SetFileNames(const std::filesystem::path& headerFile)
{
    const std::string number = SetNumberText(headerFile);
    // An empty folder leaves only the bare names, for example data5_00.dat and then data5_1.dat
    // through data5_10.dat.
    std::vector<std::string> names{HeaderFilePath({}, number).filename().string()};
    for (int k = 1; k <= DataFileCount; ++k)
        names.push_back(DataFilePath({}, number, k).filename().string());
    return names;
}

std::string SetNumberText(const std::filesystem::path& headerFile)
{
    // "data5_00.dat" loses its suffix to become "data5" and then its prefix to become "5"; a name
    // without the "data" prefix comes back whole.
    std::string name = SetFilePath(headerFile, "").filename().string();
    return name.starts_with(SetNamePrefix) ? name.substr(SetNamePrefix.size()) : name;
}

std::span<const HeaderField> ParameterFields(int mode)
{
    // A mode outside 0..2 gives an empty span, so a save writes no parameter lines and a read
    // reads none.
    if (mode < 0 || mode >= ModeCount)
        return {};
    return ParameterFieldsOfModes[static_cast<std::size_t>(mode)];
}

std::string KeyBytes(std::string_view key)
{
    std::optional<std::string> bytes = EncodeShiftJis(key);
    // The keys are fixed constants, so a key that Shift-JIS cannot encode is a program error, not
    // bad input.
    if (!bytes)
        throw std::logic_error("header key without a Shift-JIS form");
    return *std::move(bytes);
}

std::size_t KeyByteLength(std::string_view key)
{
    return KeyBytes(key).size();
}

std::string HeaderValue(std::string_view rawLine, std::string_view key)
{
    // The key is cut by its Shift-JIS byte length, not its UTF-8 length, because the raw line is
    // still Shift-JIS.
    return DecodeAfterBytes(rawLine, KeyByteLength(key));
}

std::optional<HeaderFileLines> ReadHeaderFileLines(const std::filesystem::path& path, int maxLines)
{
    // A negative maxLines counts as zero lines.
    const std::size_t lineCount = static_cast<std::size_t>(std::max(maxLines, 0));
    // Every line at its longest with its CR LF: a header of line feeds or one endless
    // line costs no more than that.
    const TextFile file = ReadTextFile(path, lineCount * (HeaderLineByteLimit + 2));
    // A FIFO or device is reported as a failure; a missing or unreadable file just means there is
    // no header.
    if (file.status == TextFile::Status::NotRegular)
        ThrowReadFailure(path, NotRegularFileCause);
    if (file.status != TextFile::Status::Read)
        return std::nullopt;
    const std::vector<std::string_view> lines = SplitLines(file.text);
    if (lines.empty())
        return std::nullopt;
    HeaderFileLines header;
    header.carriageReturnLineEnds = file.carriageReturnLineEnds;
    // Lines beyond maxLines are dropped, and a 200000-byte line keeps its first 131072 bytes.
    for (std::size_t i = 0; i < std::min(lines.size(), lineCount); ++i)
        header.lines.emplace_back(lines[i].substr(0, HeaderLineByteLimit));
    return header;
}

std::optional<std::vector<std::string>> ReadRawHeaderLines(const std::filesystem::path& path, int maxLines)
{
    // The access is built before the read and kept until the function returns, so an interrupted
    // commit is dealt with first and no save can change the files mid-read; its constructor may
    // throw FileError.
    const ResultSetAccess access(path, ResultSetAccess::Purpose::Read);
    std::optional<HeaderFileLines> header = ReadHeaderFileLines(path, maxLines);
    if (!header)
        return std::nullopt;
    return std::move(header->lines);
}

std::optional<std::vector<std::string>> ReadHeaderLines(const std::filesystem::path& path, int maxLines)
{
    std::optional<std::vector<std::string>> lines = ReadRawHeaderLines(path, maxLines);
    if (lines) {
        for (std::string& line : *lines)
            line = DecodeShiftJis(line);
    }
    return lines;
}

} // namespace fermisim
