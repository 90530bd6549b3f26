#pragma once
// The user's own settings of the program (the chart menu's choices, the carrier model),
// kept apart from the options file, whose five lines stay as they are.

#include <QSettings>

namespace fermisim {

QSettings UserSettings();

} // namespace fermisim
