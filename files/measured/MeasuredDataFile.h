#pragma once
// The measured points of a scanned file for a choice of its columns: temperature, a density
// (n or p, cm^-3) or a Hall coefficient (cm^3/C) turned into one, and optionally its
// uncertainty. Rows that give no point are reported with their line numbers.

#include "calc/MeasuredPoint.h"
#include "files/measured/MeasuredColumnRoles.h"
#include "files/measured/MeasuredFileScan.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fermisim {

// Problems a reading keeps word for word; the rest are only counted.
inline constexpr std::size_t ProblemLimit = 100;

enum class MeasuredQuantity {
    ElectronDensity,  // n, cm^-3
    HoleDensity,      // p, cm^-3
    HallCoefficient,  // R_H, cm^3/C
};

// Columns are counted from 0.
struct MeasuredColumns {
    std::size_t temperature = 0;  // K
    std::size_t density = 1;      // of the quantity
    MeasuredQuantity quantity = MeasuredQuantity::ElectronDensity;
    // One standard deviation of the density column's values, in their unit.
    std::optional<std::size_t> uncertainty;
    // Hall factor r (dimensionless, > 0): the density is r/(e·|R_H|). Used only for R_H.
    double hallFactor = 1;
};

// The choice the roles suggest: the first temperature column, the first density or Hall
// coefficient column and the first uncertainty column. Without such a column, column 0 is
// the temperature and column 1 the electron density.
MeasuredColumns ColumnsFromRoles(const std::vector<ColumnRole>& roles);

struct MeasuredReading {
    // One series: electrons or holes as the quantity says; for R_H the sign tells,
    // negative electrons and positive holes.
    std::vector<MeasuredSeries> series;
    // The first ProblemLimit problems in line order, e.g. "12 行目: 2 列目 'abc' は数値ではありません".
    std::vector<std::string> problems;
    // All problems, those beyond ProblemLimit included.
    std::size_t problemCount = 0;
};

// Reads every row of data of the scan: the temperature must be a finite number > 0 K, the
// density > 0 (R_H nonzero), the uncertainty a finite number >= 0 (an empty or missing
// uncertainty cell is 0). A row that breaks a rule gives no point and one problem, and so
// does a row whose R_H has the sign of fewer rows than the other (ties go to the sign of the
// first row): the density of a single carrier, r/(e·|R_H|), holds only where one carrier
// dominates, so the minority rows are reported, not read as the other carrier. The
// uncertainty of an R_H-derived density is density·σ_R/|R_H| (relative uncertainty kept).
// Throws FileError "ファイル <path> を読み込めませんでした（…）" naming the first problems
// when no row gives a point.
MeasuredReading ReadMeasuredSeries(const MeasuredFileScan& scan, const MeasuredColumns& columns);

// The problems as one text for a message, one a line, followed by
// "ほかに N 件の問題があります" when more were counted than kept; "" without problems.
std::string ProblemsText(const MeasuredReading& reading);

} // namespace fermisim
