#pragma once
// Fonts of the windows. The designed faces are Windows fonts that fontconfig does not
// know here; they are mapped onto the IPA fonts, which cover the same Japanese glyphs.

#include <QFont>

namespace fermisim {

// "ＭＳ Ｐゴシック" at 12 px: the common font of every window.
QFont CommonFont();

// Maps the designed Gothic and Mincho faces (Japanese and Latin names) onto IPAPGothic and
// IPAPMincho and makes CommonFont() the application font. Call once, after QApplication exists.
void SetUpApplicationFonts();

} // namespace fermisim
