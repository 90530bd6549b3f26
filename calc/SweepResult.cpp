#include "calc/SweepResult.h"

#include "base/Errors.h"

#include <algorithm>

namespace fermisim {

ResultRow RowFromStoredValues(double temperature, double fermiLevel, double electronDensity, double holeDensity)
{
    return {temperature, 1000 / temperature, fermiLevel, electronDensity, holeDensity};
}

void AddRowToSpans(std::vector<RowSpan>& spans, int row)
{
    if (!spans.empty() && spans.back().last + 1 == row)
        spans.back().last = row;
    else
        spans.push_back({row, row});
}

void RequireInverseTemperatures(const std::vector<ResultRow>& rows)
{
    if (std::ranges::any_of(rows, [](const ResultRow& row) { return row.temperature == 0; }))
        throw ZeroDivideError();
}

std::string_view ConductionTypeText(ConductionType type)
{
    switch (type) {
    case ConductionType::NType:
        return "ｎ 型";
    case ConductionType::PType:
        return "ｐ 型";
    case ConductionType::Intrinsic:
        return "真 性";
    case ConductionType::Undetermined:
        break;
    }
    return "不 明";
}

ConductionType ConductionTypeFromText(std::string_view text)
{
    for (const ConductionType type : {ConductionType::NType, ConductionType::PType, ConductionType::Intrinsic}) {
        if (text == ConductionTypeText(type))
            return type;
    }
    return ConductionType::Undetermined;
}

} // namespace fermisim
