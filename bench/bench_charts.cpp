// Speed of drawing: a whole run (DrawCharts adds 9901 rows to each of the six series of the
// four result charts and replots every chart once), and five results drawn side by side,
// each drawing adding its own series, with the band's reference lines off and on.

#include "QtBenchmarkMain.h"

#include "calc/ReferenceLines.h"
#include "calc/Sweep.h"
#include "ui/SampleBoxes.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/ResultCharts.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class AnsweringMessageBoxes : public fermisim::MessageBoxes {
public:
    fermisim::MessageAnswer show(const fermisim::MessageRequest&) override { return fermisim::MessageAnswer::Ok; }
};

// One donor with the window's design values, swept from 10 K to 1000 K: the result a run
// leaves behind, minority densities down to subnormal values included.
fermisim::SweepResult SweptResult()
{
    const fermisim::SampleParameters sample = fermisim::SampleFromTexts(
        0, {fermisim::DesignText(fermisim::Box::OneDonorLevel), fermisim::DesignText(fermisim::Box::OneDonorDensity)});
    return fermisim::Sweep(sample, fermisim::CarrierModel{});
}

// The four tab pages at about the size they have in the main window, shown.
class ChartPages {
public:
    ChartPages()
    {
        for (QWidget*& one : page) {
            one = new QWidget;
            pages.addTab(one, QString());
        }
        pages.resize(793, 490);
        pages.show();
        QApplication::processEvents();
    }

    QTabWidget pages;
    QWidget* page[4];
};

void BM_DrawCharts(benchmark::State& state)
{
    const fermisim::SweepResult result = SweptResult();
    ChartPages pages;
    AnsweringMessageBoxes messages;
    fermisim::ResultCharts charts(pages.page[0], pages.page[1], pages.page[2], pages.page[3], messages);
    QApplication::processEvents();

    const fermisim::DrawnResult run = fermisim::DrawnRun(result, 1);
    int lastProgress = 0;
    for (auto _ : state) {
        state.PauseTiming();
        charts.ClearCharts();
        state.ResumeTiming();
        charts.Draw(run, [&lastProgress](int drawn, int) { lastProgress = drawn / 10; });
    }
    benchmark::DoNotOptimize(lastProgress);
    state.SetItemsProcessed(state.iterations() * 6 * static_cast<long>(result.rows.size()));
}
BENCHMARK(BM_DrawCharts)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Five results one after another on cleared charts; argument 1 with the reference lines on
// (the band's four lines and each result's donor level).
void BM_DrawFiveResults(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);  // the switch of the lines stays out of the user's settings
    const fermisim::SweepResult result = SweptResult();
    ChartPages pages;
    AnsweringMessageBoxes messages;
    fermisim::ResultCharts charts(pages.page[0], pages.page[1], pages.page[2], pages.page[3], messages);
    charts.ShowReferenceLines(state.range(0) == 1);
    QApplication::processEvents();
    std::vector<fermisim::DrawnResult> drawings;
    for (int drawing = 1; drawing <= 5; ++drawing)
        drawings.push_back(fermisim::DrawnLoadedSet(result, std::to_string(drawing), "試料"));

    for (auto _ : state) {
        state.PauseTiming();
        charts.ClearCharts();
        state.ResumeTiming();
        for (const fermisim::DrawnResult& drawing : drawings)
            charts.Draw(drawing, [](int, int) {});
    }
    charts.ShowReferenceLines(false);
    state.SetItemsProcessed(state.iterations() * 5 * 6 * static_cast<long>(result.rows.size()));
}
BENCHMARK(BM_DrawFiveResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
