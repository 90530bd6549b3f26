// fermisim-batch run --save under strace: an error injected into one system call of the
// save (close, fsync, rename, unlink, write), the same with every later rename or unlink
// failing too, and the program killed at each of those calls. Afterwards "show" finds the
// old set or the new one wholly, the one the save said it left, and "check" calls it sound.

#include "BatchTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace fermisim::test {
namespace {

const std::vector<std::string> OldRun{"run", "0", "50", "1e16", "--save", "5", "--sample", "old"};
const std::vector<std::string> NewRun{"run", "0", "50", "1e17", "--save", "5", "--overwrite", "--sample", "new"};
const std::vector<std::string> TracedCalls{"close", "fsync", "renameat", "unlinkat", "write"};

// One traced call of a save that meets no fault: its name, its count among calls of that
// name (from 1), and how many renames and unlinks came before it.
struct TracedCall {
    std::string name;
    int count;
    int renamesBefore;
    int unlinksBefore;
};

class SystemCallFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("strace -V >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace is not installed";
        oldRows_ = folder_.RunExecutable(OldRun).out;
        ASSERT_EQ(folder_.RunExecutable({"show", "5"}).out, oldRows_);
        std::filesystem::copy(folder_.Data(), pristine_.Path() / "data");
        newRows_ = folder_.RunExecutable(NewRun).out;
        calls_ = CallsOfASave();
    }

    // The calls of a save of the new set over the old one, in order.
    std::vector<TracedCall> CallsOfASave()
    {
        Restore();
        const std::filesystem::path log = streams_.Path() / "trace";
        std::string names;
        for (const std::string& name : TracedCalls)
            names += (names.empty() ? "" : ",") + name;
        EXPECT_EQ(SaveUnder("-o " + log.string() + " -e trace=" + names), 0);
        std::map<std::string, int> counts;
        std::vector<TracedCall> calls;
        std::ifstream trace(log);
        for (std::string line; std::getline(trace, line);) {
            const std::size_t open = line.find('(');
            if (open == std::string::npos || line.find("resumed>") != std::string::npos)
                continue;
            std::string name = line.substr(0, open);
            name = name.substr(name.find_last_of(' ') + 1);
            if (!counts.contains(name) && std::find(TracedCalls.begin(), TracedCalls.end(), name) == TracedCalls.end())
                continue;
            calls.push_back({name, ++counts[name], counts["renameat"], counts["unlinkat"]});
        }
        return calls;
    }

    // The data folder as it was with the old set alone.
    void Restore()
    {
        std::filesystem::remove_all(folder_.Data());
        std::filesystem::copy(pristine_.Path() / "data", folder_.Data());
    }

    // Runs the save of the new set under strace with these options; its exit status (-1
    // when a signal ended it), its standard error in saveErr_.
    int SaveUnder(const std::string& straceOptions)
    {
        std::string command = "cd '" + folder_.Path().string() + "' && exec strace -f -qq " + straceOptions + " '" BATCH_EXE "'";
        for (const std::string& argument : NewRun)
            command += " " + argument;
        const std::filesystem::path err = streams_.Path() / "err";
        command += " >/dev/null 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        std::ifstream errFile(err);
        std::stringstream text;
        text << errFile.rdbuf();
        saveErr_ = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // After a save that met faults: the set shows as the old or the new one wholly (the
    // new one when the save succeeded or said its files are in place, the old one when
    // it said it saved nothing), and check then calls it sound.
    void ExpectWholeSet(int saveStatus, const std::string& context)
    {
        const Outcome shown = folder_.RunExecutable({"show", "5"});
        EXPECT_EQ(shown.status, 0) << context << ": " << shown.err << "\nsave: " << saveErr_;
        const bool isOld = shown.out == oldRows_;
        const bool isNew = shown.out == newRows_;
        EXPECT_TRUE(isOld || isNew) << context << ": a mixed set\nsave: " << saveErr_ << "\nshow: " << shown.err;
        const bool saidKept = saveErr_.find("新しいファイルは置き換え済み") != std::string::npos;
        if (saveStatus == 0 || saidKept) {
            EXPECT_TRUE(isNew) << context << ": the save kept the new set, show found the old\nsave: " << saveErr_;
        } else if (saveStatus > 0 && saveErr_.find("保存できませんでした") != std::string::npos) {
            EXPECT_TRUE(isOld) << context << ": the save said it failed, show found the new set\nsave: " << saveErr_;
        }
        const Outcome checked = folder_.RunExecutable({"check", "5"});
        EXPECT_TRUE(Contains(checked.out, "the set is sound\n")) << context << ":\n" << checked.out;
    }

    WorkingFolder folder_;
    TemporaryFolder pristine_;
    TemporaryFolder streams_;
    std::string oldRows_;
    std::string newRows_;
    std::string saveErr_;
    std::vector<TracedCall> calls_;
};

TEST_F(SystemCallFaultTest, AnErrorInAnyCallOfTheSaveLeavesAWholeSetAsTheSaveSays)
{
    ASSERT_GT(calls_.size(), 50u);
    for (const TracedCall& call : calls_) {
        const std::string context = "EIO at " + call.name + " #" + std::to_string(call.count);
        Restore();
        const int status = SaveUnder("-o /dev/null -e inject=" + call.name + ":error=EIO:when=" + std::to_string(call.count));
        ExpectWholeSet(status, context);
    }
}

TEST_F(SystemCallFaultTest, AnErrorInACloseOrSyncAndThenInEveryLaterRenameOrUnlinkLeavesAWholeSet)
{
    for (const TracedCall& call : calls_) {
        if (call.name != "close" && call.name != "fsync")
            continue;
        for (const std::string second : {"renameat", "unlinkat"}) {
            const int before = second == "renameat" ? call.renamesBefore : call.unlinksBefore;
            const std::string context = "EIO at " + call.name + " #" + std::to_string(call.count) + ", then at every "
                                      + second + " after #" + std::to_string(before);
            Restore();
            const int status = SaveUnder("-o /dev/null -e inject=" + call.name + ":error=EIO:when=" + std::to_string(call.count)
                                         + " -e inject=" + second + ":error=EIO:when=" + std::to_string(before + 1) + "+");
            ExpectWholeSet(status, context);
        }
    }
}

TEST_F(SystemCallFaultTest, TheProgramKilledAtAnyCallOfTheSaveLeavesASetTheNextShowMakesWhole)
{
    for (const TracedCall& call : calls_) {
        const std::string context = "killed at " + call.name + " #" + std::to_string(call.count);
        Restore();
        const int status = SaveUnder("-o /dev/null -e inject=" + call.name + ":signal=SIGKILL:when=" + std::to_string(call.count));
        EXPECT_EQ(status, -1) << context << ": not killed\n" << saveErr_;
        ExpectWholeSet(status, context);
    }
}

} // namespace
} // namespace fermisim::test
