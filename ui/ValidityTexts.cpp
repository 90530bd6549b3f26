#include "ui/ValidityTexts.h"

#include "calc/Validity.h"

namespace fermisim {

std::string NeutralityWarning(const SweepResult& result)
{
    const std::string rows = UnbalancedRowsText(result);
    if (rows.empty())
        return {};
    // The options page of this window chooses the statistics.
    return rows + "\nオプションの「計算モデル」タブでフェルミ・ディラック分布を選び、計算し直してください。";
}

} // namespace fermisim
