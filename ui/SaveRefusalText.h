#pragma once
// A header text that a save refused, in the words the main window shows.

#include "files/resultset/HeaderText.h"

#include <string>

namespace fermisim {

// The caption of the box that holds the text, what is wrong with it and that nothing was
// saved: "試料名に Shift-JIS で保存できない文字「😀」があります。保存を中止しました".
std::string SaveRefusalText(const HeaderTextRefused& refusal, int mode);

} // namespace fermisim
