#pragma once
// The main window's words for a result whose rows say less than they seem to.

#include "calc/SweepResult.h"

#include <string>

namespace fermisim {

// The warning after a sweep whose rows include points that break charge neutrality, naming
// their temperatures and the statistics that solve them, and the options tab that chooses
// others; empty for a neutral result.
std::string NeutralityWarning(const SweepResult& result);

} // namespace fermisim
