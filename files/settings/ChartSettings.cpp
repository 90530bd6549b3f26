/*
 * Reads and writes the reference-lines choice in the user's settings under one key; a missing
 * value reads as false.
 */
#include "files/settings/ChartSettings.h"

#include "files/settings/UserSettings.h"

#include <QString>

namespace fermisim {

namespace {

const QString ReferenceLinesKey = QStringLiteral("charts/referenceLines");

} // namespace

bool ReadReferenceLinesSetting()
{
    return UserSettings().value(ReferenceLinesKey, false).toBool();
}

void WriteReferenceLinesSetting(bool shown)
{
    UserSettings().setValue(ReferenceLinesKey, shown);
}

} // namespace fermisim
