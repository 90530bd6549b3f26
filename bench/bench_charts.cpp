// Speed of drawing a whole run: DrawCharts adds 9901 rows to each of the six series of the
// four result charts and replots every chart once.

#include "QtBenchmarkMain.h"

#include "calc/FermiCalculation.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainMainWindow.h"
#include "ui/ResultCharts.h"

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class AnsweringMessageBoxes : public fermisim::MessageBoxes {
public:
    fermisim::MessageAnswer show(const fermisim::MessageRequest&) override { return fermisim::MessageAnswer::Ok; }
};

// One donor with the window's design values, swept from 10 K to 1000 K: the table a run
// leaves behind, minority densities down to subnormal values included.
std::unique_ptr<fermisim::FermiCalculation> SweptTable()
{
    auto fermi = std::make_unique<fermisim::FermiCalculation>();
    AnsweringMessageBoxes messages;
    fermisim::PlainMainWindow form(messages);
    fermisim::Sweep(*fermi, form, nullptr);
    return fermi;
}

void BM_DrawCharts(benchmark::State& state)
{
    const std::unique_ptr<fermisim::FermiCalculation> fermi = SweptTable();
    // The four tab pages at about the size they have in the main window.
    QTabWidget pages;
    QWidget* page[4];
    for (QWidget*& one : page) {
        one = new QWidget;
        pages.addTab(one, QString());
    }
    pages.resize(793, 490);
    pages.show();
    QApplication::processEvents();
    fermisim::ResultCharts charts(page[0], page[1], page[2], page[3]);
    QApplication::processEvents();

    double lastProgress = 0;
    for (auto _ : state) {
        state.PauseTiming();
        charts.ClearCharts();
        state.ResumeTiming();
        charts.DrawCharts(*fermi, [&lastProgress](double value) { lastProgress = value; });
    }
    benchmark::DoNotOptimize(lastProgress);
    state.SetItemsProcessed(state.iterations() * 6 * fermi->pointCount);
}
BENCHMARK(BM_DrawCharts)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
