#pragma once
// The temperature sweep with several points solved side by side. The bisections of two
// temperatures are independent, so Lanes of them advance one step together: their 6 x Lanes
// exponentials per step do not wait for each other, while one point alone must wait at every
// step for the comparison that chooses its next trial level. Each lane performs exactly the
// operations of SolvePointRow, in the same order and rounding (the shared BalanceTerms.h),
// with two changes that alter no bit:
//
// - The bracket update is a selection instead of a branch: the comparison of P with N is a
//   coin toss, and a mispredicted branch would throw away the exponentials in flight.
// - The terms of impurities with zero density are left out. Every level and density is a
//   finite double (the conversions refuse inf and NaN and throw on overflow), so every
//   exponent is finite and its exponential lies in [0, +inf]; the ionised fractions
//   1 - 1/(e/2 + 1) and 1/(4e + 1) then lie in [0, 1], and a term of density +-0 is +-0,
//   never NaN. Adding +-0 to x gives x's value for every x, so the impurity sums s (all
//   terms) and s' (zero terms left out, +0 when none is left) have equal values: the same
//   bits when non-zero, zeros of possibly different sign otherwise. Each side ends with the
//   carriers c, p = Nv exp(-E/kT) or n = Nc exp(-(Eg - E)/kT), which are +0 or positive
//   (Nv, Nc > 0), never -0: for c > 0 a zero s or s' gives c exactly, for c = +0 either zero
//   gives +0 (round to nearest), and a non-zero s = s' gives one result. So P = s + c and
//   N, and every comparison and trial level after them, are bit for bit those of the full
//   balance.
//
// Only the bisection changes. Each point's band gap, kT, densities of states, results and
// row are formed by the same functions as in SolvePointRow, and so is the look at a
// bisection that ended at an end of its bracket.

#include "calc/BalanceTerms.h"
#include "calc/PointBisection.h"
#include "calc/Sweep.h"
#include "base/Conversions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace fermisim {

// Number of points of the sweep, counted with the sweep's own accumulation.
constexpr int CountedSweepPoints()
{
    int count = 0;
    for (double T = SweepStart; T <= SweepEnd; T += SweepStep)
        ++count;
    return count;
}
static_assert(CountedSweepPoints() == SweepPointCount, "the sweep fills exactly the rows a result holds");

namespace batched {

// Impurities whose terms take part in the balance: one bit each for a non-zero density.
enum ImpurityTerm : unsigned {
    FirstDonor = 1,
    SecondDonor = 2,
    FirstAcceptor = 4,
    SecondAcceptor = 8,
    AllTerms = 15,
};

inline unsigned TermsInUse(const CrystalModel& model)
{
    const SampleParameters& sample = model.Sample();
    return (sample.donor1.density != 0 ? FirstDonor : 0u) | (sample.donor2.density != 0 ? SecondDonor : 0u)
           | (sample.acceptor1.density != 0 ? FirstAcceptor : 0u)
           | (sample.acceptor2.density != 0 ? SecondAcceptor : 0u);
}

// taken if take, else kept, without a branch.
inline double Select(bool take, double taken, double kept)
{
    const std::uint64_t mask = -static_cast<std::uint64_t>(take);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(taken) & mask)
                                 | (std::bit_cast<std::uint64_t>(kept) & ~mask));
}

// One side of the balance with the absent impurity terms left out: (first + second) + carriers.
template <bool HasFirst, bool HasSecond, typename First, typename Second>
long double SideOfBalance(First first, Second second, long double carriers)
{
    if constexpr (HasFirst && HasSecond)
        return first() + second() + carriers;
    else if constexpr (HasFirst)
        return first() + carriers;
    else if constexpr (HasSecond)
        return second() + carriers;
    else
        return carriers;
}

// Points solved together. Lanes after count repeat the last point; their results are unused.
template <int Lanes>
struct LaneBatch {
    int count = 0;
    TemperaturePoint points[Lanes];
    double lower[Lanes];              // J
    double upper[Lanes];              // J
    double level[Lanes];              // J, the trial level and at the end the result
};

