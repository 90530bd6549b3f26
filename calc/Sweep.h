#pragma once
// The temperature sweep of a sample, and one point solved alone: numbers in, rows out.

#include "calc/PointBisection.h"
#include "calc/SweepResult.h"

#include <functional>

namespace fermisim {

// The sweep's temperatures, K: the first, the step added to it, the last bound included.
// T runs from 10.0 while T <= 1000.1 by repeated addition of 0.1: 9901 points, each
// rounded to 0.1 K before it is solved.
inline constexpr double SweepStart = 10.0;
inline constexpr double SweepStep = 0.1;
inline constexpr double SweepEnd = 1000.1;

// Called after each point, in temperature order, once its row is in the result: `done` of
// `total` points are solved.
using SweepProgress = std::function<void(int done, int total)>;

// Solves every point of the sweep for the sample with the model's constants and statistics,
// and judges the conduction type at 10 K; the result also names the rows that break charge
// neutrality and those outside the validity of Boltzmann statistics. The observer sees
// every bisection step.
SweepResult Sweep(const SampleParameters& parameters, const CarrierModel& model, const SweepProgress& progress = {},
                  const StepObserver& observeStep = {});

// One point from numbers alone: T in K, rounded to 0.1 K as a sweep rounds it.
ResultRow SolvePoint(const SampleParameters& parameters, const CarrierModel& model, double T);

// The temperature the sweep has reached at point `index` (0 .. SweepPointCount - 1), K, as
// the running sum of the steps holds it before rounding.
double PassedTemperature(int index);

} // namespace fermisim
