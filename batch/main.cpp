// fermisim-batch: the temperature sweep of the desktop program and its result sets, driven
// from the command line. Exit statuses: batch/ExitStatus.h.

#include "batch/BatchProgram.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return fermisim::RunBatchProgram(arguments, {std::cout, std::cerr, "."});
}
