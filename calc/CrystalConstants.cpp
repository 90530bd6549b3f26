#include "calc/CrystalConstants.h"

#include "calc/ReferenceSilicon.h"

#include <cmath>

namespace fermisim {

namespace {

// Electron rest mass, kg.
constexpr double RestMass = 9.1093837e-31;

// Density-of-states mass of a band of heavy and light holes: (mh^3/2 + ml^3/2)^2/3.
double HoleMass(double heavy, double light)
{
    return std::pow(std::pow(heavy, 1.5) + std::pow(light, 1.5), 2.0 / 3.0) * RestMass;
}

// Density-of-states mass of one ellipsoidal valley: (ml mt^2)^1/3.
double ValleyMass(double longitudinal, double transverse)
{
    return std::cbrt(longitudinal * transverse * transverse) * RestMass;
}

} // namespace

// Germanium and gallium arsenide: effective masses (in units of the rest mass) and the
// Varshni parameters as tabulated by S. M. Sze and K. K. Ng, Physics of Semiconductor
// Devices, 3rd ed. (Wiley, 2007), chapter 1 and appendix F. Silicon keeps the program's own
// constants, which those tables round (Eg(0) = 1.17 eV, 0.33 and 0.55 rest masses). The three
// keep the program's fundamental constants; the reference silicon takes CODATA 2018 ones and
// the temperature laws of ReferenceSilicon.h (its constant masses and Eg(0) are those laws at
// 0 K, for a reader of the fields; the laws decide every point).
CrystalConstants ConstantsOf(Crystal crystal)
{
    switch (crystal) {
    case Crystal::Si:
        break;
    case Crystal::Ge:
        // Four L valleys (ml = 1.64, mt = 0.082); heavy and light holes 0.28 and 0.044.
        return {ProgramConstants, ValleyMass(1.64, 0.082), HoleMass(0.28, 0.044), 4.0, 0.7437, 4.774e-4, 235.0};
    case Crystal::GaAs:
        // One isotropic Gamma valley (0.063); heavy and light holes 0.51 and 0.082.
        return {ProgramConstants, 0.063 * RestMass, HoleMass(0.51, 0.082), 1.0, 1.519, 5.405e-4, 204.0};
    case Crystal::SiReference: {
        const DensityOfStatesMasses at0K = ReferenceSiliconMasses(0);
        return {Codata2018Constants,
                at0K.electron,
                at0K.hole,
                ReferenceSiliconValleyCount,
                static_cast<double>(ReferenceSiliconGap(0)),
                0.0,
                0.0,
                ReferenceSiliconGap,
                ReferenceSiliconMasses};
    }
    }
    return {ProgramConstants, 3.00597e-31, 5.00995e-31, 6.0, 1.17, 0.000473, 636.0};
}

} // namespace fermisim
