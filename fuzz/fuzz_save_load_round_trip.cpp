// libFuzzer target for the save -> load round trip of a header's texts. The input is up to
// five texts separated by the byte 0xFF (never part of UTF-8): sample name, material,
// comment, the first parameter of the doping mode, conduction type; the mode is the
// input's length modulo 4, less one (-1 .. 2), and the mode's other parameters are left
// out. The header the save writes is put in a file and read back. A text the save accepts
// must come back identical, the characters input methods type as their full-width forms,
// and a parameter left out as the empty text; a refusal must name the line of a text that
// cannot be saved;
// anything else (another exception, a sanitizer report) is a finding.

#include "FuzzSupport.h"
#include "files/resultset/HeaderText.h"
#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"
#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace fermisim;
using fermisim::fuzz::Require;

namespace {

constexpr char TextMarker = '\xFF';

// A header file of its own in the temporary folder; scripts/fuzz points TMPDIR at a
// folder it removes afterwards.
const std::filesystem::path& HeaderPath()
{
    static const std::filesystem::path path = HeaderFilePath(fuzz::MakeWorkingFolder("fermisim-round-trip", "data"), "1");
    return path;
}

// What a saved text loads back as: the seven input-method characters become the
// full-width forms the file holds.
std::string Loaded(std::string text)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> forms{{
        {"〜", "～"}, {"−", "－"}, {"‖", "∥"}, {"¬", "￢"}, {"—", "―"}, {"¢", "￠"}, {"£", "￡"},
    }};
    for (const auto& [typed, stored] : forms) {
        for (std::size_t at = text.find(typed); at != std::string::npos; at = text.find(typed, at + stored.size()))
            text.replace(at, typed.size(), stored);
    }
    return text;
}

// Characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

struct LineText {
    HeaderField field;
    std::string text;
};

// Whether a save takes the line's text: the file can hold it as a header value behind the
// line's key, and a sample name is no longer than a name may be.
bool Savable(const LineText& entry)
{
    const std::optional<std::string> bytes = EncodeShiftJis(entry.text);
    return entry.text.find_first_of("\r\n\x1A") == std::string::npos && bytes
        && bytes->size() + KeyByteLength(entry.field.key) <= HeaderLineByteLimit
        && (entry.field.line != HeaderLine::SampleName || CharacterCount(entry.text) <= SampleNameCharacterLimit);
}

// The place of a line's text in a header; the only parameter line is the mode's first.
std::string& Place(ResultHeader& header, HeaderLine line)
{
    return line == HeaderLine::Level ? header.parameters.at(0) : header.Text(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const int mode = static_cast<int>(size % 4) - 1;
    std::vector<LineText> texts{{IdentificationFields[1], {}}, {IdentificationFields[2], {}}, {IdentificationFields[3], {}}};
    const std::span<const HeaderField> parameters = ParameterFields(mode);
    if (!parameters.empty())
        texts.push_back({parameters[0], {}});
    texts.push_back({ConductionTypeField, {}});
    for (LineText& entry : texts) {
        const std::size_t marker = input.find(TextMarker);
        entry.text = std::string(input.substr(0, marker));
        input = marker == std::string_view::npos ? std::string_view() : input.substr(marker + 1);
    }

    ResultHeader header;
    header.dopingMode = mode;
    if (!parameters.empty())
        header.parameters.resize(1);
    bool savable = true;
    for (const LineText& entry : texts) {
        Place(header, entry.field.line) = entry.text;
        savable = savable && Savable(entry);
    }

    std::string bytes;
    try {
        bytes = HeaderFileBytes(header);
    } catch (const HeaderTextRefused& refusal) {
        const auto refused = std::ranges::find_if(texts, [&refusal](const LineText& entry) {
            return entry.field.key == refusal.field.key;
        });
        Require(!savable && refused != texts.end() && !Savable(*refused));
        return 0;
    }
    Require(savable);

    {
        std::ofstream file(HeaderPath(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::optional<HeaderFileLines> lines = ReadHeaderFileLines(HeaderPath(), HeaderLineCount);
    Require(lines.has_value() && !lines->carriageReturnLineEnds);
    ResultHeader loaded;
    Require(ReadHeader(lines->lines, loaded) == HeaderReading::Read);
    Require(loaded.dopingMode == mode);
    Require(loaded.parameters.size() == parameters.size());
    for (const LineText& entry : texts)
        Require(Place(loaded, entry.field.line) == Loaded(entry.text));
    for (std::size_t i = 1; i < loaded.parameters.size(); ++i)
        Require(loaded.parameters[i].empty());
    return 0;
}
