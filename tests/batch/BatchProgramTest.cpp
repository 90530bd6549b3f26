// fermisim-batch's command line: exit statuses and usage errors, what goes to the output and
// the error stream, and the executable's rows identical to a sweep in this process.

#include "BatchTestSupport.h"
#include "calc/Sweep.h"
#include "base/Conversions.h"
#include "calc/SampleParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

struct CaseRow {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    int stdoutLines; // -1: not counted
    // For a success this is the first line of stdout, which is the conduction type. For a failure
    // it is the first line of stderr, which is the message.
    std::string firstLine; // of stdout when status is 0, of stderr otherwise
};

class BatchCommandLine : public ::testing::TestWithParam<CaseRow> {};

TEST_P(BatchCommandLine, ExitsAndPrintsAsExpected)
{
    const CaseRow& row = GetParam();
    // Each case gets its own fresh folder, so the check below that nothing was saved cannot see
    // files from another case.
    const WorkingFolder folder;
    const Outcome outcome = folder.Run(row.arguments);
    SCOPED_TRACE("fermisim-batch" + Joined(row.arguments));
    // Without --save nothing is written.
    EXPECT_TRUE(FolderEntries(folder.Data()).empty());

    EXPECT_EQ(outcome.status, row.status) << outcome.err;
    const std::vector<std::string> out = Lines(outcome.out);
    const std::vector<std::string> err = Lines(outcome.err);
    // Help rows use -1, so the length of the usage text is not fixed by the test.
    if (row.stdoutLines >= 0) {
        EXPECT_EQ(static_cast<int>(out.size()), row.stdoutLines);
    }
    // A success writes only to stdout, and a failure writes only to stderr; this is checked both
    // ways.
    if (row.status == 0) {
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front(), row.firstLine);
        EXPECT_EQ(outcome.err, "");
    } else {
        EXPECT_EQ(outcome.out, "");
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.front(), row.firstLine);
    }
    // Status 2 marks a usage error, and its stderr must also carry the usage text naming both the
    // run and show commands.
    if (row.status == 2) {
        EXPECT_NE(outcome.err.find("usage: fermisim-batch run MODE TEXT..."), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("fermisim-batch show N"), std::string::npos) << outcome.err;
    }
}

// This is the same suffix StrToFloat's refusal uses, so a bad density or level reaches stderr as
// the conversion's own message.
const std::string NotANumber = " は浮動小数点数ではありません";

// MODE 0, 1 and 2 take 2, 4 and 8 texts. Conversion errors exit with status 1, and command-line
// errors exit with status 2. "-39" is taken as a level text, not an option. "--help" counts as a
// request only in the command or option position, never as the value of --comment.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BatchCommandLine,
    ::testing::Values(
        CaseRow{"OneDonor", {"run", "0", "39", "1e16"}, 0, SweepRows + 1, "ｎ 型"},
        CaseRow{"DonorAndAcceptor", {"run", "1", "39", "1e16", "45", "1e15"}, 0, SweepRows + 1, "ｎ 型"},
        CaseRow{"AcceptorDominates", {"run", "1", "39", "1e15", "45", "1e16"}, 0, SweepRows + 1, "ｐ 型"},
        CaseRow{"TwoOfEach", {"run", "2", "39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"}, 0,
                SweepRows + 1, "ｎ 型"},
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
                "fermisim-batch: unknown option '--fast'"},
        CaseRow{"SaveWithoutNumber", {"run", "0", "39", "1e16", "--save"}, 2, 0,
                "fermisim-batch: option '--save' needs a value"},
        CaseRow{"SaveTwice", {"run", "0", "39", "1e16", "--save", "1", "--save", "2"}, 2, 0,
                "fermisim-batch: option '--save' given twice"},
        CaseRow{"OverwriteTwice", {"run", "0", "39", "1e16", "--save", "1", "--overwrite", "--overwrite"}, 2, 0,
                "fermisim-batch: option '--overwrite' given twice"},
        CaseRow{"SampleWithoutSave", {"run", "0", "39", "1e16", "--sample", "A"}, 2, 0,
                "fermisim-batch: --sample, --material, --comment and --overwrite need --save N"},
        CaseRow{"OverwriteWithoutSave", {"run", "0", "39", "1e16", "--overwrite"}, 2, 0,
                "fermisim-batch: --sample, --material, --comment and --overwrite need --save N"},
        // "--help" as a comment is the comment, not a request for help.
        CaseRow{"HelpAsAComment", {"run", "0", "39", "1e16", "--comment", "--help"}, 2, 0,
                "fermisim-batch: --sample, --material, --comment and --overwrite need --save N"},
        CaseRow{"HelpAfterShow", {"show", "--help"}, 0, -1, "usage: fermisim-batch run MODE TEXT..."},
        CaseRow{"ShowWithoutNumber", {"show"}, 2, 0, "fermisim-batch: show takes one file number N, not 0 operands"},
        CaseRow{"ShowTwoNumbers", {"show", "1", "2"}, 2, 0,
                "fermisim-batch: show takes one file number N, not 2 operands"},
        CaseRow{"ShowWithOption", {"show", "1", "--overwrite"}, 2, 0, "fermisim-batch: unknown option '--overwrite'"}),
    ByName());

