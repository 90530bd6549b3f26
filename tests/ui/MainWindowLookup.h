#pragma once
// The main window's controls as the window tests reach them: by object name.

#include "support/WidgetLookup.h"

#include "ui/widgets/Chart.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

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

// Points in the six series (Chart1 0 and 1, Chart2 0, Chart3 0 and 1, Chart4 0), each
// summed over every drawn result: a result adds one such set of series to the charts.
inline std::vector<int> SeriesCounts(const MainWindow& form)
{
    std::vector<int> counts;
    for (const auto& [chart, series, perResult] : {std::tuple{"Chart1", 0, 2}, {"Chart1", 1, 2}, {"Chart2", 0, 1},
                                                   {"Chart3", 0, 2}, {"Chart3", 1, 2}, {"Chart4", 0, 1}}) {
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

// Which of the three parameter boxes are shown, as "1", "2", "3" or a combination.
inline std::string ShownBoxes(const MainWindow& form)
{
    std::string shown;
    for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3"}) {
        if (!Child(form, name).isHidden())
            shown += name[8];
    }
    return shown;
}

} // namespace fermisim
