#include "batch/BatchProgram.h"

#include "batch/CheckCommand.h"
#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/FitCommand.h"
#include "batch/RunCommand.h"
#include "batch/ShowCommand.h"
#include "base/Errors.h"

#include <new>
#include <ostream>

namespace fermisim {

namespace {

// Help and check write their text as it comes. Text that could not be written (a full
// disk, a reader that went away) fails the command, as the lost rows of run do.
int WithOutputWritten(int status, const BatchContext& context)
{
    context.out.flush();
    if (context.out)
        return status;
    context.err << "fermisim-batch: the output could not be written\n";
    return ExitRefused;
}

} // namespace

int RunBatchProgram(const std::vector<std::string>& arguments, const BatchContext& context)
{
    try {
        const BatchCommand command = ParseCommandLine(arguments);
        switch (command.kind) {
        case BatchCommandKind::Help:
            context.out << HelpText();
            return WithOutputWritten(ExitDone, context);
        case BatchCommandKind::Run:
            return RunCommand(command, context);
        case BatchCommandKind::Show:
            return ShowCommand(command, context);
        case BatchCommandKind::Check:
            return WithOutputWritten(CheckCommand(command, context), context);
        case BatchCommandKind::Fit:
            return FitCommand(command, context);
        }
    } catch (const UsageError& error) {
        context.err << "fermisim-batch: " << error.what() << '\n' << UsageText();
        return ExitWrongCommandLine;
    } catch (const PlatformError& error) {
        // As the desktop program's error box: the message alone, the command abandoned.
        context.err << error.what() << '\n';
        return ExitRefused;
    } catch (const std::bad_alloc&) {
        context.err << "fermisim-batch: not enough memory; the command was abandoned\n";
        return ExitRefused;
    }
    return ExitWrongCommandLine;
}

} // namespace fermisim
