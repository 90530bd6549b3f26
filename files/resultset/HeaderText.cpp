// The header file of a result set: written from its value, read back into one.

#include "files/resultset/HeaderText.h"

#include "files/text/FileFailure.h"
#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"
#include "base/Conversions.h"
#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace fermisim {

namespace {

constexpr std::string_view LineEnd = "\r\n";

void AppendLine(std::string& text, std::string_view key, std::string_view value)
{
    text += KeyBytes(key);
    text += value;
    text += LineEnd;
}

// Characters of a UTF-8 text: the bytes that are not continuation bytes 10xxxxxx.
std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A header line of a typed text in Shift-JIS. A text that the file cannot hold stops the
// save before anything is written: a character without a Shift-JIS form, a line break or
// the byte 0x1A that readers take as the end of the file, or more bytes than a reader takes;
// so does a sample name too long to be a name.
void AppendTextLine(std::string& text, const HeaderField& field, const std::string& typed)
{
    const std::size_t control = typed.find_first_of("\r\n\x1A");
    if (control != std::string::npos)
        throw HeaderTextRefused(field, {TextProblem::Kind::ControlCharacter, typed.substr(control, 1)});
    const std::optional<std::string> bytes = EncodeShiftJis(typed);
    if (!bytes)
        throw HeaderTextRefused(field, {TextProblem::Kind::NoShiftJisForm, FirstCharacterWithoutShiftJis(typed)});
    if (field.line == HeaderLine::SampleName && CharacterCount(typed) > SampleNameCharacterLimit)
        throw HeaderTextRefused(field, {TextProblem::Kind::TooManyCharacters, {}, SampleNameCharacterLimit});
    const std::size_t room = HeaderLineByteLimit - KeyByteLength(field.key);
    if (bytes->size() > room)
        throw HeaderTextRefused(field, {TextProblem::Kind::TooManyBytes, {}, room});
    AppendLine(text, field.key, *bytes);
}

// Header lines in order; a line the file lacks reads as the empty text. A missing or
// unreadable header file has no lines, so its line 1 fails the number conversion.
class HeaderLines {
public:
    explicit HeaderLines(const std::vector<std::string>& lines)
        : lines_(lines)
    {
    }

