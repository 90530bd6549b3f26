#pragma once
// A fit request checked and put into the fit's own terms: the points in range with their
// logarithms and weights, and the free parameters' starting values and ranges as the fit
// moves them (a level in meV, a density as ln(density / cm^-3)).

#include "calc/SampleFit.h"

#include <optional>
#include <vector>

namespace fermisim {

struct FitInput {
    std::vector<FitParameter> free;
    std::vector<double> startTheta;               // meV or ln(cm^-3), per free parameter
    // Per free parameter in theta's units: its bounds, or a level's band gap; none for a
    // density without bounds.
    std::vector<std::optional<FitBounds>> ranges;
    std::vector<double> temperatures;  // K, the points in range in the series' order
    std::vector<double> lnMeasured;    // ln(density / cm^-3)
    std::vector<double> weights;       // 1 / sigma of ln(density), or all 1
    bool weighted = false;
};

// The request in those terms, or none with the reason in the result's failureKind, failure
// and (for a refused bound or start) refused: a mode without parameters, a parameter the
// mode lacks or named twice, bounds that are not an interval inside the parameter's range, a
// start outside them, a measured carrier no impurity of the mode can give, a point whose
// density is not positive, or no more points in range than free parameters. The points in
// range but outside ModelTemperatures go to the result's leftOut either way.
std::optional<FitInput> PrepareFitInput(const FitRequest& request, FitResult& result);

} // namespace fermisim
