#pragma once
// The main window's controls as the window tests reach them: by object name.

#include "support/WidgetLookup.h"

#include "platform/qt/Chart.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <string>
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

// Points in the six series: Chart1 0 and 1, Chart2 0, Chart3 0 and 1, Chart4 0.
inline std::vector<int> SeriesCounts(const MainWindow& form)
{
    std::vector<int> counts;
    for (const auto& [chart, series] : {std::pair{"Chart1", 0}, {"Chart1", 1}, {"Chart2", 0}, {"Chart3", 0},
                                        {"Chart3", 1}, {"Chart4", 0}})
        counts.push_back(Child<Chart>(form, chart).Series(series).Count());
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
