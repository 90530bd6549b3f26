// The Fermi-Dirac integral of order 1/2 against its closed forms and limits.

#include "calc/FermiDiracIntegral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fermisim {
namespace {

long double RelativeError(long double actual, long double expected)
{
    return fabsl(actual - expected) / fabsl(expected);
}

// At x = 0 the integral is eta(3/2) = (1 - 2^(-1/2)) zeta(3/2).
TEST(FermiDiracHalf, AtZeroIsTheDirichletEtaOfThreeHalves)
{
    const long double zetaThreeHalves = 2.612375348685488343348567567924071630571L;
    EXPECT_LT(RelativeError(FermiDiracHalf(0), (1 - 1 / sqrtl(2)) * zetaThreeHalves), 1e-14L);
}

// Far below 0: exp(x) (1 - exp(x) / 2^(3/2) + exp(2x) / 3^(3/2) - exp(3x) / 8), the
// Boltzmann limit and its first corrections, short of the series' next term by less than
// exp(4x) / 11; both sides of the switch between series and quadrature agree.
TEST(FermiDiracHalf, BelowZeroFollowsTheSeries)
{
    for (const long double x : {-40.0L, -15.0L, -5.0L, -2.0001L, -1.9999L}) {
        const long double e = expl(x);
        const long double series = e * (1 - e / (2 * sqrtl(2)) + e * e / (3 * sqrtl(3)) - e * e * e / 8);
        EXPECT_LT(RelativeError(FermiDiracHalf(x), series), e * e * e * e / 11 + 1e-14L) << "x = " << static_cast<double>(x);
    }
    EXPECT_LT(RelativeError(FermiDiracHalf(-2.0000001L), FermiDiracHalf(-1.9999999L)), 1e-6L);
}

// Far above 0 (degenerate): the Sommerfeld expansion 4 / (3 sqrt(pi)) x^(3/2) (1 + pi^2 / (8 x^2)
// + 7 pi^4 / (640 x^4) + 9.5361328125 pi^6 / (945 x^6)), whose next term is below 4e-10 at x = 30.
TEST(FermiDiracHalf, AboveZeroFollowsTheSommerfeldExpansion)
{
    const long double pi = 3.14159265358979323846264338327950288L;
    for (const long double x : {30.0L, 50.0L, 400.0L}) {
        const long double sommerfeld =
            4 / (3 * sqrtl(pi)) * powl(x, 1.5L) * (1 + pi * pi / (8 * x * x) + 7 * powl(pi, 4) / (640 * powl(x, 4))
               + 9.5361328125L * powl(pi, 6) / (945 * powl(x, 6)));
        EXPECT_LT(RelativeError(FermiDiracHalf(x), sommerfeld), 1e-9L) << "x = " << static_cast<double>(x);
    }
}

// The integral rises strictly with x, as the bisection needs.
TEST(FermiDiracHalf, RisesStrictly)
{
    long double previous = FermiDiracHalf(-60);
    for (long double x = -59.75L; x <= 60; x += 0.25L) {
        const long double value = FermiDiracHalf(x);
        EXPECT_GT(value, previous) << "x = " << static_cast<double>(x);
        previous = value;
    }
}

} // namespace
} // namespace fermisim
