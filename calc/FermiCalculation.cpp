#include "calc/FermiCalculation.h"

#include "calc/BalanceTerms.h"
#include "calc/CrystalConstants.h"
#include "calc/FermiDiracIntegral.h"

#include "base/Conversions.h"
#include "base/Errors.h"
#include "ui/MainWindowView.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <string>

// Every intermediate below is long double (x87 extended, 64-bit significand) and every
// stored field a double: at 10 K the exponents reach about ±1400, far outside the double
// range, and the bisection compares P with N at that range and resolution. Decimal
// literals are doubles promoted for the operation; products run left to right as written.

namespace fermisim {

namespace {

// Ionisation energy typed in meV, stored in J.
double LevelFromText(const MainWindowView& form, Box box, double charge)
{
    const long double meV = StrToFloat(form.EditText(box));
    return static_cast<double>(meV * charge * 0.001);
}

// Density typed in cm^-3, stored in m^-3; a product beyond the double range is an overflow.
double DensityFromText(const MainWindowView& form, Box box)
{
    const long double perCubicCentimetre = StrToFloat(form.EditText(box));
    const double perCubicMetre = static_cast<double>(perCubicCentimetre * 1e6);
    if (std::isinf(perCubicMetre))
        throw OverflowError();
    return perCubicMetre;
}

} // namespace

FermiCalculation::FermiCalculation()
    : charge(1.609e-19)
    , boltzmann(1.3807e-23)
    , planck(6.6256e-34)
    , pi(3.1415)
    , electronMass(3.00597e-31)
    , holeMass(5.00995e-31)
    , valleyCount(6.0)
    , gapAt0K(static_cast<double>(1.17 * static_cast<long double>(charge)))
    , varshniAlpha(static_cast<double>(0.000473 * static_cast<long double>(charge)))
    , varshniBeta(636.0)
{
}

void FermiCalculation::SetModel(const CarrierModel& chosen)
{
    model = chosen;
    const CrystalConstants crystal = ConstantsOf(chosen.crystal);
    electronMass = crystal.electronMass;
    holeMass = crystal.holeMass;
    valleyCount = crystal.valleyCount;
    gapAt0K = static_cast<double>(crystal.gapAt0K * static_cast<long double>(charge));
    varshniAlpha = static_cast<double>(crystal.varshniAlpha * static_cast<long double>(charge));
    varshniBeta = crystal.varshniBeta;
}

void FermiCalculation::CalculatePoint(MainWindowView& form, double T)
{
    CalculatePoint(form, T, {});
}

void FermiCalculation::CalculatePoint(MainWindowView& form, double T, const StepObserver& observeStep)
{
    // Only the first temperature of a sweep is exactly 10; the later ones carry the
    // rounding of the repeated 0.1 K steps.
    if (T == 10)
        pointCount = 0;
    RequireFreeRow();

    const TemperaturePoint point = PrepareTemperature(RoundFixed1(T));
    bandGap = point.bandGap;

    dopingMode = form.DopingModeIndex();
    ReadParameters(form);

    // Bisection on P - N over [0, Eg]; P falls and N rises with the trial level, so there
    // is one sign change at most. The bracket is closed at 1e-10 eV (34 halvings).
    // Fermi-Dirac statistics hold where the level enters a band (heavy doping), so their
    // bracket reaches 1 eV beyond each band edge: a degenerate level lies at most some
    // 0.1 eV inside a band of these crystals even at 1e21 cm^-3 (the ionised donors fall
    // off exponentially once the level passes them); closing it takes 35 halvings.
    const long double stopWidth = StopWidth(charge);
    const bool degenerate = model.statistics == Statistics::FermiDirac;
    const double beyondEdge = degenerate ? static_cast<double>(static_cast<long double>(charge) * 1.0) : 0.0;
    double lower = -beyondEdge;
    double upper = bandGap + beyondEdge;
    fermiLevel = degenerate ? Midpoint(lower, upper) : bandGap * 0.5;
    while (BracketOpen(lower, upper, stopWidth)) {
        const Balance balance = BalanceAt(fermiLevel, point.kT, point.densities);
        if (observeStep)
            observeStep({pointCount, fermiLevel, balance});
        if (balance.P > balance.N) {
            lower = fermiLevel;
        } else if (balance.P < balance.N) {
            upper = fermiLevel;
        } else {
            lower = fermiLevel;
            upper = fermiLevel;
        }
        fermiLevel = Midpoint(lower, upper);
    }

    if (point.T == 10)
        JudgeType(form, static_cast<float>(point.T));

    AppendPoint(point, fermiLevel);
}

TemperaturePoint FermiCalculation::PrepareTemperature(double T) const
{
    const long double t = T;
    // Varshni law: Eg(T) = Eg(0) - alpha T^2 / (T + beta), J.
    const double gap = static_cast<double>(gapAt0K - varshniAlpha * t * t / (t + varshniBeta));
    return {T, gap, boltzmann * t, EffectiveDensities(t)};
}

void FermiCalculation::RequireFreeRow() const
{
    if (pointCount < 0 || pointCount >= RowCapacity)
        throw CapacityError("計算結果の表は " + std::to_string(RowCapacity)
                            + " 行までです。これ以上の温度は計算できません");
}

void FermiCalculation::AppendPoint(const TemperaturePoint& point, double levelJoules)
{
    RequireFreeRow();
    bandGap = point.bandGap;

    // n = Nc f(-(Eg - Ef)/kT), p = Nv f(-Ef/kT), m^-3 to cm^-3, with f = exp for Boltzmann
    // statistics and the Fermi-Dirac integral of order 1/2 for Fermi-Dirac statistics.
    const long double Eg = point.bandGap;
    const long double Ef = levelJoules;
    const long double kT = point.kT;
    electronDensity = static_cast<double>(point.densities.Nc * Occupancy(-(Eg - Ef) / kT) * 1e-6);
    holeDensity = static_cast<double>(point.densities.Nv * Occupancy(-Ef / kT) * 1e-6);
    fermiLevel = static_cast<double>(Ef / charge);

    // Results keep the precision of their printed forms: 1 µeV and nine significant digits.
    fermiLevel = RoundFixed6(fermiLevel);
    electronDensity = RoundScientific8(electronDensity);
    holeDensity = RoundScientific8(holeDensity);

    const int row = pointCount;
    temperatures[row] = point.T;
    fermiLevels[row] = fermiLevel;
    electronDensities[row] = electronDensity;
    holeDensities[row] = holeDensity;
    // Double division, as a load recomputes it from the stored temperature: both give one value.
    inverseTemperatures[row] = 1000 / point.T;
    ++pointCount;
}

void FermiCalculation::TakeParameters(const MainWindowView& form)
{
    dopingMode = form.DopingModeIndex();
    ReadParameters(form);
}

void FermiCalculation::ReadParameters(const MainWindowView& form)
{
    // No mode selected: the parameters of the previous point stay in force.
    if (dopingMode < 0 || dopingMode > 2)
        return;
    // Impurities in a fixed order, each read from its boxes (level, then density) or, when
    // the mode has none of that kind, set to zero; a refused text stops the reading there.
    const std::span<const ImpurityBoxes> present = ImpurityBoxesOfMode(dopingMode);
    const std::pair<Impurity, std::pair<double*, double*>> impurities[] = {
        {Impurity::Donor1, {&donorLevel1, &donorDensity1}},
        {Impurity::Donor2, {&donorLevel2, &donorDensity2}},
        {Impurity::Acceptor1, {&acceptorLevel1, &acceptorDensity1}},
        {Impurity::Acceptor2, {&acceptorLevel2, &acceptorDensity2}},
    };
    for (const auto& [impurity, fields] : impurities) {
        const auto boxes = std::ranges::find(present, impurity, &ImpurityBoxes::impurity);
        if (boxes == present.end()) {
            *fields.first = 0;
            *fields.second = 0;
            continue;
        }
        *fields.first = LevelFromText(form, boxes->level, charge);
        *fields.second = DensityFromText(form, boxes->density);
    }
}

void FermiCalculation::JudgeType(MainWindowView& form, float T)
{
    const long double Eg = bandGap;
    const long double Ef = fermiLevel;
    const char* verdict = nullptr;
    if (Ef > Eg * 0.5)
        verdict = "ｎ 型";
    else if (Ef < Eg * 0.5)
        verdict = "ｐ 型";

    // An absolute residual of 0.001 m^-3: met by an undoped crystal, whose every charge is
    // vanishingly small at 10 K, or by a bisection that ended on an exact balance.
    const Balance balance = ChargeBalance(fermiLevel, T);
    const double residual = static_cast<double>(balance.P - balance.N);
    if (std::fabs(residual) <= 0.001)
        verdict = "真 性";

    if (verdict != nullptr)
        form.SetEditText(Box::ConductionType, verdict);
}

Densities FermiCalculation::EffectiveDensities(long double T) const
{
    // N = 2 (2 pi m kT / h^2)^(3/2), with six equivalent conduction-band minima, m^-3.
    const long double planckSquared = static_cast<long double>(planck) * planck;
    const double Ac = static_cast<double>(static_cast<long double>(2) * pi * electronMass * boltzmann * T / planckSquared);
    const double Av = static_cast<double>(static_cast<long double>(2) * pi * holeMass * boltzmann * T / planckSquared);
    return {2 * sqrtl(Ac) * Ac * valleyCount, 2 * sqrtl(Av) * Av};
}

Balance FermiCalculation::ChargeBalance(long double E, long double T) const
{
    return BalanceAt(E, boltzmann * T, EffectiveDensities(T));
}

long double FermiCalculation::Occupancy(long double x) const
{
    return model.statistics == Statistics::FermiDirac ? FermiDiracHalf(x) : expl(x);
}

Balance FermiCalculation::BalanceAt(long double E, long double kT, const Densities& densities) const
{
    // Donor levels lie at Eg - DonorLevel (degeneracy 2), acceptor levels at AcceptorLevel
    // (degeneracy 4). An exponential beyond the extended range is infinite: the donor is
    // then fully ionised and the acceptor not at all, without a NaN.
    const long double Eg = bandGap;
    long double exponents[6] = {
        DonorExponent(Eg, donorLevel1, E, kT),
        DonorExponent(Eg, donorLevel2, E, kT),
        HoleExponent(E, kT),
        AcceptorExponent(acceptorLevel1, E, kT),
        AcceptorExponent(acceptorLevel2, E, kT),
        ElectronExponent(Eg, E, kT),
    };
    // Kept in memory, the arguments reach expl through integer copies. Stored from x87
    // registers right before each call they could not be forwarded to expl's own load,
    // which would then wait for the previous exponential, and the six would not overlap.
    asm volatile("" : "+m"(exponents));
    const long double donor1 = expl(exponents[0]);
    const long double donor2 = expl(exponents[1]);
    const long double holes = Occupancy(exponents[2]);
    const long double acceptor1 = expl(exponents[3]);
    const long double acceptor2 = expl(exponents[4]);
    const long double electrons = Occupancy(exponents[5]);
    const long double D1 = IonisedDonors(donorDensity1, donor1);
    const long double D2 = IonisedDonors(donorDensity2, donor2);
    const long double p = densities.Nv * holes;
    const long double A1 = IonisedAcceptors(acceptorDensity1, acceptor1);
    const long double A2 = IonisedAcceptors(acceptorDensity2, acceptor2);
    const long double n = densities.Nc * electrons;
    return {D1 + D2 + p, A1 + A2 + n};
}

} // namespace fermisim
