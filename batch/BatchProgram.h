#pragma once
// fermisim-batch as a library: the whole program for one command line, writing the printed
// result and the messages to the streams given and the result sets below the folder given.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace fermisim {

// Where the program's output goes and where it keeps result sets (data/ below the folder).
struct BatchContext {
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path workingFolder;
};

// The arguments after the program name; returns the exit status (batch/ExitStatus.h).
int RunBatchProgram(const std::vector<std::string>& arguments, const BatchContext& context);

} // namespace fermisim