// The bisection of SolveLevel for every lane, one step of all lanes at a time. A lane
// whose bracket has closed keeps its level while the others go on.
template <int Lanes, unsigned Terms, bool Observed>
void BisectLanes(const CrystalModel& model, LaneBatch<Lanes>& batch, int firstRow,
                 const StepObserver& observeStep)
{
    constexpr bool d1 = Terms & FirstDonor;
    constexpr bool d2 = Terms & SecondDonor;
    constexpr bool a1 = Terms & FirstAcceptor;
    constexpr bool a2 = Terms & SecondAcceptor;
    // Position of each exponential of a lane.
    constexpr int donor1 = 0;
    constexpr int donor2 = donor1 + d1;
    constexpr int holes = donor2 + d2;
    constexpr int acceptor1 = holes + 1;
    constexpr int acceptor2 = acceptor1 + a1;
    constexpr int electrons = acceptor2 + a2;
    constexpr int perLane = electrons + 1;

    const SampleParameters& sample = model.Sample();
    const long double stopWidth = StopWidth(model.Charge());
    const double beyondEdge = BracketBeyondEdge(model);
    for (int i = 0; i < Lanes; ++i) {
        batch.lower[i] = -beyondEdge;
        batch.upper[i] = batch.points[i].bandGap + beyondEdge;
        batch.level[i] = Midpoint(batch.lower[i], batch.upper[i]);
    }

    for (;;) {
        bool open[Lanes];
        bool anyOpen = false;
        for (int i = 0; i < Lanes; ++i) {
            open[i] = BracketOpen(batch.lower[i], batch.upper[i], stopWidth);
            anyOpen |= open[i];
        }
        if (!anyOpen)
            return;

        long double exponents[Lanes][perLane];
        for (int i = 0; i < Lanes; ++i) {
            const long double E = batch.level[i];
            const long double Eg = batch.points[i].bandGap;
            const long double kT = batch.points[i].kT;
            if constexpr (d1)
                exponents[i][donor1] = DonorExponent(Eg, sample.donor1.level, E, kT);
            if constexpr (d2)
                exponents[i][donor2] = DonorExponent(Eg, sample.donor2.level, E, kT);
            exponents[i][holes] = HoleExponent(E, kT);
            if constexpr (a1)
                exponents[i][acceptor1] = AcceptorExponent(sample.acceptor1.level, E, kT);
            if constexpr (a2)
                exponents[i][acceptor2] = AcceptorExponent(sample.acceptor2.level, E, kT);
            exponents[i][electrons] = ElectronExponent(Eg, E, kT);
        }
        // As in the point's balance: the arguments wait in memory and reach expl through
        // integer copies, so that no call waits for the one before it.
        asm volatile("" : "+m"(exponents));
        long double e[Lanes][perLane];
        for (int i = 0; i < Lanes; ++i)
            for (int j = 0; j < perLane; ++j)
                e[i][j] = expl(exponents[i][j]);

        for (int i = 0; i < Lanes; ++i) {
            const Densities& densities = batch.points[i].densities;
            const long double p = densities.Nv * e[i][holes];
            const long double n = densities.Nc * e[i][electrons];
            const long double P = SideOfBalance<d1, d2>(
                [&] { return IonisedDonors(sample.donor1.density, e[i][donor1]); },
                [&] { return IonisedDonors(sample.donor2.density, e[i][donor2]); }, p);
            const long double N = SideOfBalance<a1, a2>(
                [&] { return IonisedAcceptors(sample.acceptor1.density, e[i][acceptor1]); },
                [&] { return IonisedAcceptors(sample.acceptor2.density, e[i][acceptor2]); }, n);
            if constexpr (Observed) {
                if (open[i] && i < batch.count)
                    observeStep({firstRow + i, batch.level[i], {P, N}});
            }
            // P > N: the level lies higher, lower moves up; P < N: upper moves down; an
            // exact balance (or no order at all) closes the bracket on the trial level. A
            // closed lane's bounds may only close in further; its level is kept.
            batch.lower[i] = Select(!(P < N), batch.level[i], batch.lower[i]);
            batch.upper[i] = Select(!(P > N), batch.level[i], batch.upper[i]);
            batch.level[i] = Select(open[i], Midpoint(batch.lower[i], batch.upper[i]), batch.level[i]);
        }
    }
}

// The points after the first, from the accumulated temperature T on, Lanes at a time.
template <int Lanes, unsigned Terms, bool Observed>
void SweepLaterPoints(const CrystalModel& model, double T, SweepResult& result, const SweepProgress& progress,
                      const StepObserver& observeStep)
{
    LaneBatch<Lanes> batch;
    while (T <= SweepEnd) {
        batch.count = 0;
        for (int i = 0; i < Lanes; ++i) {
            if (i > 0 && T > SweepEnd) {
                batch.points[i] = batch.points[i - 1];
                continue;
            }
            batch.points[i] = PrepareTemperature(model, RoundFixed1(T));
            ++batch.count;
            T += SweepStep;
        }

        BisectLanes<Lanes, Terms, Observed>(model, batch, static_cast<int>(result.rows.size()), observeStep);

        for (int i = 0; i < batch.count; ++i) {
            if (EndedUnbalanced(model, batch.points[i], batch.level[i]))
                AddRowToSpans(result.unbalanced, static_cast<int>(result.rows.size()));
            result.rows.push_back(RowAtLevel(model, batch.points[i], batch.level[i]));
            if (progress)
                progress(static_cast<int>(result.rows.size()), SweepPointCount);
        }
    }
}

// SweepLaterPoints for the impurity terms in use, chosen once per sweep.
template <int Lanes, bool Observed, unsigned Terms = 0>
void SweepLaterPointsWithTerms(unsigned terms, const CrystalModel& model, double T, SweepResult& result,
                               const SweepProgress& progress, const StepObserver& observeStep)
{
    if constexpr (Terms < AllTerms) {
        if (terms != Terms)
            return SweepLaterPointsWithTerms<Lanes, Observed, Terms + 1>(terms, model, T, result, progress,
                                                                         observeStep);
    }
    SweepLaterPoints<Lanes, Terms, Observed>(model, T, result, progress, observeStep);
}

} // namespace batched

// The points of the sweep from the accumulated temperature T on, Lanes per batch, appended
// to the result's rows after the points already there.
template <int Lanes>
void SweepInLanes(const CrystalModel& model, double T, SweepResult& result, const SweepProgress& progress,
                  const StepObserver& observeStep)
{
    static_assert(Lanes >= 1);
    const unsigned terms = batched::TermsInUse(model);
    if (observeStep)
        batched::SweepLaterPointsWithTerms<Lanes, true>(terms, model, T, result, progress, observeStep);
    else
        batched::SweepLaterPointsWithTerms<Lanes, false>(terms, model, T, result, progress, observeStep);
}

} // namespace fermisim
