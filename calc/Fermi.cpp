#include "calc/Fermi.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/MainWindowView.h"

#include <cmath>
#include <string>

// Every intermediate below is long double (x87 extended, 64-bit significand) and every
// stored field a double: at 10 K the exponents reach about ±1400, far outside the double
// range, and the bisection compares P with N at that range and resolution. Decimal
// literals are doubles promoted for the operation; products run left to right as written.

namespace fermisim {

namespace {

// Ionisation energy typed in meV, stored in J.
double LevelFromText(const MainWindowView& form, int edit, double charge)
{
    const long double meV = StrToFloat(form.EditText(edit));
    return static_cast<double>(meV * charge * 0.001);
}

// Density typed in cm^-3, stored in m^-3; a product beyond the double range is an overflow.
double DensityFromText(const MainWindowView& form, int edit)
{
    const long double perCubicCentimetre = StrToFloat(form.EditText(edit));
    const double perCubicMetre = static_cast<double>(perCubicCentimetre * 1e6);
    if (std::isinf(perCubicMetre))
        throw OverflowError();
    return perCubicMetre;
}

} // namespace

Fermi::Fermi()
    : Charge(1.609e-19)
    , Boltzmann(1.3807e-23)
    , Planck(6.6256e-34)
    , Pi(3.1415)
    , ElectronMass(3.00597e-31)
    , HoleMass(5.00995e-31)
    , ValleyCount(6.0)
    , GapAt0K(static_cast<double>(1.17 * static_cast<long double>(Charge)))
    , VarshniAlpha(static_cast<double>(0.000473 * static_cast<long double>(Charge)))
    , VarshniBeta(636.0)
{
}

void Fermi::CalculatePoint(MainWindowView& form, double T)
{
    // Only the first temperature of a sweep is exactly 10; the later ones carry the
    // rounding of the repeated 0.1 K steps.
    if (T == 10)
        PointCount = 0;
    if (PointCount < 0 || PointCount >= RowCapacity)
        throw CapacityError("計算結果の表は " + std::to_string(RowCapacity)
                            + " 行までです。これ以上の温度は計算できません");

    T = RoundFixed1(T);
    const long double t = T;

    // Varshni law: Eg(T) = Eg(0) - alpha T^2 / (T + beta), J.
    BandGap = static_cast<double>(GapAt0K - VarshniAlpha * t * t / (t + VarshniBeta));

    DopingMode = form.DopingModeIndex();
    ReadParameters(form);

    const long double kT = Boltzmann * t;
    const Densities densities = EffectiveDensities(t);

    // Bisection on P - N over [0, Eg]; P falls and N rises with the trial level, so there
    // is one sign change at most. The bracket is closed at 1e-10 eV (34 halvings).
    const long double stopWidth = static_cast<long double>(Charge) * 1e-10;
    double lower = 0;
    double upper = BandGap;
    FermiLevel = BandGap * 0.5;
    while (std::fabs(upper - lower) > stopWidth) {
        const Balance balance = BalanceAt(FermiLevel, kT, densities);
        if (balance.P > balance.N) {
            lower = FermiLevel;
        } else if (balance.P < balance.N) {
            upper = FermiLevel;
        } else {
            lower = FermiLevel;
            upper = FermiLevel;
        }
        FermiLevel = static_cast<double>(lower + (static_cast<long double>(upper) - lower) * 0.5);
    }

    if (T == 10)
        JudgeType(form, static_cast<float>(T));

    // Boltzmann statistics: n = Nc exp(-(Eg - Ef)/kT), p = Nv exp(-Ef/kT), m^-3 to cm^-3.
    const long double Eg = BandGap;
    const long double Ef = FermiLevel;
    ElectronDensity = static_cast<double>(densities.Nc * expl(-(Eg - Ef) / kT) * 1e-6);
    HoleDensity = static_cast<double>(densities.Nv * expl(-Ef / kT) * 1e-6);
    FermiLevel = static_cast<double>(Ef / Charge);

    // Results keep the precision of their printed forms: 1 µeV and nine significant digits.
    FermiLevel = RoundFixed6(FermiLevel);
    ElectronDensity = RoundScientific8(ElectronDensity);
    HoleDensity = RoundScientific8(HoleDensity);

    const int row = PointCount;
    Temperatures[row] = T;
    FermiLevels[row] = FermiLevel;
    ElectronDensities[row] = ElectronDensity;
    HoleDensities[row] = HoleDensity;
    // Double division, as a load recomputes it from the stored temperature: both give one value.
    InverseTemperatures[row] = 1000 / T;
    ++PointCount;
}

void Fermi::ReadParameters(const MainWindowView& form)
{
    switch (DopingMode) {
    case 0:
        DonorLevel1 = LevelFromText(form, 1, Charge);
        DonorDensity1 = DensityFromText(form, 2);
        DonorDensity2 = 0;
        DonorLevel2 = 0;
        AcceptorLevel2 = 0;
        AcceptorLevel1 = 0;
        AcceptorDensity2 = 0;
        AcceptorDensity1 = 0;
        break;
    case 1:
        DonorLevel1 = LevelFromText(form, 3, Charge);
        DonorDensity1 = DensityFromText(form, 4);
        DonorDensity2 = 0;
        DonorLevel2 = 0;
        AcceptorLevel1 = LevelFromText(form, 5, Charge);
        AcceptorDensity1 = DensityFromText(form, 6);
        AcceptorDensity2 = 0;
        AcceptorLevel2 = 0;
        break;
    case 2:
        DonorLevel1 = LevelFromText(form, 7, Charge);
        DonorDensity1 = DensityFromText(form, 8);
        DonorLevel2 = LevelFromText(form, 9, Charge);
        DonorDensity2 = DensityFromText(form, 10);
        AcceptorLevel1 = LevelFromText(form, 11, Charge);
        AcceptorDensity1 = DensityFromText(form, 12);
        AcceptorLevel2 = LevelFromText(form, 13, Charge);
        AcceptorDensity2 = DensityFromText(form, 14);
        break;
    default:
        // No mode selected: the parameters of the previous point stay in force.
        break;
    }
}

void Fermi::JudgeType(MainWindowView& form, float T)
{
    const long double Eg = BandGap;
    const long double Ef = FermiLevel;
    const char* verdict = nullptr;
    if (Ef > Eg * 0.5)
        verdict = "ｎ 型";
    else if (Ef < Eg * 0.5)
        verdict = "ｐ 型";

    // An absolute residual of 0.001 m^-3: met by an undoped crystal, whose every charge is
    // vanishingly small at 10 K, or by a bisection that ended on an exact balance.
    const Balance balance = ChargeBalance(FermiLevel, T);
    const double residual = static_cast<double>(balance.P - balance.N);
    if (std::fabs(residual) <= 0.001)
        verdict = "真 性";

    if (verdict != nullptr)
        form.SetEditText(15, verdict);
}

Densities Fermi::EffectiveDensities(long double T) const
{
    // N = 2 (2 pi m kT / h^2)^(3/2), with six equivalent conduction-band minima, m^-3.
    const long double planckSquared = static_cast<long double>(Planck) * Planck;
    const double Ac = static_cast<double>(static_cast<long double>(2) * Pi * ElectronMass * Boltzmann * T / planckSquared);
    const double Av = static_cast<double>(static_cast<long double>(2) * Pi * HoleMass * Boltzmann * T / planckSquared);
    return {2 * sqrtl(Ac) * Ac * ValleyCount, 2 * sqrtl(Av) * Av};
}

Balance Fermi::ChargeBalance(long double E, long double T) const
{
    return BalanceAt(E, Boltzmann * T, EffectiveDensities(T));
}

Balance Fermi::BalanceAt(long double E, long double kT, const Densities& densities) const
{
    // Donor levels lie at Eg - DonorLevel (degeneracy 2), acceptor levels at AcceptorLevel
    // (degeneracy 4). An exponential beyond the extended range is infinite: the donor is
    // then fully ionised and the acceptor not at all, without a NaN.
    const long double Eg = BandGap;
    long double exponents[6] = {
        (Eg - DonorLevel1 - E) / kT,
        (Eg - DonorLevel2 - E) / kT,
        -E / kT,
        (AcceptorLevel1 - E) / kT,
        (AcceptorLevel2 - E) / kT,
        -(Eg - E) / kT,
    };
    // Kept in memory, the arguments reach expl through integer copies. Stored from x87
    // registers right before each call they could not be forwarded to expl's own load,
    // which would then wait for the previous exponential, and the six would not overlap.
    asm volatile("" : "+m"(exponents));
    const long double donor1 = expl(exponents[0]);
    const long double donor2 = expl(exponents[1]);
    const long double holes = expl(exponents[2]);
    const long double acceptor1 = expl(exponents[3]);
    const long double acceptor2 = expl(exponents[4]);
    const long double electrons = expl(exponents[5]);
    const long double D1 = DonorDensity1 * (1 - 1 / (0.5 * donor1 + 1));
    const long double D2 = DonorDensity2 * (1 - 1 / (0.5 * donor2 + 1));
    const long double p = densities.Nv * holes;
    const long double A1 = AcceptorDensity1 / (4 * acceptor1 + 1);
    const long double A2 = AcceptorDensity2 / (4 * acceptor2 + 1);
    const long double n = densities.Nc * electrons;
    return {D1 + D2 + p, A1 + A2 + n};
}

} // namespace fermisim
