// fermisim-batch run as a separate process: exit statuses, what goes to stdout and stderr,
// and rows identical to a sweep in this process.

#include "calc/Fermi.h"
#include "platform/Conversions.h"
#include "platform/PlainMainWindow.h"
#include "platform/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ShellQuoted(const std::string& argument)
{
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome RunBatch(const std::vector<std::string>& arguments)
{
    const std::filesystem::path errPath = std::filesystem::temp_directory_path()
                                          / ("fermisim-batch-test-" + std::to_string(::getpid()) + ".err");
    std::string command = ShellQuoted(BATCH_EXE);
    for (const std::string& argument : arguments)
        command += ' ' + ShellQuoted(argument);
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
    outcome.err = ReadFile(errPath);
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

constexpr int SweepRows = 9901;

struct CaseRow {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    int stdoutLines; // -1: not counted
    std::string firstLine; // of stdout when status is 0, of stderr otherwise
};

class BatchCommandLine : public ::testing::TestWithParam<CaseRow> {};

TEST_P(BatchCommandLine, ExitsAndPrintsAsExpected)
{
    const CaseRow& row = GetParam();
    const Outcome outcome = RunBatch(row.arguments);
    SCOPED_TRACE("fermisim-batch" + Joined(row.arguments));

    EXPECT_EQ(outcome.status, row.status) << outcome.err;
    const std::vector<std::string> out = Lines(outcome.out);
    const std::vector<std::string> err = Lines(outcome.err);
    if (row.stdoutLines >= 0) {
        EXPECT_EQ(static_cast<int>(out.size()), row.stdoutLines);
    }
    if (row.status == 0) {
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front(), row.firstLine);
        EXPECT_EQ(outcome.err, "");
    } else {
        EXPECT_EQ(outcome.out, "");
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.front(), row.firstLine);
    }
    if (row.status == 2) {
        EXPECT_NE(outcome.err.find("usage: fermisim-batch run MODE TEXT..."), std::string::npos) << outcome.err;
    }
}

const std::string NotANumber = " は浮動小数点数ではありません";

INSTANTIATE_TEST_SUITE_P(
    Arguments, BatchCommandLine,
    ::testing::Values(
        CaseRow{"OneDonor", {"run", "0", "39", "1e16"}, 0, SweepRows + 1, "ｎ 型"},
        CaseRow{"DonorAndAcceptor", {"run", "1", "39", "1e16", "45", "1e15"}, 0, SweepRows + 1, "ｎ 型"},
        CaseRow{"AcceptorDominates", {"run", "1", "39", "1e15", "45", "1e16"}, 0, SweepRows + 1, "ｐ 型"},
        CaseRow{"TwoOfEach", {"run", "2", "39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"}, 0,
                SweepRows + 1, "真 性"},
        CaseRow{"NegativeLevelIsAText", {"run", "0", "-39", "1e16"}, 0, SweepRows + 1, "ｎ 型"},
        CaseRow{"Help", {"--help"}, 0, -1, "usage: fermisim-batch run MODE TEXT..."},
        CaseRow{"HelpAfterRun", {"run", "--help"}, 0, -1, "usage: fermisim-batch run MODE TEXT..."},
        CaseRow{"WordAsDensity", {"run", "0", "39", "abc"}, 1, 0, "'abc'" + NotANumber},
        CaseRow{"EmptyLevel", {"run", "1", "", "1e16", "45", "1e15"}, 1, 0, "''" + NotANumber},
        CaseRow{"BlankInsideText", {"run", "0", "3 9", "1e16"}, 1, 0, "'3 9'" + NotANumber},
        CaseRow{"DensityOverflows", {"run", "0", "39", "1e303"}, 1, 0, "浮動小数点演算でオーバーフローしました"},
        CaseRow{"NoArguments", {}, 2, 0, "fermisim-batch: no command given"},
        CaseRow{"UnknownCommand", {"walk", "0", "39", "1e16"}, 2, 0, "fermisim-batch: unknown command 'walk'"},
        CaseRow{"RunWithoutMode", {"run"}, 2, 0, "fermisim-batch: run needs MODE and the texts of its edits"},
        CaseRow{"ModeThree", {"run", "3", "39", "1e16"}, 2, 0, "fermisim-batch: MODE must be 0, 1 or 2, not '3'"},
        CaseRow{"ModeNotANumber", {"run", "x", "39", "1e16"}, 2, 0,
                "fermisim-batch: MODE must be 0, 1 or 2, not 'x'"},
        CaseRow{"TooFewTexts", {"run", "1", "39", "1e16"}, 2, 0, "fermisim-batch: MODE 1 takes 4 texts, not 2"},
        CaseRow{"TooManyTexts", {"run", "0", "39", "1e16", "45"}, 2, 0,
                "fermisim-batch: MODE 0 takes 2 texts, not 3"},
        CaseRow{"UnknownOption", {"run", "0", "39", "1e16", "--fast"}, 2, 0,
                "fermisim-batch: unknown option '--fast'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchOutput, MatchesASweepInThisProcessRowForRow)
{
    const Outcome outcome = RunBatch({"run", "1", "39", "1e16", "45", "1e15"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find('\r'), std::string::npos);
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(outcome.out.back(), '\n');
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SweepRows + 1));

    ScriptedMessageBoxes messages;
    PlainMainWindow window(messages);
    window.SetDopingModeIndex(1);
    window.SetEditText(15, "不 明");
    const auto fermi = std::make_unique<Fermi>();
    Sweep(*fermi, window, {});

    EXPECT_EQ(lines[0], window.EditText(15));
    for (int row = 0; row < SweepRows; ++row) {
        const std::string expected = FormatGeneral(fermi->Temperatures[row]) + ' '
                                     + FormatGeneral(fermi->FermiLevels[row]) + ' '
                                     + FormatGeneral(fermi->ElectronDensities[row]) + ' '
                                     + FormatGeneral(fermi->HoleDensities[row]);
        ASSERT_EQ(lines[static_cast<std::size_t>(row) + 1], expected) << "row " << row;
    }
}

TEST(BatchOutput, FirstAndLastRowsOfTheDefaultDonor)
{
    const Outcome outcome = RunBatch({"run", "0", "39", "1e16"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SweepRows + 1));
    EXPECT_EQ(lines[1], "10 1.148904 3984459.62 0");
    EXPECT_EQ(lines[2].substr(0, 5), "10.1 ");
    EXPECT_EQ(lines.back().substr(0, 5), "1000 ");
}

} // namespace
} // namespace fermisim::test
