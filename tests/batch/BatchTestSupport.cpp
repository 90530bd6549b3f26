#include "BatchTestSupport.h"

#include "batch/BatchProgram.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
