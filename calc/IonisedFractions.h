#pragma once
// The ionised share of each impurity of a result, row by row: N_D⁺/N_D of a donor and
// N_A⁻/N_A of an acceptor at the row's temperature and Fermi level, from the terms of the
// calculation's own charge balance.

#include "calc/CarrierModel.h"
#include "calc/ReferenceLines.h"
#include "calc/SweepResult.h"

#include <vector>

namespace fermisim {

// For each row, the ionised fraction (0..1) of each impurity in the order given: a donor
// 1 - 1 / (exp((Ec - Ed - Ef) / kT) / 2 + 1), an acceptor 1 / (4 exp((Ea - Ef) / kT) + 1),
// with Ec = Eg(T) of the model's crystal and Ef the row's level (eV above Ev).
std::vector<std::vector<double>> IonisedFractions(const CarrierModel& model, const std::vector<ImpurityLevel>& impurities,
                                                  const std::vector<ResultRow>& rows);

} // namespace fermisim
