// Saves and loads of one result set at the same time never mix two sets: each holds the
// set's lock, a second one waits and is refused with a message when the wait is too
// long, and a lock left by a dead program does not block. Also what a save keeps of the
// files it replaces: permission bits; a symbolic link is replaced itself, never written through.

#include "files/CommitSupport.h"
#include "files/FileObjectFixture.h"

#include "files/resultset/FileLock.h"
#include "files/resultset/ResultFiles.h"
#include "files/resultset/ResultSetAccess.h"
#include "base/Errors.h"

#include <atomic>
#include <barrier>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fermisim::test {
namespace {

// Three sets with different sample names; the tests treat any load result other than one of these
// names as a mixed or failed load.
const SetContents OldSet{"古い試料", 0, 1};
const SetContents SetA{"試料Ａ", 1, 2};
const SetContents SetB{"試料Ｂ", 2, 4};
const std::vector<SetContents> AllSets{OldSet, SetA, SetB};

class SetLockTest : public ::testing::Test {
protected:
    // Every test starts with the data folder and a whole set 5 saved from OldSet.
    SetLockTest()
    {
        std::filesystem::create_directory(DataFolder());
        SaveSet(folder.Path(), "5", OldSet);
    }

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }

    // The message of the FileError an operation throws; "" when it throws none.
    template <typename Operation>
    static std::string FailureOf(Operation operation)
    {
        try {
            operation();
        } catch (const FileError& error) {
            return error.what();
        }
        return {};
    }

    TemporaryFolder folder;
};