TEST(BatchExecutable, MatchesASweepInThisProcessRowForRow)
{
    // This runs the built program rather than the in-process path. Its output must use '\n' line
    // ends only and end with a newline.
    const Outcome outcome = RunBatchExecutable({"run", "1", "39", "1e16", "45", "1e15"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find('\r'), std::string::npos);
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(outcome.out.back(), '\n');
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SweepRows + 1));

    // The same texts, read as a run reads them.
    const SweepResult result = Sweep(SampleFromTexts(1, {"39", "1e16", "45", "1e15"}), {});

    EXPECT_EQ(lines[0], ConductionTypeText(result.conductionType));
    ASSERT_EQ(result.rows.size(), static_cast<std::size_t>(SweepRows));
    for (int row = 0; row < SweepRows; ++row) {
        const ResultRow& swept = result.rows[static_cast<std::size_t>(row)];
        const std::string expected = FormatGeneral(swept.temperature) + ' ' + FormatGeneral(swept.fermiLevel) + ' '
                                     + FormatGeneral(swept.electronDensity) + ' ' + FormatGeneral(swept.holeDensity);
        ASSERT_EQ(lines[static_cast<std::size_t>(row) + 1], expected) << "row " << row;
    }
}

TEST(BatchOutput, FirstAndLastRowsOfTheDefaultDonor)
{
    const Outcome outcome = RunBatch({"run", "0", "39", "1e16"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SweepRows + 1));
    // The first row is at temperature 10, the next at 10.1, and the last at 1000, all written by
    // FormatGeneral without trailing zeros.
    EXPECT_EQ(lines[1], "10 1.148904 3984459.62 0");
    EXPECT_EQ(lines[2].substr(0, 5), "10.1 ");
    EXPECT_EQ(lines.back().substr(0, 5), "1000 ");
}

// The executable keeps the streams and exit statuses apart as the library reports them.
TEST(BatchExecutable, ExitStatusesAndStreams)
{
    // All rows share this one folder, so "show 3" reads the file that the row before it saved with
    // "--save 3". The rows must keep that order.
    const WorkingFolder folder;
    const struct {
        std::vector<std::string> arguments;
        int status;
        bool printsRows;
    } rows[] = {
        {{"--help"}, 0, false},
        {{"run", "0", "39", "abc"}, 1, false},
        {{"walk"}, 2, false},
        {{"run", "0", "39", "1e16", "--save", "3"}, 0, true},
        {{"show", "3"}, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("fermisim-batch" + Joined(row.arguments));
        const Outcome real = folder.RunExecutable(row.arguments);
        EXPECT_EQ(real.status, row.status) << real.err;
        if (row.printsRows) {
            EXPECT_EQ(Lines(real.out).size(), static_cast<std::size_t>(SweepRows + 1));
        }
        // A successful run writes no "fermisim-batch:" error line.
        EXPECT_EQ(real.status == 0 ? real.err.find("fermisim-batch:") : std::string::npos, std::string::npos) << real.err;
        // The usage text appears on stderr exactly when the status is 2.
        EXPECT_EQ(real.status == 2, real.err.find("usage: fermisim-batch") != std::string::npos) << real.err;
    }
    EXPECT_EQ(FolderEntries(folder.Data()).size(), 11u);
}

} // namespace
} // namespace fermisim::test
