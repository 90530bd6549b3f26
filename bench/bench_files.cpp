// Speed of the result files: saving a run's result (eleven files, 40000 numbers) and loading
// it back into the result value that the window then holds. Speed of a measurements file as
// large as the import reads, and of Shift-JIS decoding at its worst.

#include "calc/SweepResult.h"
#include "files/measured/MeasuredDataFile.h"
#include "files/resultset/ResultStore.h"
#include "files/text/ShiftJis.h"
#include "base/Conversions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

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

// Rows as a run gives them: 10.0 K .. 1000.0 K, the Fermi level to 1e-6 eV, densities
// (cm^-3) to 9 significant digits.
std::vector<fermisim::ResultRow> RowsLikeARun()
{
    std::vector<fermisim::ResultRow> rows;
    rows.reserve(fermisim::SweepPointCount);
    for (int row = 0; row < fermisim::SweepPointCount; ++row) {
        rows.push_back(fermisim::RowFromStoredValues(fermisim::RoundFixed1(10.0 + 0.1 * row),
                                                     fermisim::RoundFixed6(1.1 - 0.000111 * row),
                                                     fermisim::RoundScientific8(1e16 * std::exp(-row / 700.0)),
                                                     fermisim::RoundScientific8(1e-20 * std::exp(row / 150.0))));
    }
    return rows;
}

// The header of the texts the program starts with, file number 0.
fermisim::ResultHeader DesignHeader()
{
    return {.numberText = "0",
            .sampleName = "Si＿No０と呼ぶ",
            .material = "Si",
            .comment = "コメント：とりあえずの試料です",
            .parameters = {"39", "1e16"},
            .conductionType = "不 明",
            .model = {}};
}

void BM_SaveData(benchmark::State& state)
{
    BenchFolder folder;
    const fermisim::ResultStore files(folder.Path());
    const fermisim::ResultHeader header = DesignHeader();
    const std::vector<fermisim::ResultRow> rows = RowsLikeARun();
    for (auto _ : state)
        files.SaveData(header, rows);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// A load as the window does it: the set read, then its rows copied into the result the
// window holds and draws.
void BM_LoadDataAndCopy(benchmark::State& state)
{
    BenchFolder folder;
    const fermisim::ResultStore files(folder.Path());
    const fermisim::ResultHeader header = DesignHeader();
    files.SaveData(header, RowsLikeARun());

    std::optional<fermisim::SweepResult> result;
    for (auto _ : state) {
        const fermisim::LoadedSet set = files.LoadData(header.numberText);
        if (set.reading != fermisim::HeaderReading::Read || !set.Warning().empty())
            state.SkipWithError("the saved set did not load as saved");
        result = fermisim::SweepResult{
            {}, set.header.model, fermisim::ConductionTypeFromText(set.header.conductionType), set.rows};
        benchmark::DoNotOptimize(result->rows.data());
    }
}
BENCHMARK(BM_LoadDataAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// A measurements file of the row limit (100 000 rows "T,n,dn" in Shift-JIS with a
// Japanese header), scanned and read as the import dialog does.
void BM_ScanAndReadMeasuredFile(benchmark::State& state)
{
    std::string bytes = *fermisim::EncodeShiftJis("温度(K),電子濃度(cm^-3),誤差(cm^-3)\r\n");
    for (std::size_t row = 0; row < fermisim::MeasuredRowLimit; ++row)
        bytes += std::to_string(10 + row % 990) + ".5," + std::to_string(1 + row % 9) + ".25E+15,3.5e13\r\n";
    for (auto _ : state) {
        const fermisim::MeasuredFileScan scan = fermisim::ScanMeasuredBytes("bench.csv", bytes);
        const fermisim::MeasuredReading reading =
            fermisim::ReadMeasuredSeries(scan, fermisim::ColumnsFromRoles(scan.roles));
        if (reading.problemCount != 0)
            state.SkipWithError("the rows did not read");
        benchmark::DoNotOptimize(reading.series.front().points.data());
    }
}
BENCHMARK(BM_ScanAndReadMeasuredFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// Bytes that are no UTF-8 and all control codes the Shift-JIS decoder passes apart
// (0x1C): every byte is a piece of its own.
void BM_DecodeShiftJisOfControlCodes(benchmark::State& state)
{
    std::string bytes(fermisim::MeasuredFileByteLimit, '\x1C');
    bytes.front() = '\x80';
    for (auto _ : state)
        benchmark::DoNotOptimize(fermisim::DecodeShiftJis(bytes).data());
}
BENCHMARK(BM_DecodeShiftJisOfControlCodes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
