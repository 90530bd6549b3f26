#include "calc/FermiDiracIntegral.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_fermi_dirac.h>

#include <cmath>
#include <stdexcept>

namespace fermisim {

namespace {

// Below this the series exp(x) (1 - exp(x) / 2^(3/2) + ...) equals exp(x) to far below
// the long double resolution (exp(-45) / 2.8 < 1e-20), and exp(x) also covers the range
// where the double result of the library would underflow.
constexpr long double BoltzmannLimit = -45.0L;

} // namespace

long double FermiDiracHalf(long double x)
{
    if (x < BoltzmannLimit)
        return expl(x);
    gsl_sf_result result;
    const int status = gsl_sf_fermi_dirac_half_e(static_cast<double>(x), &result);
    if (status == GSL_EOVRFLW || std::isinf(result.val))
        return HUGE_VALL;
    if (status != GSL_SUCCESS)
        throw std::runtime_error(std::string("Fermi-Dirac integral: ") + gsl_strerror(status));
    return result.val;
}

} // namespace fermisim
