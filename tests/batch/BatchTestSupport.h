#pragma once
// Shared pieces of the batch program's tests: fermisim-batch run in this process or as a
// separate process (exit status, standard output, standard error) in a working folder of
// the test's own, and byte-exact access to the result files it writes.

#include "support/FileBytes.h"
#include "support/CaseNames.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fermisim::test {

// Rows a run prints after its first line, 10.0 K to 1000.0 K.
inline constexpr int SweepRows = 9901;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in this process with these arguments, its result sets below
// workingFolder (the current folder when empty).
Outcome RunBatch(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder = {});

// The same with the built executable as a separate process, started in workingFolder.
Outcome RunBatchExecutable(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder = {});

// The lines of a text split at line feeds; a last line without one counts.
std::vector<std::string> Lines(const std::string& text);

// The arguments as a shell would show them, for a trace.
std::string Joined(const std::vector<std::string>& arguments);

// The lines of a result file's bytes, each without its CR LF; fails the test on a line
// feed without a carriage return or a last line without its line end.
std::vector<std::string> CrLfLines(const std::string& bytes);

// Compares two lists of lines, naming the first line that differs instead of printing both
// lists whole.
void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected);

// A temporary working folder with an empty data/ unless told otherwise.
class WorkingFolder {
public:
    explicit WorkingFolder(bool withDataFolder = true);

    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path Data() const { return Path() / "data"; }

    // Runs fermisim-batch here, in this process or as the executable.
    Outcome Run(const std::vector<std::string>& arguments) const { return RunBatch(arguments, Path()); }
    Outcome RunExecutable(const std::vector<std::string>& arguments) const { return RunBatchExecutable(arguments, Path()); }

private:
    TemporaryFolder folder_;
};

} // namespace fermisim::test
