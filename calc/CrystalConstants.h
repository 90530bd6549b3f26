#pragma once
// The material constants of each crystal the calculation knows.

#include "calc/CarrierModel.h"

namespace fermisim {

struct CrystalConstants {
    double electronMass;  // kg, density-of-states mass of one conduction-band valley
    double holeMass;      // kg, density-of-states mass of the valence band
    double valleyCount;   // equivalent conduction-band minima
    double gapAt0K;       // eV, Varshni law Eg(T) = Eg(0) - alpha T^2 / (T + beta)
    double varshniAlpha;  // eV/K
    double varshniBeta;   // K
};

CrystalConstants ConstantsOf(Crystal crystal);

} // namespace fermisim
