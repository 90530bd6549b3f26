// libFuzzer target for the options reader. The input is the whole options file. Reading
// must end normally for every input: a damaged file gives its problem, a valid UTF-8
// message, and the design values. Whatever options a read gives, a write and a second
// read give them back unchanged. Anything else, or a sanitizer report, is a finding.

#include "FuzzSupport.h"
#include "files/settings/OptionsFile.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace fermisim;
using fermisim::fuzz::Require;

namespace {

// A working folder of this process, with option/ of its own.
const std::filesystem::path& WorkingFolder()
{
    static const std::filesystem::path folder = fuzz::MakeWorkingFolder("fermisim-fuzz-options", "option");
    return folder;
}

bool IsValidUtf8(const std::string& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !utf8.hasError();
}

bool SameOptions(const Options& a, const Options& b)
{
    return a.startMode == b.startMode && a.autoDraw == b.autoDraw
        && a.changeSampleNumberAndName == b.changeSampleNumberAndName && a.writeComment == b.writeComment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(WorkingFolder() / "option" / "option.DAT", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const OptionsReading reading = ReadOptionsFile(WorkingFolder());

    if (reading.problem) {
        Require(IsValidUtf8(reading.problem->text));
        Require(SameOptions(reading.options, Options{}));
        return 0;
    }
    WriteOptionsFile(WorkingFolder(), reading.options);
    const OptionsReading again = ReadOptionsFile(WorkingFolder());
    Require(!again.problem && SameOptions(again.options, reading.options));
    return 0;
}
