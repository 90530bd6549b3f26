// Speed of the result files: saving a full table (eleven files, 40000 numbers) and
// loading it back with the copy into the calculation's arrays that a load does.

#include "calc/FermiCalculation.h"
#include "files/ResultStore.h"
#include "base/Conversions.h"
#include "ui/widgets/MessageBoxes.h"
#include "support/PlainMainWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr int RunRows = 9901;

// Every box is answered at once, the completion notice of a save included.
class AnsweringMessageBoxes : public fermisim::MessageBoxes {
public:
    fermisim::MessageAnswer show(const fermisim::MessageRequest&) override { return fermisim::MessageAnswer::Ok; }
};

// A working folder with data/ below the system's temporary folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fermisim-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
        std::filesystem::create_directory(path_ / "data");
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Rows as a run stores them: 10.0 K .. 1000.0 K, the Fermi level to 1e-6 eV, densities
// (cm^-3) to 9 significant digits.
void FillTableLikeARun(fermisim::ResultStore& table)
{
    for (int row = 0; row < RunRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        table.temperatures[i] = fermisim::RoundFixed1(10.0 + 0.1 * row);
        table.fermiLevels[i] = fermisim::RoundFixed6(1.1 - 0.000111 * row);
        table.electronDensities[i] = fermisim::RoundScientific8(1e16 * std::exp(-row / 700.0));
        table.holeDensities[i] = fermisim::RoundScientific8(1e-20 * std::exp(row / 150.0));
    }
}

void BM_SaveData(benchmark::State& state)
{
    BenchFolder folder;
    AnsweringMessageBoxes messages;
    fermisim::PlainMainWindow form(messages);
    const auto files = std::make_unique<fermisim::ResultStore>(folder.Path());
    FillTableLikeARun(*files);
    for (auto _ : state)
        files->SaveData(form);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadDataAndCopy(benchmark::State& state)
{
    BenchFolder folder;
    AnsweringMessageBoxes messages;
    fermisim::PlainMainWindow form(messages);
    const auto saved = std::make_unique<fermisim::ResultStore>(folder.Path());
    FillTableLikeARun(*saved);
    saved->SaveData(form);

    const auto files = std::make_unique<fermisim::ResultStore>(folder.Path());
    const auto fermi = std::make_unique<fermisim::FermiCalculation>();
    for (auto _ : state) {
        if (!files->LoadData(form))
            state.SkipWithError("the saved header was refused");
        for (std::size_t i = 0; i < RunRows; ++i) {
            fermi->temperatures[i] = files->temperatures[i];
            fermi->fermiLevels[i] = files->fermiLevels[i];
            fermi->electronDensities[i] = files->electronDensities[i];
            fermi->holeDensities[i] = files->holeDensities[i];
            fermi->inverseTemperatures[i] = 1000.0 / fermi->temperatures[i];
        }
        benchmark::DoNotOptimize(fermi->inverseTemperatures.data());
    }
}
BENCHMARK(BM_LoadDataAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
