#pragma once
// The texts the fit dialog shows: what a doping mode holds, what each parameter is, the
// fitted numbers rounded for reading and the freeze-out energies with their formulas.

#include "calc/FitParameter.h"
#include "calc/FreezeOutSlope.h"
#include "calc/SampleFit.h"

#include <QString>

#include <string>

namespace fermisim {

// "ドナーが一つ", "ドナーとアクセプタが一つずつ", "ドナーとアクセプタが二つずつ".
QString DopingModeDescription(int mode);

// "ドナー準位 (meV)", "アクセプタ密度 (cm⁻³)"; in mode 2 numbered: "ドナー2準位 (meV)".
QString ParameterDescription(int mode, FitParameter parameter);

// The value rounded to `digits` significant digits, plainly from 0.001 to below 1e5
// ("45.0001"), otherwise with an exponent ("1.00002E16", "1.2E-4"): read back it gives the
// rounded value. "—" for a value that is not finite.
std::string SignificantText(double value, int digits);

// "±1.2" (two significant digits, meV or cm^-3), or "決まりません" where the data do not
// fix the parameter.
QString StandardErrorText(const FittedParameter& parameter);

// The fitted value with six significant digits, or "決まりません" where the data do not fix
// it: where the iterations stopped is no result.
QString FittedValueText(const FittedParameter& parameter);

// Whether it converged (or why not, naming a refused bound or start with its parameter's name
// in `mode`), the reduced chi-square, points, iterations and weighting, then one line per
// undetermined parameter with its cause and one for the points left out.
QString FitSummary(const FitResult& result, int mode, Carrier carrier);

// The activation energies of both slopes, each with the formula it comes from, and the number
// of points; Ed for electrons, Ea for holes.
QString FreezeOutText(const FreezeOutSlope& slope, Carrier carrier);

} // namespace fermisim
