// A fit of three parameters (Ed, Nd, Na of a compensated n-type sample) to 50 measured points
// against one sweep of the same sample; the goal is a fit in at most half a sweep's time.
// The points are the sweep's own electron densities with 3 % noise (a fixed seed).

#include "calc/FitParameter.h"
#include "calc/PointSolver.h"
#include "calc/SampleFit.h"
#include "calc/SampleParameters.h"
#include "calc/Sweep.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using fermisim::DensityFromPerCubicCentimetre;
using fermisim::LevelFromMilliElectronVolts;

fermisim::SampleParameters CompensatedSample(double donorMeV, double donors, double acceptors)
{
    fermisim::SampleParameters sample;
    sample.dopingMode = 1;
    sample.donor1 = {LevelFromMilliElectronVolts(donorMeV), DensityFromPerCubicCentimetre(donors)};
    sample.acceptor1 = {LevelFromMilliElectronVolts(45), DensityFromPerCubicCentimetre(acceptors)};
    return sample;
}

const fermisim::SampleParameters Truth = CompensatedSample(45, 1e16, 1e15);

// 50 points from 25 K to 400 K, evenly spaced in 1/T on the sweep's grid, times exp(0.03 z)
// with z a Box-Muller deviate.
fermisim::FitRequest FitRequest()
{
    const fermisim::SweepResult sweep = fermisim::Sweep(Truth, fermisim::CarrierModel{});
    std::mt19937_64 engine(1);
    auto uniform = [&engine] { return (static_cast<double>(engine() >> 11) + 0.5) * 0x1.0p-53; };
    fermisim::FitRequest request;
    request.start = CompensatedSample(35, 5e15, 3e14);
    request.series.carrier = fermisim::Carrier::Electrons;
    for (int i = 0; i < 50; ++i) {
        const double inverse = 1 / 25.0 + (1 / 400.0 - 1 / 25.0) * i / 49;
        const double T = std::round(10 / inverse) / 10;
        const double z = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
        const double n = sweep.rows[static_cast<std::size_t>(std::lround(T * 10)) - 100].electronDensity;
        request.series.points.push_back({T, n * std::exp(0.03 * z), 0.0});
    }
    using enum fermisim::FitParameter;
    request.free = {{Ed1}, {Nd1}, {Na1}};
    return request;
}

void BM_SweepOfTheSample(benchmark::State& state)
{
    for (auto _ : state) {
        const fermisim::SweepResult result = fermisim::Sweep(Truth, fermisim::CarrierModel{});
        benchmark::DoNotOptimize(result.rows.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SweepOfTheSample)->Unit(benchmark::kMillisecond);

void BM_FitThreeParametersTo50Points(benchmark::State& state)
{
    const fermisim::FitRequest request = FitRequest();
    fermisim::FitResult result;
    for (auto _ : state) {
        result = fermisim::FitSample(request);
        benchmark::DoNotOptimize(result.reducedChiSquare);
    }
    state.counters["iterations"] = result.iterations;
    state.counters["starts"] = result.startsTried;
    state.counters["converged"] = result.converged;
}
BENCHMARK(BM_FitThreeParametersTo50Points)->Unit(benchmark::kMillisecond);

// One level from the bracket's midpoint and from a nearby level, against the bisection of
// CalculatePoint, at 77 K.
void BM_PointSolverCold(benchmark::State& state)
{
    const fermisim::CrystalModel model(fermisim::CarrierModel{}, Truth);
    const fermisim::TemperaturePoint point = fermisim::PrepareTemperature(model, 77.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fermisim::SolvePointLevel(model, point).levelJoules);
}
BENCHMARK(BM_PointSolverCold);

void BM_PointSolverWarm(benchmark::State& state)
{
    const fermisim::CrystalModel model(fermisim::CarrierModel{}, Truth);
    const fermisim::TemperaturePoint point = fermisim::PrepareTemperature(model, 77.0);
    const double nearby = fermisim::SolvePointLevel(model, 77.1).levelJoules;
    for (auto _ : state)
        benchmark::DoNotOptimize(fermisim::SolvePointLevel(model, point, nearby).levelJoules);
}
BENCHMARK(BM_PointSolverWarm);

void BM_BisectionPoint(benchmark::State& state)
{
    const fermisim::CrystalModel model(fermisim::CarrierModel{}, Truth);
    for (auto _ : state)
        benchmark::DoNotOptimize(fermisim::SolvePointRow(model, 77.0).fermiLevel);
}
BENCHMARK(BM_BisectionPoint);

} // namespace

BENCHMARK_MAIN();
