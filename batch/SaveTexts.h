#pragma once
// The texts of a result set that run --save writes beside the rows, and the words for one
// that the set's header cannot hold. They read as the desktop program's, so that a set and a
// refusal look the same from either program.

#include "files/resultset/HeaderText.h"

#include <string>
#include <string_view>

namespace fermisim {

// What a save writes for a text not given: the desktop program's texts when it opens.
inline constexpr std::string_view DefaultSampleName = "Si＿No０と呼ぶ";
inline constexpr std::string_view DefaultMaterial = "Si";
inline constexpr std::string_view DefaultComment = "コメント：とりあえずの試料です";

// The name of the refused text, what is wrong with it and that nothing was saved:
// "試料名に Shift-JIS で保存できない文字「😀」があります。保存を中止しました".
std::string RefusalMessage(const HeaderTextRefused& refusal);

} // namespace fermisim
