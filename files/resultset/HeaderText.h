#pragma once
// The header file of a result set and the value it holds (layout in ResultFiles.h).

#include "calc/CarrierModel.h"
#include "calc/SampleParameters.h"
#include "base/Errors.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

// The lines of a header that hold a text as it was typed, by what they hold.
enum class HeaderLine { Number, SampleName, Material, Comment, Level, Density, ConductionType };

// A text line of a header: its key and what it holds; a level (meV) or density (cm^-3) line
// also names its impurity.
struct HeaderField {
    std::string_view key;
    HeaderLine line;
    Impurity impurity = Impurity::Donor1;
};

// What a header file records of a result set: its texts as they were typed when it was
// saved, the doping mode and the carrier model of its rows.
struct ResultHeader {
    std::string numberText;  // the file number as typed
    std::string sampleName;
    std::string material;
    std::string comment;
    int dopingMode = 0;
    // The level (meV) and density (cm^-3) texts of the mode's impurities as typed, each
    // impurity in the mode's order; a missing text counts as empty.
    std::vector<std::string> parameters;
    std::string conductionType;
    CarrierModel model;

    // The text of an identification line (number, sample name, material, comment) or of the
    // conduction type; out_of_range for a parameter line.
    std::string& Text(HeaderLine line);
    const std::string& Text(HeaderLine line) const;
};

// Why a save refused a header text.
struct TextProblem {
    enum class Kind {
        ControlCharacter,  // a line break or the byte 0x1A, which readers take as the file's end
        NoShiftJisForm,    // a character that Shift-JIS cannot write
        TooManyCharacters, // a sample name beyond SampleNameCharacterLimit characters
        TooManyBytes,      // a line beyond HeaderLineByteLimit bytes
    };
    Kind kind;
    std::string character;  // ControlCharacter, NoShiftJisForm: the first such character
    std::size_t limit = 0;  // TooManyCharacters: characters; TooManyBytes: Shift-JIS bytes of the text

    bool operator==(const TextProblem&) const = default;
};

// The problem in words, to follow the name of the text: "に Shift-JIS で保存できない文字「€」
// があります", "に保存できない制御文字（U+000A）があります", "が長すぎます（256 文字まで）",
// "が長すぎます（Shift-JIS で 131058 バイトまで）".
std::string TextProblemWords(const TextProblem& problem);

// A header text that the file cannot hold: the line and what is wrong with its text. Thrown
// before anything is written; the caller words it with its own name for the text.
class HeaderTextRefused : public FileError {
public:
    HeaderTextRefused(const HeaderField& refusedField, TextProblem textProblem);

    HeaderField field;
    TextProblem problem;
};

// The outcome of reading header lines: a header, or a file of another kind.
enum class HeaderReading { Read, NotAHeader };

// The warning a load gives for a file of another kind.
inline constexpr const char* NotAHeaderWarning = "違う形のファイルを開こうとしています";

// The header lines at most: mode 2 has 15, and a model other than the default two more.
inline constexpr int HeaderLineCount = 17;

// The most characters of a sample name a save accepts. The name labels the set: it stands
// in the load dialog's one-line preview, in the chart legends and on every CSV row. 256 is
// many times a real label (a wafer, a growth run, a dose: a few dozen characters) and still
// a name; a longer text belongs in the comment, which may fill the whole header line.
inline constexpr std::size_t SampleNameCharacterLimit = 256;

// The bytes of the header file: 9 lines in mode 0, 11 in mode 1, 15 in mode 2 and 7 for
// any other mode. A text that the file cannot hold throws HeaderTextRefused: a character
// without a Shift-JIS form, a line break or the byte 0x1A that readers take as the end of the
// file, a line longer than HeaderLineByteLimit, or a sample name of more than
// SampleNameCharacterLimit characters. A result of a model other than the default one adds
// two lines after the conduction type, the carrier statistics and the crystal, which
// readers of the default lines never reach.
std::string HeaderFileBytes(const ResultHeader& header);

// Reads raw header lines into `header`, in line order; a missing line reads as the empty
// text. NotAHeader when line 1 is not a header's first line: `header` is unchanged. A
// number line that is no number throws the conversion error, quoting at most
// QuotedCharacterLimit characters; the texts of the lines before it are then in `header`.
// The model's lines, where present, give the model (the default model without them; an
// unknown name keeps that part's default).
HeaderReading ReadHeader(const std::vector<std::string>& lines, ResultHeader& header);

// Whether line 1 reads as a header's first line; never throws.
bool StartsAsHeader(const std::vector<std::string>& lines);

// The model a header's lines record, for a preview: the default model when they record
// none or the mode line is no number.
CarrierModel HeaderModel(const std::vector<std::string>& lines);

} // namespace fermisim
