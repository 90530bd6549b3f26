#pragma once
// Shared pieces of the batch program's tests: fermisim-batch run in this process or as a
// separate process (exit status, standard output, standard error) in a working folder of
// the test's own, and byte-exact access to the result files it writes.

#include "support/FileBytes.h"
#include "support/CaseNames.h"
#include "support/TemporaryFolder.h"

#include <sys/types.h>

#include <filesystem>
#include <iosfwd>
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

// Where a started executable's standard output goes: to a file read back by Wait, to a
// pipe that nobody reads, its read end closed before the program starts (as after
// "… | head -1" has stopped reading), or to /dev/full, where every write fails with ENOSPC.
enum class StandardOutput { Collected, ClosedPipe, FullDevice };

// The built executable started in workingFolder without waiting for it, so that several
// can run at once. It starts with the default action for SIGPIPE, as from a shell, whatever
// the test program does with that signal.
class BatchProcess {
public:
    BatchProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 StandardOutput output = StandardOutput::Collected);
    ~BatchProcess();
    BatchProcess(const BatchProcess&) = delete;
    BatchProcess& operator=(const BatchProcess&) = delete;

    // Waits for the program to end: its exit status (-1 when a signal ended it, the signal
    // then named in err), what it wrote to standard output (Collected only) and to
    // standard error.
    Outcome Wait();

private:
    TemporaryFolder streams_;
    pid_t pid_ = -1;
};

// A row of a parameterised suite: a command line and the name of its test.
struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;
};
void PrintTo(const CommandRow& row, std::ostream* out);

// Whether the text holds the piece.
bool Contains(const std::string& text, const std::string& piece);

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
