#pragma once
// The model a run solves: the statistics of the free carriers and the crystal whose
// constants the calculation takes. The default, Boltzmann statistics in silicon, is the
// program's own model; the others are a choice for comparison.

#include <optional>
#include <string>
#include <string_view>

namespace fermisim {

enum class Statistics { Boltzmann, FermiDirac };
enum class Crystal { Si, Ge, GaAs };

struct CarrierModel {
    Statistics statistics = Statistics::Boltzmann;
    Crystal crystal = Crystal::Si;

    bool IsDefault() const { return statistics == Statistics::Boltzmann && crystal == Crystal::Si; }
    friend bool operator==(const CarrierModel&, const CarrierModel&) = default;
};

// The names a person reads: "ボルツマン分布", "フェルミ・ディラック分布"; "Si", "Ge", "GaAs".
std::string_view StatisticsName(Statistics statistics);
std::string_view CrystalName(Crystal crystal);
std::optional<Statistics> StatisticsFromName(std::string_view name);
std::optional<Crystal> CrystalFromName(std::string_view name);

// "フェルミ・ディラック分布・Ge": both parts, for a label.
std::string ModelDescription(const CarrierModel& model);

} // namespace fermisim
