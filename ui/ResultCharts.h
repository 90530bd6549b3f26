#pragma once
// The main window's four result charts: carrier densities and Fermi level, each against
// 1000/T and against T, with their fixed settings. Every drawing adds its own curves, so
// results drawn one after another stand side by side, each in its own colours and named
// in the legend. Reference lines of the band structure (band edges, intrinsic level and
// density, the impurity levels of each result) are switched on and off from the charts'
// menu, and the drawn rows can be written out as CSV.

#include "calc/CarrierModel.h"
#include "calc/ReferenceLines.h"
#include "calc/SweepResult.h"
#include "files/csv/ResultCsv.h"
#include "ui/widgets/Chart.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace fermisim {

class MessageBoxes;

// One result as the charts draw it: its rows and everything that names and places them.
struct DrawnResult {
    std::vector<ResultRow> rows;
    // The short name in the legend: "計算 1" for the first run, "No.3 試料A" for a loaded set.
    QString name;
    // The full name in the readout, the legend's tooltips and the CSV, as ResultName gives
    // it: "計算 1 (D 39 meV 1E16)" for a run, "試料A (No.3)" for a loaded set.
    QString description;
    // The first part of an export's file name.
    QString exportName;
    // The impurities of its sample, whose levels the reference lines show.
    std::vector<ImpurityLevel> impurities;
    // The model whose constants place the result's band edges and impurity levels.
    CarrierModel model;
    // Rows outside the validity of Boltzmann statistics ("※縮退" ends both names), marked in
    // the CSV.
    std::vector<RowSpan> degenerate = {};
};

// The rows of run number `runNumber` (1 the first since the start), named "計算 <runNumber>",
// with the impurities as the calculation took them.
DrawnResult DrawnRun(SweepResult result, int runNumber);
// The rows of a set just loaded, named by the number and sample name of its header.
DrawnResult DrawnLoadedSet(SweepResult loaded, const std::string& number, const std::string& sampleName);

class ResultCharts {
public:
    // Builds the four charts, each filling one of the given tab pages. Failed exports are
    // reported in boxes owned by the main window.
    ResultCharts(QWidget* page1, QWidget* page2, QWidget* page3, QWidget* page4, MessageBoxes& messages);
    ResultCharts(const ResultCharts&) = delete;
    ResultCharts& operator=(const ResultCharts&) = delete;

    // Removes every drawn result: each chart keeps one empty set of its series. Measured
    // points stay, so that a run draws its curves over them.
    void ClearCharts();

    // Adds the result's leading rows with a non-zero temperature as a new result with its own
    // series in every chart, calling progress(a, count) before row a of count; then redraws.
    // Without such rows, or when the same rows under the same description are drawn
    // already, it adds nothing. The first result takes the first set of series (holes and
    // electrons of each density chart, the Fermi level of each level chart), the k-th the
    // k-th set.
    void Draw(const DrawnResult& result, const std::function<void(int drawn, int count)>& progress);

    // Number of results drawn since the last clear.
    int ResultCount() const;
    // Every drawn result in drawing order, its rows cut where Draw cut them.
    const std::vector<DrawnResult>& DrawnResults() const;

    // Reference lines on all four charts; the choice is kept for the next start.
    void ShowReferenceLines(bool shown);
    bool ReferenceLinesShown() const;

    // Measured points as markers on the two density charts, named "測定 <file name>" in the
    // legend and read out like the curves; kept until the charts are cleared.
    void AddMeasured(const QString& fileName, const MeasuredSeries& series);
    const std::vector<NamedMeasurement>& Measurements() const;
    void RemoveMeasured();

    // The drawn rows as CSV for spreadsheet programs, with the ionised fractions of each
    // result's impurities, into a file; returns an empty text or the cause of a failure.
    QString ExportCsv(const QString& path) const;
    // Asks for a path with the file chooser of the chart whose menu was used and writes
    // the CSV, reporting a failure.
    void ExportCsvAs(const Chart& from);

    Chart* DensityByInverseTemperature() const;
    Chart* LevelByInverseTemperature() const;
    Chart* DensityByTemperature() const;
    Chart* LevelByTemperature() const;
    // The four charts in the order of their tabs.
    std::array<Chart*, 4> AllCharts() const;

private:
    // A reference line over the drawn temperatures: an energy (eV) for the Fermi-level
    // charts or a density (cm^-3) for the density charts.
    struct ReferenceCurve {
        QString legend;
        QString detail;  // the legend with the ionisation energy spelt out
        QString symbol;
        QColor colour;
        bool density;
        std::vector<ChartPoint> byTemperature;  // x = T in K, ascending
    };

    void AddSeriesSet(int result, const QString& name, const QString& description);
    // The legend shows when it names more than the two labels standing in the charts do:
    // with a second result or with reference lines.
    void ShowLegendWhenNeeded();
    // Brings the curves up to the drawn results: the band's lines over the temperatures of
    // the last result, the impurity levels of every result in its colours. Each is computed
    // once.
    void UpdateReferenceCurves();
    // Every reference line again: the band's and the impurities' lines when they are shown,
    // and the measured points.
    void RebuildReferenceLines();
    void AddReferenceCurves();
    void AddMeasuredPoints();
    void ReportFailure(const QString& text);
    void ReplotAll();

    Chart* densityByInverseTemperature_;
    Chart* levelByInverseTemperature_;
    Chart* densityByTemperature_;
    Chart* levelByTemperature_;
    MessageBoxes& messages_;
    std::vector<DrawnResult> drawn_;
    CarrierModel bandModel_;  // the model bandCurves_ were computed with
    std::vector<ReferenceCurve> bandCurves_;
    std::vector<double> bandTemperatures_;  // K, those bandCurves_ were computed at
    // Per result; the legend names the result when more than one is drawn.
    std::vector<std::vector<ReferenceCurve>> impurityCurves_;
    bool referenceLinesShown_ = false;
    std::vector<NamedMeasurement> measured_;
    std::vector<QAction*> referenceActions_;
};

} // namespace fermisim
