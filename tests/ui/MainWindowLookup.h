#pragma once
// The main window's controls as the window tests reach them: by object name, and the
// results the charts show, read back from their series.

#include "support/WidgetLookup.h"

#include "calc/SampleParameters.h"
#include "calc/SweepResult.h"
#include "ui/widgets/Chart.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fermisim {

using test::Child;

// Presses a button or chooses a menu item of the window by its name.
inline void Press(const QWidget& window, const char* name)
{
    if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name)))
        button->click();
    else
        Child<QAction>(window, name).trigger();
}

// A radio group of the main window: the doping mode, the start mode, the drawing choice.
inline RadioGroup& Group(const QWidget& window, const char* name)
{
    return Child<RadioGroup>(window, name);
}

// Points in the six series (holes and electrons against 1000/T, the Fermi level against
// 1000/T, holes and electrons against T, the Fermi level against T), each summed over every
// drawn result: a result adds one such set of series to the charts.
inline std::vector<int> SeriesCounts(const MainWindow& form)
{
    std::vector<int> counts;
    for (const auto& [chart, series, perResult] :
         {std::tuple{"densityByInverseTemperatureChart", 0, 2}, {"densityByInverseTemperatureChart", 1, 2},
          {"levelByInverseTemperatureChart", 0, 1}, {"densityByTemperatureChart", 0, 2},
          {"densityByTemperatureChart", 1, 2}, {"levelByTemperatureChart", 0, 1}}) {
        const Chart& shown = Child<Chart>(form, chart);
        int count = 0;
        for (int index = series; index < shown.SeriesCount(); index += perResult)
            count += shown.Series(index).Count();
        counts.push_back(count);
    }
    return counts;
}

inline std::vector<int> Six(int count)
{
    return std::vector<int>(6, count);
}

// The rows of drawn result number `result` (0 the first) as the charts hold them: T, n and
// p from the density chart over T, Ef from the level chart over T, 1000/T from the density
// chart over 1000/T, whose points run the other way.
inline std::vector<ResultRow> DrawnRows(const MainWindow& form, int result = 0)
{
    const std::vector<ChartPoint>& electrons = Child<Chart>(form, "densityByTemperatureChart").Series(2 * result).Points();
    const std::vector<ChartPoint>& holes = Child<Chart>(form, "densityByTemperatureChart").Series(2 * result + 1).Points();
    const std::vector<ChartPoint>& levels = Child<Chart>(form, "levelByTemperatureChart").Series(result).Points();
    const std::vector<ChartPoint>& byInverse = Child<Chart>(form, "densityByInverseTemperatureChart").Series(2 * result).Points();
    std::vector<ResultRow> rows;
    for (std::size_t i = 0; i < electrons.size(); ++i)
        rows.push_back({electrons[i].x, byInverse.at(byInverse.size() - 1 - i).x, levels.at(i).y, electrons[i].y,
                        holes.at(i).y});
    return rows;
}

// An impurity of a sample as its boxes give it: the level typed in meV, the density in cm^-3.
inline ImpurityParameters Dopant(long double meV, long double perCubicCentimetre)
{
    return {LevelFromMilliElectronVolts(meV), DensityFromPerCubicCentimetre(perCubicCentimetre)};
}

inline SampleParameters Sample(int mode, ImpurityParameters donor1 = {}, ImpurityParameters donor2 = {},
                               ImpurityParameters acceptor1 = {}, ImpurityParameters acceptor2 = {})
{
    SampleParameters sample;
    sample.dopingMode = mode;
    sample.donor1 = donor1;
    sample.donor2 = donor2;
    sample.acceptor1 = acceptor1;
    sample.acceptor2 = acceptor2;
    return sample;
}

// The sample the design texts of doping mode 0, 1 or 2 describe, as numbers of its own.
inline SampleParameters DesignSample(int mode)
{
    switch (mode) {
    case 0:
        return Sample(0, Dopant(39, 1e16L));
    case 1:
        return Sample(1, Dopant(39, 1e16L), {}, Dopant(45, 1e15L));
    default:
        return Sample(2, Dopant(39, 2e15L), Dopant(100, 2e15L), Dopant(45, 1e15L), Dopant(100, 1e15L));
    }
}

// "" when the rows are the same to the last bit, else the count of each and the first rows
// that differ, at full precision.
inline std::string RowDifferences(const std::vector<ResultRow>& actual, const std::vector<ResultRow>& expected)
{
    std::string differences;
    if (actual.size() != expected.size())
        differences = std::to_string(actual.size()) + " rows, expected " + std::to_string(expected.size()) + ";";
    int listed = 0;
    for (std::size_t i = 0; i < actual.size() && i < expected.size() && listed < 3; ++i) {
        const ResultRow& a = actual[i];
        const ResultRow& e = expected[i];
        if (a.temperature == e.temperature && a.inverseTemperature == e.inverseTemperature
            && a.fermiLevel == e.fermiLevel && a.electronDensity == e.electronDensity && a.holeDensity == e.holeDensity)
            continue;
        char line[320];
        std::snprintf(line, sizeof line, " row %zu: %.17g %.17g %.17g %.17g %.17g, expected %.17g %.17g %.17g %.17g %.17g;",
                      i, a.temperature, a.inverseTemperature, a.fermiLevel, a.electronDensity, a.holeDensity,
                      e.temperature, e.inverseTemperature, e.fermiLevel, e.electronDensity, e.holeDensity);
        differences += line;
        ++listed;
    }
    return differences;
}

// The full description of drawn result number `result`, as the readout names it after the
// quantity.
inline std::string DrawnResultName(const MainWindow& form, int result = 0)
{
    const QString detail = Child<Chart>(form, "levelByTemperatureChart").Series(result).Look().detail;
    return detail.section(QLatin1Char(' '), 1).toStdString();
}

// Which of the three parameter boxes are shown, as "1", "2", "3" or a combination: the box
// of one donor, of a donor and an acceptor, of two of each.
inline std::string ShownBoxes(const MainWindow& form)
{
    std::string shown;
    const std::pair<const char*, char> boxes[] = {
        {"oneDonorGroup", '1'}, {"donorAcceptorGroup", '2'}, {"twoDonorsTwoAcceptorsGroup", '3'}};
    for (const auto& [name, number] : boxes) {
        if (!Child(form, name).isHidden())
            shown += number;
    }
    return shown;
}

} // namespace fermisim
