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
#include "files/ResultCsv.h"
#include "ui/widgets/Chart.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QWidget;

namespace fermisim {

class MainWindowView;
class MessageBoxes;

// Where the rows of the next drawing come from: its short name in the legend, the first
// part of an export's file name, and the impurities of its run.
struct ResultOrigin {
    // "No.3 試料A" for a loaded set; empty for a run, which the charts number "計算 1",
    // "計算 2", ... in the order of the runs.
    QString label;
    QString exportName;
    std::vector<ImpurityLevel> impurities;
    // The model whose constants place the result's band edges and impurity levels.
    CarrierModel model;
    // Rows outside the validity of Boltzmann statistics, marked in the CSV.
    std::vector<RowSpan> degenerate = {};
};

// The rows of a run just finished, with the impurities as the calculation took them, its
// model and its rows outside the validity of Boltzmann statistics ("※縮退" ends its names).
ResultOrigin OriginOfRun(const SweepResult& result);
// The rows of a set just loaded: named by the number and sample name restored in the window,
// with the impurities and model of the loaded result.
ResultOrigin OriginOfLoadedSet(const MainWindowView& form, const SweepResult& loaded);

class ResultCharts {
public:
    // Builds Chart1..Chart4, each filling one of the given tab pages. Failed exports are
    // reported in boxes owned by the main window.
    ResultCharts(QWidget* page1, QWidget* page2, QWidget* page3, QWidget* page4, MessageBoxes& messages);
    ResultCharts(const ResultCharts&) = delete;
    ResultCharts& operator=(const ResultCharts&) = delete;

    // Removes every drawn result: each chart keeps one empty set of its series. Measured
    // points stay, so that a run draws its curves over them.
    void ClearCharts();

    // Names the rows that the following drawings take.
    void SetOrigin(ResultOrigin origin);

    // Adds the leading rows with a non-zero temperature as a new result with its own series
    // in every chart, calling progress(a, count) before row a of count; then redraws.
    // Without rows, or when the same rows of the same origin are drawn already, it adds
    // nothing. The first result takes the first set of series (Chart1
    // 0 and 1, Chart2 0, Chart3 0 and 1, Chart4 0), the k-th the k-th set.
    void DrawCharts(const std::vector<ResultRow>& rows, const std::function<void(int drawn, int count)>& progress);

    // Number of results drawn since the last clear.
    int ResultCount() const;
    // The rows of every drawn result, in drawing order, each named by its full description:
    // its short name, its impurities and a model other than the default one, e.g.
    // "計算 1 (D 39 meV 1E16)".
    const std::vector<NamedResult>& DrawnResults() const;

    // Reference lines on all four charts; the choice is kept in the user's settings.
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

    Chart* Chart1() const;
    Chart* Chart2() const;
    Chart* Chart3() const;
    Chart* Chart4() const;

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

    Chart* chart1_;
    Chart* chart2_;
    Chart* chart3_;
    Chart* chart4_;
    MessageBoxes& messages_;
    ResultOrigin origin_;
    QString originDescription_;
    int runCount_ = 0;  // runs named so far
    std::vector<NamedResult> results_;
    std::vector<QString> labels_;  // the short name of each drawn result
    // The impurities of each drawn result.
    std::vector<std::vector<ImpurityLevel>> impurities_;
    // A calculation object as the constructor leaves it: the constants of the band.
    std::vector<CarrierModel> models_;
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
