// libFuzzer target for the save -> load round trip of the box texts. The input is up to
// five box texts separated by the byte 0xFF (never part of UTF-8): sample name,
// material, comment, the first parameter box of the doping mode, conduction type; the
// mode is the input's length modulo 4, less one (-1 .. 2). The header the save writes is
// put in a file and loaded back. A text the save accepts must come back identical, the
// characters input methods type as their full-width forms; a refusal must name one of
// the boxes; anything else (another exception, a sanitizer report) is a finding.

#include "FuzzSupport.h"
#include "files/HeaderText.h"
#include "files/ResultFiles.h"
#include "files/ShiftJis.h"
#include "base/Errors.h"
#include "ui/widgets/MessageBoxes.h"
#include "support/PlainMainWindow.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace fermisim;
using fermisim::fuzz::Require;

namespace {

constexpr char TextMarker = '\xFF';

class SilentMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest&) override { return MessageAnswer::Ok; }
};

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

// Whether the file can hold the text as a header value behind key.
bool Savable(const std::string& text, std::string_view key)
{
    const std::optional<std::string> bytes = EncodeShiftJis(text);
    return text.find_first_of("\r\n\x1A") == std::string::npos && bytes
        && bytes->size() + KeyByteLength(key) <= HeaderLineByteLimit;
}

struct BoxText {
    Box box;
    std::string_view key;
    std::string text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const int mode = static_cast<int>(size % 4) - 1;
    std::vector<BoxText> boxes{
        {Box::SampleName, HeaderKey::SampleName, {}}, {Box::Material, HeaderKey::Material, {}}, {Box::Comment, HeaderKey::Comment, {}}};
    if (!ParameterFields(mode).empty())
        boxes.push_back({ParameterFields(mode)[0].box, ParameterFields(mode)[0].key, {}});
    boxes.push_back({ConductionTypeField.box, ConductionTypeField.key, {}});
    for (BoxText& entry : boxes) {
        const std::size_t marker = input.find(TextMarker);
        entry.text = std::string(input.substr(0, marker));
        input = marker == std::string_view::npos ? std::string_view() : input.substr(marker + 1);
    }

    SilentMessageBoxes messages;
    PlainMainWindow form(messages);
    form.SetDopingModeIndex(mode);
    bool savable = true;
    for (const BoxText& entry : boxes) {
        form.SetEditText(entry.box, entry.text);
        savable = savable && Savable(entry.text, entry.key);
    }

    std::string bytes;
    try {
        bytes = HeaderFileBytes(form);
    } catch (const FileError& error) {
        const std::string_view message = error.what();
        Require(!savable && message.ends_with("。保存を中止しました"));
        return 0;
    }
    Require(savable);

    {
        std::ofstream file(HeaderPath(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::optional<HeaderFileLines> lines = ReadHeaderFileLines(HeaderPath(), HeaderLineCount);
    Require(lines.has_value() && !lines->carriageReturnLineEnds);
    PlainMainWindow loaded(messages);
    Require(RestoreHeader(lines->lines, loaded));
    Require(loaded.DopingModeIndex() == mode);
    for (const BoxText& entry : boxes)
        Require(loaded.EditText(entry.box) == Loaded(entry.text));
    return 0;
}
