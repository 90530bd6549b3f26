// libFuzzer target for the result-set reader. The input is a header file and, after each
// marker byte 0xFF (never part of Shift-JIS text), the next data file: header, data
// file 1, data file 2, ... A file the input does not reach is missing. The reader and the
// load dialog's preview of the header must end every input normally or with a
// PlatformError; anything else (another exception, a sanitizer report) is a finding, as
// is a header text or a warning that is not valid UTF-8, a loaded set that is not what its
// reading says, or a preview that disagrees with the file.

#include "FuzzSupport.h"
#include "files/resultset/ResultStore.h"
#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using namespace fermisim;
using fermisim::fuzz::Require;

namespace {

constexpr char FileMarker = '\xFF';
constexpr const char* NumberText = "0";
constexpr int PreviewLineCount = 5;

// A working folder of this process, with data/ of its own.
const std::filesystem::path& WorkingFolder()
{
    static const std::filesystem::path folder = fuzz::MakeWorkingFolder("fermisim-fuzz", "data");
    return folder;
}

void WriteOrRemove(const std::filesystem::path& path, const std::string_view* bytes)
{
    if (bytes == nullptr) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

std::vector<std::string_view> SplitAtMarkers(std::string_view input)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t marker = input.find(FileMarker);
        parts.push_back(input.substr(0, marker));
        if (marker == std::string_view::npos)
            return parts;
        input.remove_prefix(marker + 1);
    }
}

bool IsValidUtf8(const std::string& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

// Whether text mode leaves anything of the header: it ends at 0x1A and drops every CR
// beside line feeds; without any line feed, a CR ends a line.
bool HasFirstLine(std::string_view header)
{
    const std::string_view text = header.substr(0, header.find('\x1A'));
    if (text.find('\n') == std::string_view::npos)
        return !text.empty();
    return std::any_of(text.begin(), text.end(), [](char byte) { return byte != '\r'; });
}

void CheckPreview(const std::filesystem::path& headerPath, std::string_view header)
{
    const auto raw = ReadRawHeaderLines(headerPath, PreviewLineCount);
    Require(raw.has_value() == HasFirstLine(header));
    if (!raw)
        return;
    Require(raw->size() <= static_cast<std::size_t>(PreviewLineCount));
    constexpr std::string_view PreviewKeys[] = {HeaderKey::SampleName, HeaderKey::Material, HeaderKey::Comment};
    for (std::size_t i = 0; i < std::size(PreviewKeys); ++i) {
        if (i + 2 < raw->size())
            Require(IsValidUtf8(HeaderValue((*raw)[i + 2], PreviewKeys[i])));
    }

    const auto decoded = ReadHeaderLines(headerPath, PreviewLineCount);
    Require(decoded.has_value() && decoded->size() == raw->size());
    for (const std::string& line : *decoded)
        Require(IsValidUtf8(line));
}

// The texts of a header, those of the lines read before any fault, valid UTF-8 all.
void CheckTexts(const ResultHeader& header)
{
    for (const std::string* text : {&header.numberText, &header.sampleName, &header.material, &header.comment,
                                    &header.conductionType})
        Require(IsValidUtf8(*text));
    for (const std::string& parameter : header.parameters)
        Require(IsValidUtf8(parameter));
}

void CheckLoad()
{
    LoadedSet set;
    try {
        set = ResultStore(WorkingFolder()).LoadData(NumberText);
    } catch (const PlatformError&) {
        // A header that cannot be read (a lock held too long, a FIFO): the error the user sees.
        return;
    }
    CheckTexts(set.header);
    Require(IsValidUtf8(set.Warning()));
    if (set.headerFault) {
        // A header value that is no number: the error the user sees, not a fault.
        try {
            std::rethrow_exception(set.headerFault);
        } catch (const PlatformError&) {
        }
        Require(set.rows.empty() && set.problems.empty());
        return;
    }
    if (set.reading == HeaderReading::NotAHeader) {
        Require(set.rows.empty() && set.problems.empty() && set.header.parameters.empty());
        return;
    }
    Require(set.header.parameters.size() == ParameterFields(set.header.dopingMode).size());
    Require(set.rows.size() == static_cast<std::size_t>(SweepPointCount));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts =
        SplitAtMarkers(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::filesystem::path headerPath = HeaderFilePath(WorkingFolder(), NumberText);
    WriteOrRemove(headerPath, &parts[0]);
    for (int k = 1; k <= DataFileCount; ++k) {
        const std::size_t part = static_cast<std::size_t>(k);
        WriteOrRemove(DataFilePath(WorkingFolder(), NumberText, k), part < parts.size() ? &parts[part] : nullptr);
    }

    CheckPreview(headerPath, parts[0]);
    CheckLoad();
    return 0;
}
