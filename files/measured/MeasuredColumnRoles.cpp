/*
 * Maps header cell names to column roles and fills in roles that a header leaves out. NameKey
 * reduces a cell to a lower-case key without its unit. RoleOfHeaderCell compares that key with the
 * name tables in a fixed order: temperature, electron, hole, Hall, then the uncertainty forms.
 * GuessColumnRoles applies this to each header cell. It then gives a temperature and an electron
 * density to the first columns still without a role, or falls back to column positions when no
 * cell names any role.
 */
#include "files/measured/MeasuredColumnRoles.h"

#include <algorithm>
#include <array>

namespace fermisim {

namespace {

using namespace std::string_view_literals;

// Where a unit after the name begins.
constexpr std::array UnitStarts{"("sv, "["sv, "/"sv, "（"sv, "［"sv, "【"sv};

constexpr std::array TemperatureNames{"t"sv, "temp"sv, "temperature"sv, "温度"sv};
constexpr std::array ElectronNames{"n"sv, "ne"sv, "electrondensity"sv, "電子濃度"sv, "電子密度"sv};
constexpr std::array HoleNames{"p"sv, "holedensity"sv, "正孔濃度"sv, "正孔密度"sv, "ホール濃度"sv, "ホール密度"sv};
constexpr std::array HallNames{"rh"sv, "hallcoefficient"sv, "ホール係数"sv};
constexpr std::array UncertaintyWords{"err"sv,   "error"sv, "uncertainty"sv, "sigma"sv,
                                      "std"sv,   "誤差"sv,  "不確かさ"sv,    "標準偏差"sv};
constexpr std::array UncertaintyPrefixes{"d"sv, "δ"sv, "Δ"sv, "σ"sv};
constexpr std::string_view Possessive = "の";

// The name without its unit, in lower case, without blanks, '_', '-' and '.'.
std::string NameKey(std::string_view cell)
{
    // The earliest unit start wins, and find gives npos for an absent one, which min ignores: "T
    // [K] (x)" keeps "T ".
    std::size_t end = cell.size();
    for (std::string_view start : UnitStarts)
        end = std::min(end, cell.find(start));
    std::string key;
    for (char c : cell.substr(0, end)) {
        if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.')
            continue;
        // Only ASCII letters are lowered. The bytes of multibyte UTF-8 pass unchanged, so Japanese
        // and Greek names are compared exactly as written, which is why both δ and Δ are listed.
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& names)
{
    return std::find(names.begin(), names.end(), key) != names.end();
}

bool IsDensityName(std::string_view key)
{
    return IsOneOf(key, ElectronNames) || IsOneOf(key, HoleNames) || IsOneOf(key, HallNames);
}

bool IsUncertaintyName(std::string_view key)
{
    if (IsOneOf(key, UncertaintyWords))
        return true;
    for (std::string_view prefix : UncertaintyPrefixes) {
        // This handles a prefix before a density name: "dn" leaves "n" and "Δrh" leaves "rh". A
        // lone "d" leaves an empty key, which is no density name, so it stays None.
        if (key.starts_with(prefix) && IsDensityName(key.substr(prefix.size())))
            return true;
    }
    for (std::string_view word : UncertaintyWords) {
        if (!key.ends_with(word))
            continue;
        // This handles a word after a density name, with an optional の between them: "nerr" leaves
        // "n", and "電子濃度の誤差" leaves "電子濃度".
        std::string_view name = key.substr(0, key.size() - word.size());
        if (name.ends_with(Possessive))
            name.remove_suffix(Possessive.size());
        if (IsDensityName(name))
            return true;
    }
    return false;
}

bool IsDensityRole(ColumnRole role)
{
    return role == ColumnRole::ElectronDensity || role == ColumnRole::HoleDensity
        || role == ColumnRole::HallCoefficient;
}

} // namespace

ColumnRole RoleOfHeaderCell(std::string_view cell)
{
    const std::string key = NameKey(cell);
    // Exact names are tested first, so the uncertainty forms apply only to keys that no table
    // names exactly.
    if (IsOneOf(key, TemperatureNames))
        return ColumnRole::Temperature;
    if (IsOneOf(key, ElectronNames))
        return ColumnRole::ElectronDensity;
    if (IsOneOf(key, HoleNames))
        return ColumnRole::HoleDensity;
    if (IsOneOf(key, HallNames))
        return ColumnRole::HallCoefficient;
    if (IsUncertaintyName(key))
        return ColumnRole::Uncertainty;
    return ColumnRole::None;
}

std::vector<ColumnRole> GuessColumnRoles(const std::vector<std::string>& header, std::size_t columnCount)
{
    // Header cells beyond columnCount are ignored, and columns beyond the header keep None.
    std::vector<ColumnRole> roles(columnCount, ColumnRole::None);
    for (std::size_t i = 0; i < std::min(header.size(), columnCount); ++i)
        roles[i] = RoleOfHeaderCell(header[i]);

    // This branch is also taken when the header is empty or columnCount is 0. With two columns,
    // only T and n are set.
    if (std::all_of(roles.begin(), roles.end(), [](ColumnRole role) { return role == ColumnRole::None; })) {
        constexpr std::array Positional{ColumnRole::Temperature, ColumnRole::ElectronDensity, ColumnRole::Uncertainty};
        std::copy_n(Positional.begin(), std::min(Positional.size(), columnCount), roles.begin());
        return roles;
    }
    const auto firstFree = std::find(roles.begin(), roles.end(), ColumnRole::None);
    // Example: the header "x", "n", "dn" gives None, ElectronDensity, Uncertainty, so column 0
    // becomes the temperature.
    if (std::find(roles.begin(), roles.end(), ColumnRole::Temperature) == roles.end() && firstFree != roles.end())
        *firstFree = ColumnRole::Temperature;
    // The search is repeated because the temperature may have taken the first free column.
    // Example: "err", "a", "b" puts the temperature in column 1 and the electron density in column
    // 2.
    const auto nextFree = std::find(roles.begin(), roles.end(), ColumnRole::None);
    // A hole density or Hall coefficient column already counts as a density, so no electron
    // density is added then.
    if (std::none_of(roles.begin(), roles.end(), IsDensityRole) && nextFree != roles.end())
        *nextFree = ColumnRole::ElectronDensity;
    return roles;
}

} // namespace fermisim
