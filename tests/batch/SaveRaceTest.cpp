// Several fermisim-batch programs saving the same new number at once without --overwrite:
// the set's lock decides, exactly one writes the set and the others write nothing.

#include "BatchTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// %コメント： and its blank in Shift-JIS.
const std::string CommentKey = "%\x83\x52\x83\x81\x83\x93\x83\x67\x81\x46 ";

TEST(SaveRace, OneOfFourSavingANewNumberAtOnceWritesItTheOthersAreRefused)
{
    constexpr int Programs = 4;
    constexpr int Rounds = 5;
    for (int round = 0; round < Rounds; ++round) {
        const WorkingFolder folder;
        std::vector<std::unique_ptr<BatchProcess>> programs;
        for (int i = 0; i < Programs; ++i) {
            const std::vector<std::string> arguments{"run", "0", "39", "1e16", "--save", "3", "--comment", "program" + std::to_string(i)};
            programs.push_back(std::make_unique<BatchProcess>(arguments, folder.Path()));
        }
        std::vector<int> winners;
        for (int i = 0; i < Programs; ++i) {
            const Outcome outcome = programs[static_cast<std::size_t>(i)]->Wait();
            EXPECT_EQ(Lines(outcome.out).size(), static_cast<std::size_t>(SweepRows + 1)) << "round " << round;
            if (outcome.status == 0) {
                winners.push_back(i);
                EXPECT_EQ(outcome.err, "saveが終了しました\n");
            } else {
                EXPECT_EQ(outcome.status, 1) << outcome.err;
                EXPECT_NE(outcome.err.find("data/data3_00.dat already exists; nothing was written (--overwrite replaces the set)\n"),
                          std::string::npos)
                    << outcome.err;
                EXPECT_EQ(outcome.err.find("saveが終了しました"), std::string::npos) << outcome.err;
            }
        }
        ASSERT_EQ(winners.size(), 1u) << "round " << round;
        const std::vector<std::string> header = CrLfLines(ReadBytes(folder.Data() / "data3_00.dat"));
        ASSERT_GE(header.size(), 5u);
        EXPECT_EQ(header[4], CommentKey + "program" + std::to_string(winners[0])) << "round " << round;
        EXPECT_EQ(FolderEntries(folder.Data()).size(), 11u) << "round " << round;
    }
}

} // namespace
} // namespace fermisim::test