TEST_F(SetLockTest, TwoThreadsSavingOneNumberWhileAThirdLoadsItNeverMixTwoSets)
{
    // The race is repeated so that different orders of the two savers and the loader occur.
    constexpr int Rounds = 25;
    for (int round = 0; round < Rounds; ++round) {
        // The barrier of three releases the savers and the loader together, so the two saves
        // overlap.
        std::barrier start(3);
        // It is atomic because the main thread clears it while the loader thread reads it.
        std::atomic<bool> saving{true};
        // Only the loader thread writes it, and it is read after join, so it needs no lock.
        std::vector<std::string> loads;
        std::thread saverA([&] {
            start.arrive_and_wait();
            EXPECT_EQ(FailureOf([&] { SaveSet(folder.Path(), "5", SetA); }), "") << "round " << round;
        });
        std::thread saverB([&] {
            start.arrive_and_wait();
            EXPECT_EQ(FailureOf([&] { SaveSet(folder.Path(), "5", SetB); }), "") << "round " << round;
        });
        std::thread loader([&] {
            start.arrive_and_wait();
            // As fast as a person can press the preview, not in a loop that starves the savers.
            while (saving) {
                loads.push_back(LoadOutcome(folder.Path(), "5", AllSets));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        saverA.join();
        saverB.join();
        // It is cleared only after both saves have ended, so the loader's last loads see a
        // finished set.
        saving = false;
        loader.join();

        // Every load saw one whole set, either the old one or one of the two new ones.
        for (const std::string& load : loads)
            EXPECT_TRUE(load == OldSet.sample || load == SetA.sample || load == SetB.sample) << "round " << round << ": " << load;
        const std::string kept = LoadOutcome(folder.Path(), "5", AllSets);
        // Whichever save took the lock last wins, so either new set is accepted, but the old one
        // is not.
        EXPECT_TRUE(kept == SetA.sample || kept == SetB.sample) << "round " << round << ": " << kept;
        // The count leaves no room for a lock file or temporaries once both saves have ended.
        EXPECT_EQ(FolderEntries(DataFolder()).size(), 1u + DataFileCount) << "round " << round;
    }
}

TEST_F(SetLockTest, TwoProcessesSavingOneNumberLeaveOneWholeSet)
{
    constexpr int Rounds = 10;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<pid_t> children;
        for (const SetContents& contents : {SetA, SetB}) {
            // Separate processes rather than threads, so the lock must hold across processes and
            // not only within one.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child reports only through its exit status; _exit ends it without running
                // the copied process's destructors or atexit handlers.
                const std::string failure = FailureOf([&] { SaveSet(folder.Path(), "5", contents); });
                ::_exit(failure.empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            // Both children are reaped before the load, so the load sees the final state.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        const std::string kept = LoadOutcome(folder.Path(), "5", AllSets);
        EXPECT_TRUE(kept == SetA.sample || kept == SetB.sample) << "round " << round << ": " << kept;
    }
}

TEST_F(SetLockTest, ASetLockedTooLongIsRefusedWithAMessageAndNothingWritten)
{
    const std::string before = ReadBytes(HeaderFilePath(folder.Path(), "5"));
    // The test takes the lock itself with no wait; while it holds the lock, the save and the load
    // below must give up with a message.
    const FileLock held(SetLockPath(HeaderFilePath(folder.Path(), "5")), std::chrono::milliseconds(0));
    ASSERT_EQ(held.Result(), FileLock::Outcome::Locked);

    const std::string saveFailure = FailureOf([&] { SaveSet(folder.Path(), "5", SetA); });
    // ReadRawHeaderLines is used as the load, and it must be refused in the same way as the save.
    const std::string loadFailure = FailureOf([&] { ReadRawHeaderLines(HeaderFilePath(folder.Path(), "5"), 1); });

    const std::string header = HeaderFilePath(folder.Path(), "5").string();
    EXPECT_EQ(saveFailure, "ファイル " + header + " を保存できませんでした（別のプログラムがこの番号の結果を書き込み中です）");
    EXPECT_EQ(loadFailure, "ファイル " + header + " を読み込めませんでした（別のプログラムがこの番号の結果を書き込み中です）");
    EXPECT_EQ(ReadBytes(HeaderFilePath(folder.Path(), "5")), before);
    EXPECT_EQ(FailureOf([&] { SaveSet(folder.Path(), "05", SetA); }), "") << "05 is another set with its own lock";
}

TEST_F(SetLockTest, ASaveWaitsForALockReleasedSoon)
{
    // Held through a unique_ptr so that another thread can release it with reset.
    auto held = std::make_unique<FileLock>(SetLockPath(HeaderFilePath(folder.Path(), "5")), std::chrono::milliseconds(0));
    ASSERT_EQ(held->Result(), FileLock::Outcome::Locked);
    std::thread release([&held] {
        // Released after a quarter of LockWait, well before the waiting save would give up.
        std::this_thread::sleep_for(LockWait / 4);
        held.reset();
    });

    const std::string failure = FailureOf([&] { SaveSet(folder.Path(), "5", SetA); });
    release.join();

    EXPECT_EQ(failure, "");
    // The save that waited went through and wrote SetA.
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", AllSets), SetA.sample);
}

// A save that is to keep an existing set looks under the lock: a set written while it
// waited for the lock is kept, and the save writes nothing.
TEST_F(SetLockTest, ASetWrittenWhileAKeepingSaveWaitsIsKept)
{
    // The test holds set 6's lock, so the saver below has to wait for it.
    auto held = std::make_unique<FileLock>(SetLockPath(HeaderFilePath(folder.Path(), "6")), std::chrono::milliseconds(0));
    ASSERT_EQ(held->Result(), FileLock::Outcome::Locked);
    std::string failure;
    bool refusedAsExisting = false;
    std::thread saver([&] {
        try {
            // With ExistingSet::Keep the save must refuse if set 6 exists once it holds the lock.
            SaveSet(folder.Path(), "6", SetA, ExistingSet::Keep);
        } catch (const ResultSetExists& error) {
            refusedAsExisting = error.headerFile == HeaderFilePath(folder.Path(), "6");
        } catch (const FileError& error) {
            failure = error.what();
        }
    });
    // Long enough for the saver to be waiting for the lock, well inside LockWait.
    std::this_thread::sleep_for(LockWait / 10);
    EXPECT_EQ(FolderEntries(DataFolder()).size(), 2u + DataFileCount) << "set 5, the lock file, nothing written yet";
    const std::string otherHeader = ReadBytes(HeaderFilePath(folder.Path(), "5"));
    // Set 6's header appears while the saver waits; the test writes it directly, under the lock it
    // holds.
    WriteBytes(HeaderFilePath(folder.Path(), "6"), otherHeader);
    // Releasing the lock lets the saver look for set 6 again, and it now finds it.
    held.reset();
    saver.join();

    // failure is streamed, so if a FileError came instead of the refusal, its message is shown.
    EXPECT_TRUE(refusedAsExisting) << failure;
    EXPECT_EQ(ReadBytes(HeaderFilePath(folder.Path(), "6")), otherHeader);
    // No data file of set 6 exists, so the refusal came before any write.
    EXPECT_FALSE(std::filesystem::exists(DataFilePath(folder.Path(), "6", 1)));
}

TEST_F(SetLockTest, ALockLeftByADeadProgramDoesNotBlock)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit below skips this FileLock's destructor, so the lock file stays behind as a dead
        // program would leave it.
        const FileLock held(SetLockPath(HeaderFilePath(folder.Path(), "5")), std::chrono::milliseconds(0));
        ::_exit(held.Result() == FileLock::Outcome::Locked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(DataFolder() / "data5.lock")) << "the dead program left its lock file";

    EXPECT_EQ(FailureOf([&] { SaveSet(folder.Path(), "5", SetA); }), "");
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", AllSets), SetA.sample);
    // The save that took over the stale lock leaves no lock file behind.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "data5.lock"));
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file type; if stat fails it
// records a failure and returns 0 from the zeroed struct.
mode_t PermissionBits(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(SetLockTest, ASaveKeepsThePermissionBitsOfTheFilesItReplaces)
{
    // Three different modes, one of them read-only, so each replaced file is checked against its
    // own bits.
    const struct {
        std::filesystem::path file;
        mode_t mode;
    } rows[] = {
        {HeaderFilePath(folder.Path(), "5"), 0600},
        {DataFilePath(folder.Path(), "5", 2), 0640},
        {DataFilePath(folder.Path(), "5", 10), 0444},
    };
    for (const auto& row : rows)
        ASSERT_EQ(::chmod(row.file.c_str(), row.mode), 0);
    if (::geteuid() != 0) {
        // Only root may replace a write-protected file.
        ASSERT_EQ(::chmod(rows[2].file.c_str(), 0644), 0);
    }

    SaveSet(folder.Path(), "5", SetA);

    for (const auto& row : rows)
        EXPECT_EQ(PermissionBits(row.file), ::geteuid() != 0 && row.mode == 0444 ? 0644 : row.mode) << row.file;
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", AllSets), SetA.sample);
}

TEST_F(SetLockTest, ResultFilesThatAreSymbolicLinksAreReplacedAndWhatTheyPointToIsNeverWritten)
{
    // Links planted in a result folder that was passed around: to a file of the user's,
    // and to a place where a new file would appear.
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    WriteBytes(elsewhere / "users-file", "keep me");
    const std::filesystem::path linked = DataFilePath(folder.Path(), "5", 3);
    std::filesystem::remove(linked);
    // A relative target, resolved from the link's folder, that reaches a real file outside the
    // data folder.
    std::filesystem::create_symlink("../elsewhere/users-file", linked);
    const std::filesystem::path dangling = DataFilePath(folder.Path(), "5", 4);
    std::filesystem::remove(dangling);
    // A dangling link: its target does not exist, so writing through it would create a new file
    // elsewhere.
    std::filesystem::create_symlink(elsewhere / "new-file", dangling);
    // Set 6 is saved with the same contents to give reference bytes for data files 3 and 4.
    SaveSet(folder.Path(), "6", SetA);

    SaveSet(folder.Path(), "5", SetA);

    EXPECT_FALSE(std::filesystem::is_symlink(linked));
    EXPECT_FALSE(std::filesystem::is_symlink(dangling));
    // The path is now a regular file holding the same bytes as set 6's matching file.
    EXPECT_EQ(ReadBytes(linked), ReadBytes(DataFilePath(folder.Path(), "6", 3)));
    EXPECT_EQ(ReadBytes(dangling), ReadBytes(DataFilePath(folder.Path(), "6", 4)));
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", AllSets), SetA.sample);
    EXPECT_EQ(ReadBytes(elsewhere / "users-file"), "keep me");
    // Only the user's file is left elsewhere, so the dangling link's target was never created.
    EXPECT_EQ(FolderEntries(elsewhere), std::vector<std::string>{"users-file"});
}

} // namespace
} // namespace fermisim::test
