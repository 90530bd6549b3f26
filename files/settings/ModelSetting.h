#pragma once
// The carrier model chosen on the options page, kept in the user's settings (not in the
// options file, whose five lines stay as they are). A missing or unknown value reads as
// the default model.

#include "calc/CarrierModel.h"

namespace fermisim {

CarrierModel ReadModelSetting();
void WriteModelSetting(const CarrierModel& model);

} // namespace fermisim
