#pragma once
// The calculation object: the material constants of the chosen crystal (silicon unless
// told otherwise), the sample parameters of the point being solved, and the result table
// of one temperature sweep.

#include "calc/CarrierModel.h"

#include <array>
#include <functional>
#include <limits>

namespace fermisim {

class MainWindowView;

static_assert(std::numeric_limits<long double>::digits == 64,
              "the charge balance needs the x87 extended format (64-bit significand)");

// Rows of the result table, and the rows a sweep fills: 10 K to 1000 K in steps of 0.1 K.
inline constexpr int RowCapacity = 10001;
inline constexpr int SweepPointCount = 9901;

// Positive and negative sides of the charge balance, m^-3.
struct Balance {
    long double P;
    long double N;
};

// Effective densities of states of the conduction and valence bands, m^-3.
struct Densities {
    long double Nc;
    long double Nv;
};

// What the bisection needs of one temperature point, all of it fixed by the temperature.
struct TemperaturePoint {
    double T;             // K, rounded to 0.1 K
    double bandGap;       // J
    long double kT;       // J
    Densities densities;  // m^-3
};

// One evaluation of the charge balance inside a bisection: the row being solved, the trial
// Fermi level (J) and both sides of the balance (m^-3).
struct BisectionStep {
    int row;
    double level;
    Balance balance;
};

// Receives every bisection step; tests compare the steps of two ways of solving a sweep.
// An empty observer costs nothing.
using StepObserver = std::function<void(const BisectionStep&)>;

class FermiCalculation {
public:
    FermiCalculation();

    // Takes the crystal's constants and the carrier statistics for the following points.
    // The default model leaves every constant as the constructor set it.
    void SetModel(const CarrierModel& chosen);

    // Solves one temperature point (K) with the parameters of the current mode read from
    // the main window, and appends one row. At 10 K it also judges the conduction type.
    void CalculatePoint(MainWindowView& form, double T);
    void CalculatePoint(MainWindowView& form, double T, const StepObserver& observeStep);

    // Judges the conduction type at the current point and writes it into the conduction-type box.
    void JudgeType(MainWindowView& form, float T);

    // Takes the doping mode and the parameters of that mode from the main window, as a
    // point does before it solves, without solving anything.
    void TakeParameters(const MainWindowView& form);

    Densities EffectiveDensities(long double T) const;
    Balance ChargeBalance(long double E, long double T) const;

    // Band gap, kT and the densities of states at the rounded temperature T (K).
    TemperaturePoint PrepareTemperature(double T) const;

    // Finishes a point whose bisection ended at levelJoules: stores the band gap, the Fermi
    // level in eV and n and p in cm^-3 at their printed precision, and appends the row
    // (CapacityError when the table is full).
    void AppendPoint(const TemperaturePoint& point, double levelJoules);

    // Sample parameters of the current point: levels in J, densities in m^-3.
    double donorLevel1 = 0;
    double donorLevel2 = 0;
    double donorDensity1 = 0;
    double donorDensity2 = 0;
    double acceptorLevel1 = 0;
    double acceptorLevel2 = 0;
    double acceptorDensity1 = 0;
    double acceptorDensity2 = 0;
    // Densities of the last point, cm^-3.
    double electronDensity = 0;
    double holeDensity = 0;
    // Constants (set by the constructor).
    double charge = 0;        // C, also J per eV
    double boltzmann = 0;     // J/K
    double planck = 0;        // J s
    double pi = 0;
    double electronMass = 0;  // kg
    double holeMass = 0;      // kg
    double valleyCount = 0;
    double fermiLevel = 0;    // J while solving, eV once the point is finished
    double gapAt0K = 0;       // J
    double bandGap = 0;       // J
    double varshniAlpha = 0;  // J/K
    double varshniBeta = 0;   // K
    int dopingMode = 0;
    CarrierModel model;

    // Result table: row i of all five arrays belongs together.
    std::array<double, RowCapacity> temperatures{};         // K, rounded to 0.1 K
    std::array<double, RowCapacity> electronDensities{};    // cm^-3
    std::array<double, RowCapacity> holeDensities{};        // cm^-3
    std::array<double, RowCapacity> fermiLevels{};          // eV above the valence-band edge
    std::array<double, RowCapacity> inverseTemperatures{};  // 1000/K

    // Index of the next row CalculatePoint writes.
    int pointCount = 0;

private:
    // ChargeBalance with kT (J) and the densities of states of the point already formed;
    // the bisection evaluates the balance 34 times at one temperature.
    Balance BalanceAt(long double E, long double kT, const Densities& densities) const;
    // The occupation of a band at the reduced energy x = (level - band edge) / kT, sign taken
    // towards the band: exp(x) for Boltzmann statistics, F1/2(x) for Fermi-Dirac.
    long double Occupancy(long double x) const;
    void ReadParameters(const MainWindowView& form);
    // Throws CapacityError unless pointCount names a row of the table.
    void RequireFreeRow() const;
};

// The temperature sweep: T from 10.0 K while T <= 1000.1 K, T += 0.1 by repeated addition,
// 9901 points. The first point is CalculatePoint(10): it resets the rows, reads the boxes and
// judges the conduction type; the later points use the parameters it read and are solved
// several at a time. progress(T) follows every point in temperature order, when its row is
// the last one written and the fields hold that point, as after CalculatePoint(T).
void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress);
void Sweep(FermiCalculation& fermi, MainWindowView& form, const std::function<void(double)>& progress,
           const StepObserver& observeStep);

} // namespace fermisim
