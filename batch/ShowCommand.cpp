#include "batch/ShowCommand.h"

#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/ResultReport.h"
#include "batch/ResultSetChecks.h"
#include "batch/StderrMessageBoxes.h"
#include "files/ResultStore.h"
#include "files/ResultFiles.h"
#include "platform/PlainMainWindow.h"

#include <iostream>
#include <memory>

namespace fermisim {

namespace {

constexpr int ConductionTypeEdit = 15;
constexpr int FileNumberEdit = 17;

} // namespace

int ShowCommand(const BatchCommand& command)
{
    // As the load dialog, an empty number is 0; unlike it, the text is not rewritten, so
    // 05 reads the set saved as 05.
    const std::string number = command.fileNumber.empty() ? "0" : command.fileNumber;
    if (const auto refusal = FileNumberRefusal(number, LoadNumberOutOfRange)) {
        std::cerr << *refusal << '\n';
        return ExitRefused;
    }

    // Four tables of 10001 doubles: too large for the stack.
    const auto table = std::make_unique<ResultStore>();
    if (!HeaderFileExists(HeaderFilePath(table->workingFolder, number))) {
        std::cerr << "ファイルが存在しません\n";
        return ExitRefused;
    }

    StderrMessageBoxes messages;
    PlainMainWindow window(messages);
    window.SetEditText(FileNumberEdit, number);
    // A refused header has shown its message and changed nothing.
    if (!table->LoadData(window))
        return ExitRefused;
    return PrintResult(*table, window.EditText(ConductionTypeEdit)) ? ExitDone : ExitRefused;
}

} // namespace fermisim
