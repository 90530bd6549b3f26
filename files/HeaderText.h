#pragma once
// The header file of a result set and the main-window boxes it describes (layout in
// ResultFiles.h).

#include "calc/CarrierModel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fermisim {

class MainWindowView;

// The header lines at most: mode 2 has 15, and a model other than the default two more.
inline constexpr int HeaderLineCount = 17;

// The most characters of a sample name a save accepts. The name labels the set: it stands
// in the load dialog's one-line preview, in the chart legends and on every CSV row. 256 is
// many times a real label (a wafer, a growth run, a dose: a few dozen characters) and still
// a name; a longer text belongs in the comment, which may fill the whole header line.
inline constexpr std::size_t SampleNameCharacterLimit = 256;

// The bytes of the header file for the boxes as they are: 9 lines in mode 0, 11 in
// mode 1, 15 in mode 2 and 7 for any other mode. A box text that the file cannot hold
// throws FileError naming the box: a character without a Shift-JIS form, a line break or
// the byte 0x1A that readers take as the end of the file, a line longer than
// HeaderLineByteLimit, or a sample name of more than SampleNameCharacterLimit characters.
// A result of a model other than the default one adds two lines after the conduction type,
// the carrier statistics and the crystal, which readers of the default lines never reach.
std::string HeaderFileBytes(const MainWindowView& form, const CarrierModel& model = {});

// Puts raw header lines back into the boxes and the doping mode; a missing line reads as
// the empty text. Returns false, after the warning "違う形のファイルを開こうとしています",
// when line 1 is not a header's first line: nothing changed. A number line that is no
// number throws the conversion error, quoting at most QuotedCharacterLimit characters.
// The model's lines, where present, go into model (the default model without them; an
// unknown name keeps that part's default).
bool RestoreHeader(const std::vector<std::string>& lines, MainWindowView& form);
bool RestoreHeader(const std::vector<std::string>& lines, MainWindowView& form, CarrierModel& model);

// The model a header's lines record, for a preview: the default model when they record
// none or the mode line is no number.
CarrierModel HeaderModel(const std::vector<std::string>& lines);

} // namespace fermisim
