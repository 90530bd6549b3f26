#include "files/ResultFiles.h"

#include "files/ShiftJis.h"
#include "files/TextFile.h"

#include <algorithm>
#include <stdexcept>

namespace fermisim {

namespace {

std::filesystem::path ResultFilePath(const std::filesystem::path& workingFolder, const std::string& numberText,
                                     const std::string& suffix)
{
    return workingFolder / "data" / ("data" + numberText + "_" + suffix + ".dat");
}

// Levels in meV and densities in cm^-3 as typed, although some keys read "ev".
constexpr std::array<HeaderField, 2> OneDonorFields{{
    {HeaderKey::DonorLevel, 1},
    {HeaderKey::DonorDensity, 2},
}};

// The acceptor keys of this mode carry no unit.
constexpr std::array<HeaderField, 4> DonorAcceptorFields{{
    {HeaderKey::DonorLevel, 3},
    {HeaderKey::DonorDensity, 4},
    {HeaderKey::AcceptorLevelNoUnit, 5},
    {HeaderKey::AcceptorDensityNoUnit, 6},
}};

constexpr std::array<HeaderField, 8> TwoDonorsTwoAcceptorsFields{{
    {HeaderKey::DonorLevel, 7},
    {HeaderKey::DonorDensity, 8},
    {HeaderKey::Donor2Level, 9},
    {HeaderKey::Donor2Density, 10},
    {HeaderKey::AcceptorLevel, 11},
    {HeaderKey::AcceptorDensity, 12},
    {HeaderKey::Acceptor2Level, 13},
    {HeaderKey::Acceptor2Density, 14},
}};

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
    switch (mode) {
    case 0:
        return OneDonorFields;
    case 1:
        return DonorAcceptorFields;
    case 2:
        return TwoDonorsTwoAcceptorsFields;
    default:
        return {};
    }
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
