// The progress window during a run: the 100 whole percentages a sweep shows, each set and
// repainted at once, on a shown window.

#include "QtBenchmarkMain.h"

#include "ui/ProgressWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_ProgressPercents(benchmark::State& state)
{
    fermisim::ProgressWindow form;
    form.SetStatus(QStringLiteral("ただいま計算中"));
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int percent = 1; percent <= 100; ++percent)
            form.SetPercent(percent);
        // Back to the start as the drawing that follows a run does, outside the measurement.
        state.PauseTiming();
        form.SetPercent(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgressPercents)->Unit(benchmark::kMillisecond);

} // namespace
