// fermisim-batch: the temperature sweep of the desktop program, driven from the command line.
// Exit status: 0 done, 1 a parameter text the calculation refused, 2 a wrong command line.

#include "batch/CommandLine.h"
#include "batch/StderrMessageBoxes.h"
#include "batch/SweepReport.h"
#include "calc/Fermi.h"
#include "platform/Errors.h"
#include "platform/PlainMainWindow.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace fermisim;

// Fills the mode's edits of a window with the design values, then sweeps as the start
// button does: Edit15 to "不 明" first, the verdict of the 10 K point in it afterwards.
int Run(const BatchCommand& command)
{
    StderrMessageBoxes messages;
    PlainMainWindow window(messages);
    window.SetDopingModeIndex(command.mode);
    const ModeEdits edits = EditsOfMode(command.mode);
    for (int i = 0; i < edits.count; ++i)
        window.SetEditText(edits.first + i, command.texts[static_cast<std::size_t>(i)]);
    window.SetEditText(15, "不 明");

    // Five tables of 10001 doubles: too large for the stack.
    const auto fermi = std::make_unique<Fermi>();
    try {
        Sweep(*fermi, window, {});
    } catch (const PlatformError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }

    const std::string report = SweepReport(*fermi, window.EditText(15));
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() || std::fflush(stdout) != 0) {
        std::cerr << "fermisim-batch: the result could not be written\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const BatchCommand command = ParseCommandLine(arguments);
        switch (command.kind) {
        case BatchCommandKind::Help:
            std::cout << HelpText();
            return 0;
        case BatchCommandKind::Run:
            return Run(command);
        }
    } catch (const UsageError& error) {
        std::cerr << "fermisim-batch: " << error.what() << '\n' << UsageText();
        return 2;
    }
    return 2;
}
