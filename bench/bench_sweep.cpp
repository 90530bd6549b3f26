// One full temperature sweep per doping mode against the floor set by its exponentials:
// 9901 points x 34 bisection steps x 6 exponentials, plus 2 per point for n and p.

#include "calc/BatchedSweep.h"
#include "calc/CrystalModel.h"
#include "calc/PointBisection.h"
#include "calc/SampleParameters.h"
#include "calc/Sweep.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr long SweepPoints = 9901;
constexpr long BisectionSteps = 34;
constexpr long ExponentialsPerBalance = 6;
constexpr long ExponentialsPerSweep = SweepPoints * BisectionSteps * ExponentialsPerBalance + 2 * SweepPoints;

// The sample of the main window's design texts for a doping mode: a donor of 1e16 cm^-3 at
// 39 meV; with an acceptor of 1e15 cm^-3 at 45 meV; two donors of 2e15 cm^-3 (39, 100 meV)
// and two acceptors of 1e15 cm^-3 (45, 100 meV).
fermisim::SampleParameters DesignSample(int mode)
{
    using fermisim::DensityFromPerCubicCentimetre;
    using fermisim::LevelFromMilliElectronVolts;
    fermisim::SampleParameters sample;
    sample.dopingMode = mode;
    switch (mode) {
    case 0:
        sample.donor1 = {LevelFromMilliElectronVolts(39), DensityFromPerCubicCentimetre(1e16)};
        break;
    case 1:
        sample.donor1 = {LevelFromMilliElectronVolts(39), DensityFromPerCubicCentimetre(1e16)};
        sample.acceptor1 = {LevelFromMilliElectronVolts(45), DensityFromPerCubicCentimetre(1e15)};
        break;
    default:
        sample.donor1 = {LevelFromMilliElectronVolts(39), DensityFromPerCubicCentimetre(2e15)};
        sample.donor2 = {LevelFromMilliElectronVolts(100), DensityFromPerCubicCentimetre(2e15)};
        sample.acceptor1 = {LevelFromMilliElectronVolts(45), DensityFromPerCubicCentimetre(1e15)};
        sample.acceptor2 = {LevelFromMilliElectronVolts(100), DensityFromPerCubicCentimetre(1e15)};
        break;
    }
    return sample;
}

// Statistics 0 is Boltzmann's (the lanes), 1 Fermi-Dirac's (one point after the other).
void BM_Sweep(benchmark::State& state)
{
    const fermisim::SampleParameters sample = DesignSample(static_cast<int>(state.range(0)));
    const fermisim::CarrierModel model{state.range(1) == 0 ? fermisim::Statistics::Boltzmann
                                                           : fermisim::Statistics::FermiDirac,
                                       fermisim::Crystal::Si};
    for (auto _ : state) {
        const fermisim::SweepResult result =
            fermisim::Sweep(sample, model, [](int done, int) { benchmark::DoNotOptimize(done); });
        benchmark::DoNotOptimize(result.rows.data());
        benchmark::ClobberMemory();
    }
    state.counters["exponentials"] = static_cast<double>(ExponentialsPerSweep);
}
BENCHMARK(BM_Sweep)->ArgNames({"mode", "statistics"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// The sweep with other numbers of points side by side, to choose the sweep's own.
// The first point is solved alone, as in the sweep; the lanes take the 9900 after it.
template <int Lanes>
void BM_SweepLanes(benchmark::State& state)
{
    const fermisim::CrystalModel model(fermisim::CarrierModel{}, DesignSample(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        fermisim::SweepResult result;
        result.rows.reserve(fermisim::SweepPointCount);
        result.rows.push_back(fermisim::SolvePointRow(model, fermisim::SweepStart));
        fermisim::SweepInLanes<Lanes>(model, fermisim::SweepStart + fermisim::SweepStep, result,
                                      [](int done, int) { benchmark::DoNotOptimize(done); }, {});
        benchmark::DoNotOptimize(result.rows.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_TEMPLATE(BM_SweepLanes, 1)->ArgName("mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SweepLanes, 2)->ArgName("mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SweepLanes, 4)->ArgName("mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SweepLanes, 8)->ArgName("mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SweepLanes, 16)->ArgName("mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The sweep as SolvePointRow alone solves it, one point after the other with the full
// balance: the way the batched sweep is checked against.
void BM_SweepPointByPoint(benchmark::State& state)
{
    const fermisim::CrystalModel model(fermisim::CarrierModel{}, DesignSample(static_cast<int>(state.range(0))));
    std::vector<fermisim::ResultRow> rows;
    rows.reserve(fermisim::SweepPointCount);
    for (auto _ : state) {
        rows.clear();
        for (double T = fermisim::SweepStart; T <= fermisim::SweepEnd; T += fermisim::SweepStep) {
            rows.push_back(fermisim::SolvePointRow(model, T));
            benchmark::DoNotOptimize(T);
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SweepPointByPoint)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Exponents as a sweep meets them: up to about +-Eg/kT, 1360 at 10 K and 14 at 1000 K.
std::vector<long double> SweepLikeExponents()
{
    constexpr std::size_t count = 8192;
    constexpr long double gapOverBoltzmann = 1.17L * 1.609e-19L / 1.3807e-23L; // K
    std::vector<long double> exponents(count);
    for (std::size_t i = 0; i < count; ++i) {
        const long double T = 10 + 990.0L * static_cast<long double>(i) / count;
        const long double spread = static_cast<long double>((i * 2654435761u) % 2001) / 1000 - 1; // -1..1
        exponents[i] = spread * gapOverBoltzmann / T;
    }
    return exponents;
}

void BM_ExponentialFloor(benchmark::State& state)
{
    const std::vector<long double> exponents = SweepLikeExponents();
    const std::size_t mask = exponents.size() - 1;
    for (auto _ : state) {
        long double sum = 0;
        for (long k = 0; k < ExponentialsPerSweep; ++k)
            sum += expl(exponents[static_cast<std::size_t>(k) & mask]);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["exponentials"] = static_cast<double>(ExponentialsPerSweep);
}
BENCHMARK(BM_ExponentialFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
