// fermisim-batch whose standard output nobody reads any more ("… | head -1"): the rows
// cannot be written, yet the program lives on, performs the save asked for and says on
// standard error what went wrong, with a status that is not success.

#include "BatchTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

class ClosedOutput : public ::testing::TestWithParam<CommandRow> {};

TEST_P(ClosedOutput, SaveStillHappensAndTheStatusTellsTheOutputWasLost)
{
    const WorkingFolder folder;
    BatchProcess program(GetParam().arguments, folder.Path(), StandardOutput::ClosedPipe);
    const Outcome outcome = program.Wait();

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "the result could not be written")) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "saveが終了しました")) << outcome.err;
    EXPECT_EQ(FolderEntries(folder.Data()).size(), 11u);
    EXPECT_TRUE(ReadBytes(folder.Data() / "data3_00.dat").starts_with("%CODE:2456\r\n%FileNo 3\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ClosedOutput,
                         ::testing::Values(CommandRow{"Rows", {"run", "0", "39", "1e16", "--save", "3"}},
                                           CommandRow{"Csv", {"run", "0", "39", "1e16", "--csv", "--save", "3"}}),
                         ByName());

struct LostOutputRow {
    const char* name;
    std::vector<std::string> arguments;
    StandardOutput output;
};

void PrintTo(const LostOutputRow& row, std::ostream* out)
{
    *out << row.name;
}

class LostOutput : public ::testing::TestWithParam<LostOutputRow> {};

// The help and check's report of a sound set, which succeed when written, fail when their
// text cannot be written, and say so on standard error.
TEST_P(LostOutput, GivesStatusOneAndSaysSo)
{
    const WorkingFolder folder;
    ASSERT_EQ(folder.Run({"run", "0", "39", "1e16", "--save", "3"}).status, 0);
    ASSERT_EQ(folder.RunExecutable(GetParam().arguments).status, 0);

    BatchProcess program(GetParam().arguments, folder.Path(), GetParam().output);
    const Outcome outcome = program.Wait();

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.err, "fermisim-batch: the output could not be written\n");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LostOutput,
    ::testing::Values(LostOutputRow{"HelpToAFullDevice", {"--help"}, StandardOutput::FullDevice},
                      LostOutputRow{"HelpToAClosedPipe", {"--help"}, StandardOutput::ClosedPipe},
                      LostOutputRow{"CheckToAFullDevice", {"check", "3"}, StandardOutput::FullDevice},
                      LostOutputRow{"CheckToAClosedPipe", {"check", "3"}, StandardOutput::ClosedPipe}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace fermisim::test
