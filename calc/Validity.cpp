#include "calc/Validity.h"

#include "calc/TemperaturePoint.h"
#include "base/Conversions.h"

#include <algorithm>

namespace fermisim {

std::vector<RowSpan> DegenerateRows(const std::vector<ResultRow>& rows, const CarrierModel& model)
{
    std::vector<RowSpan> spans;
    if (model.statistics != Statistics::Boltzmann)
        return spans;
    const CrystalModel band(model);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long double T = rows[i].temperature;
        const long double threeKT = 3 * (band.Boltzmann() * T);  // J
        const long double level = rows[i].fermiLevel * static_cast<long double>(band.Charge());  // J above Ev
        const long double belowConduction = BandGapAt(band, T) - level;  // J
        if (level < threeKT || belowConduction < threeKT)
            AddRowToSpans(spans, static_cast<int>(i));
    }
    return spans;
}

bool InSpans(const std::vector<RowSpan>& spans, int row)
{
    return std::ranges::any_of(spans, [row](const RowSpan& span) { return span.first <= row && row <= span.last; });
}

std::string TemperatureSpansText(const std::vector<ResultRow>& rows, const std::vector<RowSpan>& spans)
{
    const auto temperature = [&rows](int row) {
        return FormatGeneral(rows[static_cast<std::size_t>(row)].temperature) + " K";
    };
    std::string text;
    for (const RowSpan& span : spans) {
        if (!text.empty())
            text += "、";
        text += temperature(span.first);
        if (span.last != span.first)
            text += "～" + temperature(span.last);
    }
    return text;
}

std::string UnbalancedRowsText(const SweepResult& result)
{
    if (result.unbalanced.empty())
        return {};
    return "次の温度では電荷中性条件が満たされていません: " + TemperatureSpansText(result.rows, result.unbalanced)
           + "\nフェルミ準位が帯端を越える範囲で、ボルツマン分布の計算は帯端で止まり、電子濃度（または正孔濃度）が"
             "有効状態密度のままになっています。";
}

std::string NameWithValidity(const std::string& name, const std::vector<RowSpan>& degenerate)
{
    return degenerate.empty() ? name : name + ' ' + std::string(DegenerateMark);
}

} // namespace fermisim
