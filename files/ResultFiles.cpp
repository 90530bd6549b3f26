#include "files/ResultFiles.h"

#include "files/ShiftJis.h"
#include "files/TextFile.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fermisim {

namespace {

std::filesystem::path ResultFilePath(const std::filesystem::path& workingFolder, const std::string& numberText,
                                     const std::string& suffix)
{
    return workingFolder / "data" / ("data" + numberText + "_" + suffix + ".dat");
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
        if (mode == 1)
            return {HeaderKey::AcceptorLevelNoUnit, HeaderKey::AcceptorDensityNoUnit};
        return {HeaderKey::AcceptorLevel, HeaderKey::AcceptorDensity};
    case Impurity::Acceptor2:
        break;
    }
    return {HeaderKey::Acceptor2Level, HeaderKey::Acceptor2Density};
}

// The header lines of each doping mode, from the mode's impurity boxes.
constexpr int ModeCount = 3;
const std::array<std::vector<HeaderField>, ModeCount> ParameterFieldsOfModes = [] {
    std::array<std::vector<HeaderField>, ModeCount> modes;
    for (int mode = 0; mode < ModeCount; ++mode) {
        for (const ImpurityBoxes& impurity : ImpurityBoxesOfMode(mode)) {
            const auto [levelKey, densityKey] = ImpurityKeys(mode, impurity.impurity);
            modes[static_cast<std::size_t>(mode)].push_back({levelKey, impurity.level});
            modes[static_cast<std::size_t>(mode)].push_back({densityKey, impurity.density});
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

std::span<const HeaderField> ParameterFields(int mode)
{
    if (mode < 0 || mode >= ModeCount)
        return {};
    return ParameterFieldsOfModes[static_cast<std::size_t>(mode)];
}

std::string KeyBytes(std::string_view key)
{
    std::optional<std::string> bytes = EncodeShiftJis(key);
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
    return DecodeAfterBytes(rawLine, KeyByteLength(key));
}

std::optional<std::vector<std::string>> ReadRawHeaderLines(const std::filesystem::path& path, int maxLines)
{
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    const std::vector<std::string_view> lines = SplitLines(*text);
    if (lines.empty())
        return std::nullopt;
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(maxLines, 0)));
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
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
