#include "BatchTestSupport.h"

#include "batch/BatchProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fermisim::test {

namespace {

std::string ShellQuoted(const std::string& argument)
{
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

Outcome RunBatch(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder)
{
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = RunBatchProgram(arguments, {out, err, workingFolder.empty() ? std::filesystem::path(".") : workingFolder});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

Outcome RunBatchExecutable(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder)
{
    const std::filesystem::path errPath = std::filesystem::temp_directory_path()
                                          / ("fermisim-batch-test-" + std::to_string(::getpid()) + ".err");
    std::string command;
    if (!workingFolder.empty())
        command = "cd " + ShellQuoted(workingFolder.string()) + " && ";
    command += ShellQuoted(BATCH_EXE) + Joined(arguments);
    command += " 2>" + ShellQuoted(errPath.string());

    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.out.append(buffer, got);
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath, std::ios::binary);
    outcome.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errPath);
    return outcome;
}

BatchProcess::BatchProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                           StandardOutput output)
{
    const std::string outPath = output == StandardOutput::FullDevice ? "/dev/full" : (streams_.Path() / "out").string();
    const std::string errPath = (streams_.Path() / "err").string();
    std::vector<std::string> words{BATCH_EXE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (output == StandardOutput::ClosedPipe) {
        if (::pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        ::close(pipeEnds[0]);
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        std::signal(SIGPIPE, SIG_DFL);
        const int out = output == StandardOutput::ClosedPipe ? pipeEnds[1] : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0
            || ::chdir(workingFolder.c_str()) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (output == StandardOutput::ClosedPipe)
        ::close(pipeEnds[1]);
    if (pid_ < 0)
        ADD_FAILURE() << "fork: " << std::strerror(errno);
}

BatchProcess::~BatchProcess()
{
    if (pid_ > 0)
        Wait();
}

Outcome BatchProcess::Wait()
{
    Outcome outcome;
    int raw = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &raw, 0) != pid_)
        return outcome;
    pid_ = -1;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = std::filesystem::exists(streams_.Path() / "out") ? ReadBytes(streams_.Path() / "out") : "";
    outcome.err = ReadBytes(streams_.Path() / "err");
    if (WIFSIGNALED(raw))
        outcome.err += std::string("[ended by signal ") + ::strsignal(WTERMSIG(raw)) + "]";
    return outcome;
}

void PrintTo(const CommandRow& row, std::ostream* out)
{
    *out << row.name;
}

bool Contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& arguments)
{
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += ' ';
        joined += ShellQuoted(argument);
    }
    return joined;
}

std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF: " << bytes.substr(start);
            lines.push_back(bytes.substr(start));
            break;
        }
        std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "line feed without CR in line " << lines.size() + 1;
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "first difference at line " << i + 1 << ":\n  actual:   " << actual[i]
                          << "\n  expected: " << expected[i];
            return;
        }
    }
}

WorkingFolder::WorkingFolder(bool withDataFolder)
{
    if (withDataFolder)
        std::filesystem::create_directory(Data());
}

} // namespace fermisim::test
