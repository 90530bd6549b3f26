/*
 * Joins the caption of the refused field's box, the problem's words and a fixed saving-stopped
 * sentence.
 */
#include "ui/SaveRefusalText.h"

#include "ui/SampleInput.h"

namespace fermisim {

std::string SaveRefusalText(const HeaderTextRefused& refusal, int mode)
{
    return std::string(BoxCaption(BoxOfHeaderField(refusal.field, mode))) + TextProblemWords(refusal.problem)
           + "。保存を中止しました";
}

} // namespace fermisim
