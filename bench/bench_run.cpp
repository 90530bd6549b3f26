// The start button's whole run against the sweep alone. The run adds what the user waits
// for besides the physics: reading the boxes, the progress window (shown, repainted at each
// new percentage), and the automatic drawing of 6 x 9901 points into the four charts of the
// shown main window. The save question is answered No at once.

#include "QtBenchmarkMain.h"

#include "calc/Sweep.h"
#include "files/resultset/ResultStore.h"
#include "ui/SampleBoxes.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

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

// The sample of the window's design values in mode 0.
fermisim::SampleParameters DesignSample()
{
    return fermisim::SampleFromTexts(
        0, {fermisim::DesignText(fermisim::Box::OneDonorLevel), fermisim::DesignText(fermisim::Box::OneDonorDensity)});
}

// A sweep of the design parameters with a progress callback that does nothing.
void BareSweep(const fermisim::SampleParameters& sample)
{
    const fermisim::SweepResult result =
        fermisim::Sweep(sample, fermisim::CarrierModel{}, [](int done, int) { benchmark::DoNotOptimize(done); });
    benchmark::DoNotOptimize(result.rows.data());
    benchmark::ClobberMemory();
}

void BM_SweepAlone(benchmark::State& state)
{
    const fermisim::SampleParameters sample = DesignSample();
    for (auto _ : state)
        BareSweep(sample);
}
BENCHMARK(BM_SweepAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up as the program does it, in a working folder with the design options, with the
// drawing choice autoDrawIndex: 0 draws the charts at the end of a run, 1 does not.
class ProgramUnderTest {
public:
    explicit ProgramUnderTest(int autoDrawIndex)
        : working_(folder_.path().toStdString()), store_(MakeStore(working_)), windows_(*store_, messages)
    {
        windows_.Main().findChild<fermisim::RadioGroup*>(QStringLiteral("autoDrawGroup"))->Select(autoDrawIndex);
        windows_.Main().show();
        QApplication::processEvents();
        start_ = windows_.Main().findChild<QPushButton*>(QStringLiteral("runButton"));
    }

    // "開 始" pressed, and the repaints it leaves pending done.
    void PressStart()
    {
        start_->click();
        QApplication::processEvents();
    }

    AnswerNo messages;

private:
    static std::unique_ptr<fermisim::ResultStore> MakeStore(const std::filesystem::path& working)
    {
        std::filesystem::create_directory(working / "data");
        std::filesystem::create_directory(working / "option");
        std::ofstream(working / "option" / "option.DAT", std::ios::binary) << "//12345\r\n0\r\n0\r\n\\\r\n\\\r\n";
        return std::make_unique<fermisim::ResultStore>(working);
    }

    QTemporaryDir folder_;
    std::filesystem::path working_;
    std::unique_ptr<fermisim::ResultStore> store_;
    fermisim::ProgramWindows windows_;
    QPushButton* start_ = nullptr;
};

void StartButtonRuns(benchmark::State& state, int autoDrawIndex)
{
    ProgramUnderTest program(autoDrawIndex);
    for (auto _ : state)
        program.PressStart();
    state.counters["questions"] =
        benchmark::Counter(static_cast<double>(program.messages.shown), benchmark::Counter::kAvgIterations);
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

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The run against its sweep on a shared machine: each iteration times a bare sweep and a whole
// run (drawing choice from the argument) back to back, so both meet the same machine state,
// and the counter is the median of the iterations' ratios.
void BM_RunToSweepRatio(benchmark::State& state)
{
    ProgramUnderTest program(static_cast<int>(state.range(0)));
    const fermisim::SampleParameters sample = DesignSample();
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        BareSweep(sample);
        const Clock::time_point swept = Clock::now();
        program.PressStart();
        const Clock::time_point ran = Clock::now();
        ratios.push_back(std::chrono::duration<double>(ran - swept) / std::chrono::duration<double>(swept - start));
    }
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_RunToSweepRatio)->ArgName("manual")->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
