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

} // namespace
} // namespace fermisim::test
