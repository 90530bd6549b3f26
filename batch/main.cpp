// fermisim-batch: the temperature sweep of the desktop program and its result sets, driven
// from the command line. Exit statuses: batch/ExitStatus.h.

#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/RunCommand.h"
#include "batch/ShowCommand.h"
#include "platform/Errors.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace fermisim;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const BatchCommand command = ParseCommandLine(arguments);
        switch (command.kind) {
        case BatchCommandKind::Help:
            std::cout << HelpText();
            return ExitDone;
        case BatchCommandKind::Run:
            return RunCommand(command);
        case BatchCommandKind::Show:
            return ShowCommand(command);
        }
    } catch (const UsageError& error) {
        std::cerr << "fermisim-batch: " << error.what() << '\n' << UsageText();
        return ExitWrongCommandLine;
    } catch (const PlatformError& error) {
        // As the desktop program's error box: the message alone, the command abandoned.
        std::cerr << error.what() << '\n';
        return ExitRefused;
    }
    return ExitWrongCommandLine;
}
