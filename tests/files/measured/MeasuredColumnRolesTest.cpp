// What the columns of a table of measurements hold, from the names in its header or, without
// one, from their order.

#include "files/measured/MeasuredColumnRoles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

struct Named {
    std::string_view cell;
    ColumnRole role;
};

TEST(RoleOfHeaderCellTest, KnowsTheNamesWithAndWithoutUnits)
{
    const Named rows[] = {
        {"T", ColumnRole::Temperature},
        {"T (K)", ColumnRole::Temperature},
        {"T[K]", ColumnRole::Temperature},
        {"T / K", ColumnRole::Temperature},
        {"温度(K)", ColumnRole::Temperature},
        {"温度（K）", ColumnRole::Temperature},
        {"Temperature", ColumnRole::Temperature},
        {"n (cm^-3)", ColumnRole::ElectronDensity},
        {"N", ColumnRole::ElectronDensity},
        {"n_e", ColumnRole::ElectronDensity},
        {"電子濃度 [cm-3]", ColumnRole::ElectronDensity},
        {"p", ColumnRole::HoleDensity},
        {"正孔濃度(cm^-3)", ColumnRole::HoleDensity},
        {"Hole density", ColumnRole::HoleDensity},
        {"R_H (cm^3/C)", ColumnRole::HallCoefficient},
        {"RH", ColumnRole::HallCoefficient},
        {"ホール係数 [cm3/C]", ColumnRole::HallCoefficient},
        {"dn", ColumnRole::Uncertainty},
        {"σn (cm^-3)", ColumnRole::Uncertainty},
        {"Δp", ColumnRole::Uncertainty},
        {"dR_H", ColumnRole::Uncertainty},
        {"n_err", ColumnRole::Uncertainty},
        {"err", ColumnRole::Uncertainty},
        {"誤差(cm^3/C)", ColumnRole::Uncertainty},
        {"不確かさ", ColumnRole::Uncertainty},
        {"電子濃度の誤差", ColumnRole::Uncertainty},
        {"dT", ColumnRole::None},
        {"T_err", ColumnRole::None},
        {"mobility (cm^2/Vs)", ColumnRole::None},
        {"ρ (Ω cm)", ColumnRole::None},
        {"time", ColumnRole::None},
        {"density", ColumnRole::None},
        {"", ColumnRole::None},
    };
    for (const Named& row : rows)
        EXPECT_EQ(RoleOfHeaderCell(row.cell), row.role) << row.cell;
}

struct Guess {
    std::vector<std::string> header;
    std::size_t columnCount;
    std::vector<ColumnRole> roles;
};

TEST(GuessColumnRolesTest, TakesNamesFirstAndTheOrderTForTheRest)
{
    using enum ColumnRole;
    const Guess rows[] = {
        // Without a header, or one that names nothing: T, n, uncertainty.
        {{}, 2, {Temperature, ElectronDensity}},
        {{}, 5, {Temperature, ElectronDensity, Uncertainty, None, None}},
        {{"a", "b", "c"}, 3, {Temperature, ElectronDensity, Uncertainty}},
        // Named columns keep their roles in any order.
        {{"time", "p", "T (K)", "dp"}, 4, {None, HoleDensity, Temperature, Uncertainty}},
        {{"n", "T"}, 2, {ElectronDensity, Temperature}},
        // A missing temperature or density takes the first column left; no uncertainty is guessed.
        {{"time", "R_H"}, 3, {Temperature, HallCoefficient, None}},
        {{"T", "mobility", "x"}, 3, {Temperature, ElectronDensity, None}},
        // A header shorter than the rows names only its own columns.
        {{"T", "p"}, 3, {Temperature, HoleDensity, None}},
    };
    for (const Guess& row : rows)
        EXPECT_EQ(GuessColumnRoles(row.header, row.columnCount), row.roles)
            << ::testing::PrintToString(row.header) << " with " << row.columnCount << " columns";
}

} // namespace
} // namespace fermisim::test