    std::string_view Next()
    {
        const std::size_t index = next_++;
        return index < lines_.size() ? std::string_view(lines_[index]) : std::string_view();
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

} // namespace

namespace {

// The model's two lines follow the conduction type, the last of the lines of the mode.
CarrierModel ModelAfterConductionType(const std::vector<std::string>& lines, int mode)
{
    CarrierModel model;
    const std::size_t first = 1 + IdentificationFields.size() + 1 + ParameterFields(mode).size() + 1;
    if (first >= lines.size() || !lines[first].starts_with(KeyBytes(HeaderKey::Statistics)))
        return model;
    model.statistics = StatisticsFromName(HeaderValue(lines[first], HeaderKey::Statistics)).value_or(Statistics::Boltzmann);
    if (first + 1 < lines.size() && lines[first + 1].starts_with(KeyBytes(HeaderKey::Crystal)))
        model.crystal = CrystalFromName(HeaderValue(lines[first + 1], HeaderKey::Crystal)).value_or(Crystal::Si);
    return model;
}

} // namespace

CarrierModel HeaderModel(const std::vector<std::string>& lines)
{
    constexpr std::size_t modeLine = 1 + IdentificationFields.size();
    if (modeLine >= lines.size())
        return {};
    try {
        return ModelAfterConductionType(lines, StrToInt(HeaderValue(lines[modeLine], HeaderKey::DopingMode)));
    } catch (const PlatformError&) {
        return {};
    }
}

std::string& ResultHeader::Text(HeaderLine line)
{
    switch (line) {
    case HeaderLine::Number:
        return numberText;
    case HeaderLine::SampleName:
        return sampleName;
    case HeaderLine::Material:
        return material;
    case HeaderLine::Comment:
        return comment;
    case HeaderLine::ConductionType:
        return conductionType;
    case HeaderLine::Level:
    case HeaderLine::Density:
        break;
    }
    throw std::out_of_range("a parameter line's text stands in the header's parameters");
}

const std::string& ResultHeader::Text(HeaderLine line) const
{
    return const_cast<ResultHeader&>(*this).Text(line);
}

std::string TextProblemWords(const TextProblem& problem)
{
    switch (problem.kind) {
    case TextProblem::Kind::ControlCharacter: {
        static constexpr char digits[] = "0123456789ABCDEF";
        const auto code = problem.character.empty() ? 0 : static_cast<unsigned char>(problem.character.front());
        return std::string("に保存できない制御文字（U+00") + digits[code >> 4] + digits[code & 0xF] + "）があります";
    }
    case TextProblem::Kind::NoShiftJisForm:
        return "に Shift-JIS で保存できない文字「" + problem.character + "」があります";
    case TextProblem::Kind::TooManyCharacters:
        return "が長すぎます（" + std::to_string(problem.limit) + " 文字まで）";
    case TextProblem::Kind::TooManyBytes:
        break;
    }
    return "が長すぎます（Shift-JIS で " + std::to_string(problem.limit) + " バイトまで）";
}

HeaderTextRefused::HeaderTextRefused(const HeaderField& refusedField, TextProblem textProblem)
    : FileError(std::string(refusedField.key) + TextProblemWords(textProblem)), field(refusedField),
      problem(std::move(textProblem))
{
}

std::string HeaderFileBytes(const ResultHeader& header)
{
    std::string text;
    AppendLine(text, HeaderKey::Code, "");
    for (const HeaderField& field : IdentificationFields)
        AppendTextLine(text, field, header.Text(field.line));
    const int mode = header.dopingMode;
    AppendLine(text, HeaderKey::DopingMode, IntToStr(mode));
    const std::span<const HeaderField> parameters = ParameterFields(mode);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        AppendTextLine(text, parameters[i], i < header.parameters.size() ? header.parameters[i] : std::string());
    AppendTextLine(text, ConductionTypeField, header.conductionType);
    const CarrierModel& model = header.model;
    if (!model.IsDefault()) {
        AppendLine(text, HeaderKey::Statistics, KeyBytes(StatisticsName(model.statistics)));
        AppendLine(text, HeaderKey::Crystal, KeyBytes(CrystalKey(model.crystal)));
    }
    return text;
}

bool StartsAsHeader(const std::vector<std::string>& lines)
{
    try {
        HeaderLines read(lines);
        return ConvertQuotingShortly(DecodeAfterBytes(read.Next(), CodeNumberOffset), StrToFloat) == CodeNumber;
    } catch (const PlatformError&) {
        return false;
    }
}

HeaderReading ReadHeader(const std::vector<std::string>& lines, ResultHeader& header)
{
    HeaderLines read(lines);

    const double code = ConvertQuotingShortly(DecodeAfterBytes(read.Next(), CodeNumberOffset), StrToFloat);
    if (code != CodeNumber)
        return HeaderReading::NotAHeader;

    for (const HeaderField& field : IdentificationFields)
        header.Text(field.line) = HeaderValue(read.Next(), field.key);
    // The mode as read decides the parameter lines, whatever a radio group makes of it.
    const int mode = ConvertQuotingShortly(HeaderValue(read.Next(), HeaderKey::DopingMode), StrToInt);
    header.dopingMode = mode;
    header.parameters.clear();
    for (const HeaderField& field : ParameterFields(mode))
        header.parameters.push_back(HeaderValue(read.Next(), field.key));
    header.conductionType = HeaderValue(read.Next(), ConductionTypeField.key);
    header.model = ModelAfterConductionType(lines, mode);
    return HeaderReading::Read;
}

} // namespace fermisim
