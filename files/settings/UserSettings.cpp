/*
 * Gives a QSettings store under the fermisim organization and application names.
 */
#include "files/settings/UserSettings.h"

namespace fermisim {

QSettings UserSettings()
{
    return QSettings(QStringLiteral("fermisim"), QStringLiteral("fermisim"));
}

} // namespace fermisim
