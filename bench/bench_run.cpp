// The start button's whole run against the sweep alone. The run adds what the user waits
// for besides the physics: the progress window (shown, repainted at each new percentage),
// the copy into the stored table, and the automatic drawing of 6 x 9901 points into the
// four charts of the shown main window. The save question is answered No at once.

#include "QtBenchmarkMain.h"

#include "calc/FermiCalculation.h"
#include "files/ResultStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainMainWindow.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class AnswerNo : public fermisim::MessageBoxes {
public:
    fermisim::MessageAnswer show(const fermisim::MessageRequest&) override
    {
        ++shown;
        return fermisim::MessageAnswer::No;
    }

    long shown = 0;
};

void BM_SweepAlone(benchmark::State& state)
{
    AnswerNo messages;
    fermisim::PlainMainWindow form(messages);
    const auto fermi = std::make_unique<fermisim::FermiCalculation>();
    for (auto _ : state) {
        fermisim::Sweep(*fermi, form, [](double T) { benchmark::DoNotOptimize(T); });
        benchmark::DoNotOptimize(fermi->fermiLevels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SweepAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up as the program does it, in a working folder with the design options, then
// "開 始" pressed again and again; the pending repaints of the main window are part of each
// run. autoDrawIndex is the drawing choice: 0 draws the charts at the end, 1 does not.
void StartButtonRuns(benchmark::State& state, int autoDrawIndex)
{
    QTemporaryDir folder;
    const std::filesystem::path working = folder.path().toStdString();
    std::filesystem::create_directory(working / "data");
    std::filesystem::create_directory(working / "option");
    std::ofstream(working / "option" / "option.DAT", std::ios::binary) << "//12345\r\n0\r\n0\r\n\\\r\n\\\r\n";

    const auto fermi = std::make_unique<fermisim::FermiCalculation>();
    const auto store = std::make_unique<fermisim::ResultStore>(working);
    AnswerNo messages;
    const fermisim::ProgramWindows windows(*fermi, *store, messages);
    windows.Main().SetAutoDrawIndex(autoDrawIndex);
    windows.Main().show();
    QApplication::processEvents();
    auto* start = windows.Main().findChild<QPushButton*>(QStringLiteral("BitBtn1"));

    for (auto _ : state) {
        start->click();
        QApplication::processEvents();
    }
    state.counters["questions"] = benchmark::Counter(static_cast<double>(messages.shown), benchmark::Counter::kAvgIterations);
}

void BM_StartButtonRun(benchmark::State& state)
{
    StartButtonRuns(state, 0);
}
BENCHMARK(BM_StartButtonRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartButtonRunManualDrawing(benchmark::State& state)
{
    StartButtonRuns(state, 1);
}
BENCHMARK(BM_StartButtonRunManualDrawing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
