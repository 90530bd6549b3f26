#include "files/settings/ModelSetting.h"

#include "files/settings/UserSettings.h"

#include <QString>

namespace fermisim {

namespace {

const QString StatisticsSettingKey = QStringLiteral("model/statistics");
const QString CrystalSettingKey = QStringLiteral("model/crystal");

QString StatisticsValue(Statistics statistics)
{
    // Every value other than FermiDirac is stored as "boltzmann".
    return statistics == Statistics::FermiDirac ? QStringLiteral("fermi-dirac") : QStringLiteral("boltzmann");
}

} // namespace

CarrierModel ReadModelSetting()
{
    const QSettings settings = UserSettings();
    CarrierModel model;
    // A missing or different text keeps the model's default statistics.
    if (settings.value(StatisticsSettingKey).toString() == StatisticsValue(Statistics::FermiDirac))
        model.statistics = Statistics::FermiDirac;
    // An unknown or missing crystal name leaves the default crystal.
    if (const auto crystal = CrystalFromName(settings.value(CrystalSettingKey).toString().toStdString()))
        model.crystal = *crystal;
    return model;
}

void WriteModelSetting(const CarrierModel& model)
{
    QSettings settings = UserSettings();
    settings.setValue(StatisticsSettingKey, StatisticsValue(model.statistics));
    const std::string_view crystal = CrystalKey(model.crystal);
    // Stored as UTF-8 text of the crystal's key, which CrystalFromName reads back.
    settings.setValue(CrystalSettingKey, QString::fromUtf8(crystal.data(), static_cast<qsizetype>(crystal.size())));
}

} // namespace fermisim
