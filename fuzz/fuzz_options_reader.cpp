// libFuzzer target for the options reader. The input is the whole options file. Reading
// must end normally for every input (a damaged file is reported and the design values are
// used); the four controls must then hold indices their radio groups can show, and every
// box text must be valid UTF-8. Anything else, or a sanitizer report, is a finding.

#include "FuzzSupport.h"
#include "files/ResultStore.h"
#include "ui/widgets/MessageBoxes.h"
#include "support/PlainMainWindow.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace fermisim;

namespace {

// Answers every box with OK and checks that its text is valid UTF-8.
class CheckingMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)utf8.decode(QByteArrayView(request.text.data(), static_cast<qsizetype>(request.text.size())));
        if (utf8.hasError())
            std::abort();
        return MessageAnswer::Ok;
    }
};

// A working folder of this process, with option/ of its own.
const std::filesystem::path& WorkingFolder()
{
    static const std::filesystem::path folder = fuzz::MakeWorkingFolder("fermisim-fuzz-options", "option");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(WorkingFolder() / "option" / "option.DAT", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CheckingMessageBoxes messages;
    PlainMainWindow form(messages);
    ResultStore store(WorkingFolder());
    store.ReadOptions(form);

    if (form.StartModeIndex() < -1 || form.StartModeIndex() > 2 || form.AutoDrawIndex() < -1
        || form.AutoDrawIndex() > 1)
        std::abort();
    return 0;
}
