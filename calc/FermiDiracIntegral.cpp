#include "calc/FermiDiracIntegral.h"

#include <array>
#include <cmath>

namespace fermisim {

namespace {

// Below this reduced energy the alternating series of exp(k x) / k^(3/2) converges fast
// enough: its terms shrink by at least exp(-2) each.
constexpr long double SeriesLimit = -2.0L;

long double Series(long double x)
{
    const long double e = expl(x);
    long double power = e;
    long double sum = 0;
    for (int k = 1; k <= 64; ++k) {
        const long double term = power / (k * sqrtl(static_cast<long double>(k)));
        sum += (k % 2 == 1) ? term : -term;
        if (term < 1e-21L * sum)
            break;
        power *= e;
    }
    return sum;
}

// 16-point Gauss-Legendre nodes and weights on [-1, 1] (half of the symmetric set).
constexpr std::array<long double, 8> Nodes{
    0.0950125098376374401853193354249581L, 0.2816035507792589132304605014604961L,
    0.4580167776572273863424194429835775L, 0.6178762444026437484466717640487910L,
    0.7554044083550030338951011948474422L, 0.8656312023878317438804678977123931L,
    0.9445750230732325760779884155346083L, 0.9894009349916499325961541734503326L,
};
constexpr std::array<long double, 8> Weights{
    0.1894506104550684962853967232082831L, 0.1826034150449235888667636679692199L,
    0.1691565193950025381893120790303600L, 0.1495959888165767320815017305474786L,
    0.1246289712555338720524762821920164L, 0.0951585116824927848099251076022463L,
    0.0622535239386478928628438369943776L, 0.0271524594117540948517805724560181L,
};

// With t = u^2 the integrand 2 u^2 / (1 + exp(u^2 - x)) is smooth on [0, infinity) and
// negligible beyond u^2 = x + 60; composite Gauss-Legendre over panels of width 1/4 in u
// integrates it to the last digits of a double.
long double Quadrature(long double x)
{
    const long double top = sqrtl(std::fmax(x, 0.0L) + 60.0L);
    const int panels = static_cast<int>(ceill(top * 4));
    const long double width = top / panels;
    long double sum = 0;
    for (int panel = 0; panel < panels; ++panel) {
        const long double middle = (panel + 0.5L) * width;
        for (std::size_t i = 0; i < Nodes.size(); ++i) {
            for (const long double u : {middle - Nodes[i] * width / 2, middle + Nodes[i] * width / 2}) {
                const long double t = u * u;
                // 1 / (1 + exp(t - x)) written so that neither branch overflows.
                const long double occupation = t > x ? expl(x - t) / (1 + expl(x - t)) : 1 / (1 + expl(t - x));
                sum += Weights[i] * width / 2 * 2 * t * occupation;
            }
        }
    }
    // 2 / sqrt(pi) normalises; the substitution dt = 2 u du is the factor 2 above.
    return sum * 2 / sqrtl(3.14159265358979323846264338327950288L);
}

} // namespace

long double FermiDiracHalf(long double x)
{
    return x < SeriesLimit ? Series(x) : Quadrature(x);
}

} // namespace fermisim
