// fermisim-batch: the temperature sweep of the desktop program and its result sets, driven
// from the command line. Exit statuses: batch/ExitStatus.h.

#include "batch/BatchProgram.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A reader that closes the pipe early (… | head) makes a write fail with EPIPE instead of
    // ending the program: the save asked for still happens, and the exit status tells.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return fermisim::RunBatchProgram(arguments, {std::cout, std::cerr, "."});
}
