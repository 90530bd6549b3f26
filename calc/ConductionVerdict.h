#pragma once
// The conduction type of a crystal at a solved Fermi level.

#include "calc/CrystalModel.h"
#include "calc/SweepResult.h"
#include "calc/TemperaturePoint.h"

namespace fermisim {

// The conduction type at levelJoules (J above the valence-band edge) at a prepared point:
// intrinsic where the balance is met within 0.001 m^-3 and the electron and hole densities
// there lie within a factor of 10 of each other; otherwise n above mid-gap, p below,
// Undetermined exactly at mid-gap.
ConductionType JudgeConductionType(const CrystalModel& model, const TemperaturePoint& point, double levelJoules);

} // namespace fermisim
