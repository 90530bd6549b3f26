#pragma once
// What the columns of a table of measurements hold, guessed from the names in its header.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

enum class ColumnRole {
    None,
    Temperature,      // K
    ElectronDensity,  // n, cm^-3
    HoleDensity,      // p, cm^-3
    HallCoefficient,  // R_H, cm^3/C
    Uncertainty,      // one standard deviation of the density column, in its unit
};

// The role a header cell names. Case, blanks, '_', '-' and '.' do not count, nor a unit
// after the name in brackets ( ) [ ] （ ） ［ ］ or after '/': "T (K)", "T[K]", "温度(K)",
// "T / K" and "n (cm^-3)" are names like "T", "温度" and "n".
//   temperature: T, Temp, Temperature, 温度
//   electron density: n, ne, electron density, 電子濃度, 電子密度
//   hole density: p, nh, hole density, 正孔濃度, 正孔密度, ホール濃度, ホール密度
//   Hall coefficient: R_H, RH, Hall coefficient, ホール係数
//   uncertainty: err, error, uncertainty, sigma, std, 誤差, 不確かさ, 標準偏差; a density or
//     Hall coefficient name after d, δ, Δ or σ ("dn", "σp", "ΔR_H"); such a name followed by
//     err, error, sigma, std, 誤差, 不確かさ or 標準偏差 ("n_err", "電子濃度誤差").
// Anything else is None.
ColumnRole RoleOfHeaderCell(std::string_view cell);

// The roles of columnCount columns. With a header, each column takes the role its name
// gives. Then, when no column is the temperature, the first column without a role is;
// when none is a density or Hall coefficient, the first column still without a role is the
// electron density. Without a header, or with one that names none of the roles, the
// columns are read as T, n and the uncertainty of n, in this order, and any further
// columns have no role.
std::vector<ColumnRole> GuessColumnRoles(const std::vector<std::string>& header, std::size_t columnCount);

} // namespace fermisim
