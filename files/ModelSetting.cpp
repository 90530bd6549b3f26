#include "files/ModelSetting.h"

#include "files/UserSettings.h"

#include <QString>

namespace fermisim {

namespace {

const QString StatisticsKey = QStringLiteral("model/statistics");
const QString CrystalKey = QStringLiteral("model/crystal");

QString StatisticsValue(Statistics statistics)
{
    return statistics == Statistics::FermiDirac ? QStringLiteral("fermi-dirac") : QStringLiteral("boltzmann");
}

} // namespace

CarrierModel ReadModelSetting()
{
    const QSettings settings = UserSettings();
    CarrierModel model;
    if (settings.value(StatisticsKey).toString() == StatisticsValue(Statistics::FermiDirac))
        model.statistics = Statistics::FermiDirac;
    if (const auto crystal = CrystalFromName(settings.value(CrystalKey).toString().toStdString()))
        model.crystal = *crystal;
    return model;
}

void WriteModelSetting(const CarrierModel& model)
{
    QSettings settings = UserSettings();
    settings.setValue(StatisticsKey, StatisticsValue(model.statistics));
    settings.setValue(CrystalKey, QString::fromUtf8(CrystalName(model.crystal).data(),
                                                    static_cast<qsizetype>(CrystalName(model.crystal).size())));
}

} // namespace fermisim
