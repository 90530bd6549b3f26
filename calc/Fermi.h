#pragma once
// The calculation object: silicon's material constants, the sample parameters of the
// point being solved, and the result table of one temperature sweep.

#include <array>
#include <functional>
#include <limits>

namespace fermisim {

class MainWindowView;

static_assert(std::numeric_limits<long double>::digits == 64,
              "the charge balance needs the x87 extended format (64-bit significand)");

inline constexpr int RowCapacity = 10001;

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

class Fermi {
public:
    Fermi();

    // Solves one temperature point (K) with the parameters of the current mode read from
    // the main window, and appends one row. At 10 K it also judges the conduction type.
    void CalculatePoint(MainWindowView& form, double T);

    // Judges the conduction type at the current point and writes it into Edit15.
    void JudgeType(MainWindowView& form, float T);

    Densities EffectiveDensities(long double T) const;
    Balance ChargeBalance(long double E, long double T) const;

    // Sample parameters of the current point: levels in J, densities in m^-3.
    double DonorLevel1 = 0;
    double DonorLevel2 = 0;
    double DonorDensity1 = 0;
    double DonorDensity2 = 0;
    double AcceptorLevel1 = 0;
    double AcceptorLevel2 = 0;
    double AcceptorDensity1 = 0;
    double AcceptorDensity2 = 0;
    // Densities of the last point, cm^-3.
    double ElectronDensity = 0;
    double HoleDensity = 0;
    // Constants (set by the constructor).
    double Charge = 0;        // C, also J per eV
    double Boltzmann = 0;     // J/K
    double Planck = 0;        // J s
    double Pi = 0;
    double ElectronMass = 0;  // kg
    double HoleMass = 0;      // kg
    double ValleyCount = 0;
    double FermiLevel = 0;    // J while solving, eV once the point is finished
    double GapAt0K = 0;       // J
    double BandGap = 0;       // J
    double VarshniAlpha = 0;  // J/K
    double VarshniBeta = 0;   // K
    int DopingMode = 0;

    // Result table: row i of all five arrays belongs together.
    std::array<double, RowCapacity> Temperatures{};         // K, rounded to 0.1 K
    std::array<double, RowCapacity> ElectronDensities{};    // cm^-3
    std::array<double, RowCapacity> HoleDensities{};        // cm^-3
    std::array<double, RowCapacity> FermiLevels{};          // eV above the valence-band edge
    std::array<double, RowCapacity> InverseTemperatures{};  // 1000/K

    // Index of the next row CalculatePoint writes.
    int PointCount = 0;

private:
    // ChargeBalance with kT (J) and the densities of states of the point already formed;
    // the bisection evaluates the balance 34 times at one temperature.
    Balance BalanceAt(long double E, long double kT, const Densities& densities) const;
    void ReadParameters(const MainWindowView& form);
};

// The temperature sweep: T from 10.0 K while T <= 1000.1 K, T += 0.1 by repeated addition;
// CalculatePoint(T), then progress(T), at every point (9901 points).
void Sweep(Fermi& fermi, MainWindowView& form, const std::function<void(double)>& progress);

} // namespace fermisim
