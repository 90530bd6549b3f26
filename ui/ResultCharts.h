#pragma once
// The main window's four result charts: carrier densities and Fermi level, each against
// 1000/T and against T, with their fixed settings, and the two operations that change
// their content.

#include <functional>

class QWidget;

namespace fermisim {

class Chart;
class FermiCalculation;

class ResultCharts {
public:
    // Builds Chart1..Chart4, each filling one of the given tab pages.
    ResultCharts(QWidget* page1, QWidget* page2, QWidget* page3, QWidget* page4);
    ResultCharts(const ResultCharts&) = delete;
    ResultCharts& operator=(const ResultCharts&) = delete;

    // Empties the six series: Chart1 0 and 1, Chart2 0, Chart3 0 and 1, Chart4 0.
    void ClearCharts();

    // Adds every leading row with a non-zero temperature to the six series, calling
    // progress with the row number divided by ten before each row; then redraws. It never
    // empties the series: drawing twice holds every point twice.
    void DrawCharts(const FermiCalculation& fermi, const std::function<void(double)>& progress);

    Chart* Chart1() const;
    Chart* Chart2() const;
    Chart* Chart3() const;
    Chart* Chart4() const;

private:
    Chart* chart1;
    Chart* chart2;
    Chart* chart3;
    Chart* chart4;
};

} // namespace fermisim
