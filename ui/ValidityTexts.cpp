#include "ui/ValidityTexts.h"

#include "calc/Validity.h"

namespace fermisim {

std::string NeutralityWarning(const SweepResult& result)
{
    if (result.unbalanced.empty())
        return {};
    return "次の温度では電荷中性条件が満たされていません: " + TemperatureSpansText(result.rows, result.unbalanced)
           + "\nフェルミ準位が帯端を越える範囲で、ボルツマン分布の計算は帯端で止まり、電子濃度（または正孔濃度）が"
             "有効状態密度のままになっています。\nオプションの「計算モデル」タブでフェルミ・ディラック分布を選び、"
             "計算し直してください。";
}

} // namespace fermisim
