#include "batch/ShowCommand.h"

#include "batch/BatchProgram.h"
#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/ResultReport.h"
#include "batch/StreamMessageBoxes.h"
#include "files/FileNumber.h"
#include "files/ResultCsv.h"
#include "files/ResultStore.h"
#include "support/PlainMainWindow.h"

#include <memory>
#include <ostream>

namespace fermisim {

int ShowCommand(const BatchCommand& command, const BatchContext& context)
{
    // As the load dialog: an empty number is 0, and the text as typed names the set.
    const std::string number = LoadNumberText(command.fileNumber);
    if (const auto refusal = FileNumberRefusal(number, LoadNumberOutOfRange)) {
        context.err << *refusal << '\n';
        return ExitRefused;
    }
    if (const auto refusal = ResultSetRefusal(context.workingFolder, number)) {
        context.err << *refusal << '\n';
        return ExitRefused;
    }

    // Four tables of 10001 doubles: too large for the stack.
    const auto table = std::make_unique<ResultStore>(context.workingFolder);
    StreamMessageBoxes messages(context.err);
    PlainMainWindow window(messages);
    window.SetEditText(Box::SampleNumber, number);
    // A refused header has shown its message and changed nothing.
    if (!table->LoadData(window))
        return ExitRefused;
    const bool printed =
        command.csv ? PrintCsv(*table, LoadedResultName(window.EditText(Box::SampleName), number), context)
                    : PrintResult(*table, window.EditText(Box::ConductionType), context);
    return printed ? ExitDone : ExitRefused;
}

} // namespace fermisim
