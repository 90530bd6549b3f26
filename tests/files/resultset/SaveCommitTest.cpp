// A save of a result set is all or nothing: interrupted by an error or by the death of
// the process at any step of its commit, the set is afterwards wholly the old one or
// wholly the new one, and loads without a warning.

#include "files/CommitSupport.h"
#include "files/FileObjectFixture.h"

#include "files/resultset/FileSetWriter.h"
#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

#include <cerrno>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace fermisim::test {
namespace {

const SetContents OldSet{"古い試料", 0, 1};
const SetContents NewSet{"新しい試料", 2, 2};
const SetContents ThirdSet{"三つ目の試料", 1, 4};
const std::vector<SetContents> BothSets{OldSet, NewSet};

struct StepCall {
    CommitStep step;
    std::filesystem::path file;
};

std::string StepName(CommitStep step)
{
    switch (step) {
    case CommitStep::WriteJournal: return "WriteJournal";
    case CommitStep::WriteTemporary: return "WriteTemporary";
    case CommitStep::SyncFile: return "SyncFile";
    case CommitStep::SyncFolder: return "SyncFolder";
    case CommitStep::MoveAside: return "MoveAside";
    case CommitStep::Rename: return "Rename";
    case CommitStep::MarkDone: return "MarkDone";
    case CommitStep::RemoveBackup: return "RemoveBackup";
    case CommitStep::RemoveJournal: return "RemoveJournal";
    case CommitStep::Undo: return "Undo";
    case CommitStep::Close: return "Close";
    }
    return "?";
}

std::string Describe(const StepCall& call)
{
    return StepName(call.step) + " " + call.file.filename().string();
}

class SaveCommitTest : public ::testing::Test {
protected:
    void TearDown() override { SetCommitStepHook({}); }

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }

    // An empty data folder holding only the old set 5.
    void StartWithOldSet()
    {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directory(DataFolder());
        SaveSet(folder.Path(), "5", OldSet);
    }

    // Saves the new set as set 5: the error's text, or nothing when the save succeeds.
    std::string SaveNewSetFailure()
    {
        try {
            SaveSet(folder.Path(), "5", NewSet);
        } catch (const FileError& error) {
            return error.what();
        }
        return {};
    }

    // The steps of a save of the new set over the old one that meets no failure.
    std::vector<StepCall> StepsOfASave()
    {
        StartWithOldSet();
        std::vector<StepCall> calls;
        SetCommitStepHook([&calls](CommitStep step, const std::filesystem::path& file) {
            calls.push_back({step, file});
            return 0;
        });
        SaveSet(folder.Path(), "5", NewSet);
        SetCommitStepHook({});
        return calls;
    }

    // Once the journal is marked done, the new set is the one kept: the calls after
    // MarkDone (the close of the journal, then the sync of the mark and its close) keep
    // the new set and say so when they fail.
    static std::size_t FirstCallAfterCommit(const std::vector<StepCall>& calls)
    {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].step == CommitStep::MarkDone)
                return i + 1;
        }
        ADD_FAILURE() << "a save without a MarkDone step";
        return calls.size();
    }

    // The first call once the mark is confirmed on disk: the save has succeeded, and
    // what follows only tidies up.
    static std::size_t FirstCallAfterConfirmation(const std::vector<StepCall>& calls)
    {
        for (std::size_t i = FirstCallAfterCommit(calls); i < calls.size(); ++i) {
            if (calls[i].step == CommitStep::RemoveBackup)
                return i;
        }
        ADD_FAILURE() << "a save that removes no backup";
        return calls.size();
    }

    // After a load put things right, the data folder holds the eleven files and nothing else.
    void ExpectOnlyTheSetsFiles(const std::string& context)
    {
        EXPECT_EQ(FolderEntries(DataFolder()).size(), 1u + DataFileCount) << context;
    }

    TemporaryFolder folder;
};

TEST_F(SaveCommitTest, AnErrorAtAnyStepLeavesTheOldSetOrKeepsTheNewOneAndSaysWhich)
{
    const std::vector<StepCall> calls = StepsOfASave();
    ASSERT_GT(calls.size(), 2u * (1 + DataFileCount));
    const std::size_t committed = FirstCallAfterCommit(calls);
    const std::size_t confirmed = FirstCallAfterConfirmation(calls);
    EXPECT_EQ(confirmed - committed, 3u) << "the close of the mark, its sync and that close";
    for (std::size_t failAt = 0; failAt < calls.size(); ++failAt) {
        const std::string context = "error at call " + std::to_string(failAt) + ": " + Describe(calls[failAt]);
        StartWithOldSet();
        std::size_t index = 0;
        SetCommitStepHook([&index, failAt](CommitStep, const std::filesystem::path&) { return index++ == failAt ? EIO : 0; });
        const std::string failure = SaveNewSetFailure();
        SetCommitStepHook({});

        if (failAt < committed) {
            EXPECT_NE(failure.find("保存できませんでした（読み書きの途中でエラーが起きました）"), std::string::npos)
                << context << ": " << failure;
            EXPECT_EQ(failure.find("戻すこともできません"), std::string::npos) << context << ": " << failure;
            EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), OldSet.sample) << context;
        } else if (failAt < confirmed) {
            EXPECT_NE(failure.find("新しいファイルは置き換え済みですが、ディスクに書き込まれたことを確かめられませんでした"),
                      std::string::npos)
                << context << ": " << failure;
            EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), NewSet.sample) << context;
        } else {
            EXPECT_EQ(failure, "") << context;
            EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), NewSet.sample) << context;
        }
        ExpectOnlyTheSetsFiles(context);
    }
}

TEST_F(SaveCommitTest, AProcessKilledAtAnyStepLeavesASetThatTheNextLoadPreviewOrSaveMakesWhole)
{
    const std::vector<StepCall> calls = StepsOfASave();
    const std::size_t committed = FirstCallAfterCommit(calls);
    constexpr int KilledStatus = 37;
    for (std::size_t killAt = 0; killAt < calls.size(); ++killAt) {
        const std::string context = "killed at call " + std::to_string(killAt) + ": " + Describe(calls[killAt]);
        StartWithOldSet();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            std::size_t index = 0;
            // _exit: no destructor, no rollback runs, as with kill -9.
            SetCommitStepHook([&index, killAt](CommitStep, const std::filesystem::path&) {
                if (index++ == killAt)
                    ::_exit(KilledStatus);
                return 0;
            });
            try {
                SaveSet(folder.Path(), "5", NewSet);
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == KilledStatus) << context;

        // The next load, preview or save of the set puts it right first.
        switch (killAt % 3) {
        case 0:
            break;
        case 1:
            EXPECT_TRUE(ReadRawHeaderLines(HeaderFilePath(folder.Path(), "5"), 5).has_value()) << context;
            ExpectOnlyTheSetsFiles(context + ", after the preview");
            break;
        case 2: {
            SaveSet(folder.Path(), "5", ThirdSet);
            EXPECT_EQ(LoadOutcome(folder.Path(), "5", {ThirdSet}), ThirdSet.sample) << context;
            ExpectOnlyTheSetsFiles(context + ", after the next save");
            continue;
        }
        }
        EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), killAt < committed ? OldSet.sample : NewSet.sample) << context;
        ExpectOnlyTheSetsFiles(context);
    }
}

// A second fault while the first one is being answered: the rollback (or, past the
// commit point, the keeping) meets an error or the death of the process at any of its
// steps. Whatever is durable then decides: the next load finds the set wholly old when
// the first fault came before the commit point, wholly new when it came after.
enum class SecondFault { Error, Death };

class TwoFaultsTest : public SaveCommitTest, public ::testing::WithParamInterface<SecondFault> {};

TEST_P(TwoFaultsTest, EveryPairOfFaultsLeavesTheSetWhollyOldOrWhollyNew)
{
    const std::vector<StepCall> calls = StepsOfASave();
    const std::size_t committed = FirstCallAfterCommit(calls);
    const std::size_t confirmed = FirstCallAfterConfirmation(calls);
    const SecondFault second = GetParam();
    constexpr int KilledStatus = 37;
    // The first fault at every step up to and including the sync of the done mark and its
    // close: every write, sync, rename and close, and every sync of the folder.
    for (std::size_t failAt = 0; failAt < confirmed; ++failAt) {
        // The second at every later call, until a save meets no further call.
        for (std::size_t secondAt = failAt + 1;; ++secondAt) {
            const std::string context = "error at call " + std::to_string(failAt) + " (" + Describe(calls[failAt])
                                      + "), then " + (second == SecondFault::Error ? "an error" : "death")
                                      + " at call " + std::to_string(secondAt);
            StartWithOldSet();
            std::size_t calledSteps = 0;
            const auto hook = [&calledSteps, failAt, secondAt, second](CommitStep, const std::filesystem::path&) {
                const std::size_t index = calledSteps++;
                if (index == failAt)
                    return EIO;
                if (index == secondAt && second == SecondFault::Death)
                    ::_exit(KilledStatus);
                return index == secondAt ? EIO : 0;
            };
            bool reached = true;
            if (second == SecondFault::Error) {
                SetCommitStepHook(hook);
                const std::string failure = SaveNewSetFailure();
                SetCommitStepHook({});
                reached = calledSteps > secondAt;
                EXPECT_NE(failure, "") << context;
            } else {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0) << std::strerror(errno);
                if (child == 0) {
                    SetCommitStepHook(hook);
                    SaveNewSetFailure();
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status)) << context;
                reached = WEXITSTATUS(status) == KilledStatus;
            }
            EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), failAt < committed ? OldSet.sample : NewSet.sample)
                << context;
            ExpectOnlyTheSetsFiles(context);
            if (!reached)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SecondFaults, TwoFaultsTest, ::testing::Values(SecondFault::Error, SecondFault::Death),
                         [](const ::testing::TestParamInfo<SecondFault>& row) {
                             return row.param == SecondFault::Error ? std::string("Error") : std::string("Death");
                         });

TEST_F(SaveCommitTest, ARollbackThatFailsSaysSoAndTheNextLoadFinishesIt)
{
    StartWithOldSet();
    const std::filesystem::path sixth = DataFilePath(folder.Path(), "5", 5);
    bool undoFails = true;
    SetCommitStepHook([&](CommitStep step, const std::filesystem::path& file) {
        if (step == CommitStep::Rename && file.filename() == sixth.filename())
            return EPERM;
        return step == CommitStep::Undo && undoFails ? EIO : 0;
    });
    const std::string failure = SaveNewSetFailure();
    EXPECT_NE(failure.find("data5_5.dat を保存できませんでした（書き込みが許可されていません）"), std::string::npos) << failure;
    EXPECT_NE(failure.find("元のファイルに戻すこともできませんでした"), std::string::npos) << failure;
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "data5.journal"));

    undoFails = false;
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), OldSet.sample);
    ExpectOnlyTheSetsFiles("after the load");
}

TEST_F(SaveCommitTest, AnUndoThatKeepsFailingLeavesTheSetReadableAndSaysHowToClearIt)
{
    StartWithOldSet();
    const std::string sixth = DataFilePath(folder.Path(), "5", 6).filename().string();
    bool undoFails = true;
    // The sixth file cannot be put back, by the save nor by the loads after it.
    SetCommitStepHook([&](CommitStep step, const std::filesystem::path& file) {
        if (step == CommitStep::MarkDone)
            return EIO;
        return step == CommitStep::Undo && undoFails && file.filename() == sixth ? EPERM : 0;
    });
    EXPECT_NE(SaveNewSetFailure().find("元のファイルに戻すこともできませんでした"), std::string::npos);

    const std::string loaded = LoadOutcome(folder.Path(), "5", BothSets);
    EXPECT_NE(loaded.find("warned: 前回途中で終わった保存を元に戻せません（" + sixth + ": 書き込みが許可されていません）"),
              std::string::npos)
        << loaded;
    EXPECT_NE(loaded.find("「fermisim-batch check 5 --recover」で元に戻せます"), std::string::npos) << loaded;
    try {
        SaveSet(folder.Path(), "5", ThirdSet);
        ADD_FAILURE() << "saved over a commit that could not be undone";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("何も保存していません"), std::string::npos) << error.what();
    }

    undoFails = false;
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), OldSet.sample);
    ExpectOnlyTheSetsFiles("once the undo could be done");
}

// The first name in the data folder that starts with the prefix.
std::string EntryStartingWith(const std::filesystem::path& folder, const std::string& prefix)
{
    for (const std::string& name : FolderEntries(folder)) {
        if (name.starts_with(prefix))
            return name;
    }
    ADD_FAILURE() << "no entry " << prefix << "*";
    return prefix;
}

// A journal left by a save killed at some step, and then files of someone else under the
// names it records: the recovery touches only what that save wrote and moved aside.
class ForeignFilesAfterAKilledSave : public SaveCommitTest {
protected:
    // Saves the new set as set 5 in a child process that dies at the first call of step.
    void KillSaveAt(CommitStep killAt)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            SetCommitStepHook([killAt](CommitStep step, const std::filesystem::path&) {
                if (step == killAt)
                    ::_exit(37);
                return 0;
            });
            SaveNewSetFailure();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 37);
        ASSERT_TRUE(std::filesystem::exists(DataFolder() / "data5.journal"));
    }
};

TEST_F(ForeignFilesAfterAKilledSave, ASetCopiedInOverAnUnfinishedSaveOfANewNumberIsLeftAsItIs)
{
    std::filesystem::create_directory(DataFolder());
    KillSaveAt(CommitStep::WriteTemporary);
    // The user copies a set 5 in from elsewhere.
    const TemporaryFolder elsewhere;
    std::filesystem::create_directory(elsewhere.Path() / "data");
    SaveSet(elsewhere.Path(), "5", ThirdSet);
    for (const std::string& name : FolderEntries(elsewhere.Path() / "data"))
        std::filesystem::copy_file(elsewhere.Path() / "data" / name, DataFolder() / name);

    const std::string loaded = LoadOutcome(folder.Path(), "5", {ThirdSet});

    EXPECT_NE(loaded.find("warned: 前回途中で終わった保存を元に戻しました（data5_10.dat はこの保存が書いたファイルではありません"),
              std::string::npos)
        << loaded;
    for (const std::string& name : FolderEntries(elsewhere.Path() / "data"))
        EXPECT_EQ(ReadBytes(DataFolder() / name), ReadBytes(elsewhere.Path() / "data" / name)) << name;
    ExpectOnlyTheSetsFiles("the journal and the temporaries are gone");
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", {ThirdSet}), ThirdSet.sample);
}

TEST_F(ForeignFilesAfterAKilledSave, AFinishedSaveKeepsABackupThatIsNotItsOwn)
{
    StartWithOldSet();
    KillSaveAt(CommitStep::RemoveBackup);
    // The user has put a file of their own under the name of the backup of data file 3.
    const std::string kept = EntryStartingWith(DataFolder(), "data5_3.dat.old-");
    std::filesystem::remove(DataFolder() / kept);
    WriteBytes(DataFolder() / kept, "kept by the user");

    const std::string loaded = LoadOutcome(folder.Path(), "5", BothSets);

    EXPECT_EQ(loaded, "warned: 前回の保存の後片付けをしました（" + kept + " はこの保存が脇へ移したファイルではありません（そのままにしました））");
    EXPECT_EQ(ReadBytes(DataFolder() / kept), "kept by the user");
    EXPECT_EQ(FolderEntries(DataFolder()).size(), 2u + DataFileCount) << "the other backups and the journal are gone";
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), NewSet.sample);
}

TEST_F(ForeignFilesAfterAKilledSave, AnUndoNeverPutsBackABackupThatIsNotItsOwnAndSaysTheSetIsMixed)
{
    for (const bool link : {true, false}) {
        const std::string context = link ? "a link" : "a stale file";
        StartWithOldSet();
        KillSaveAt(CommitStep::MarkDone);
        const std::string stale = EntryStartingWith(DataFolder(), "data5_3.dat.old-");
        std::filesystem::remove(DataFolder() / stale);
        WriteBytes(folder.Path() / "elsewhere", "not the old data file");
        if (link)
            std::filesystem::create_symlink(folder.Path() / "elsewhere", DataFolder() / stale);
        else
            std::filesystem::copy_file(folder.Path() / "elsewhere", DataFolder() / stale);

        const std::string loaded = LoadOutcome(folder.Path(), "5", BothSets);

        EXPECT_NE(loaded.find("warned: 前回途中で終わった保存を元に戻しきれません（" + stale
                              + " はこの保存が脇へ移したファイルではありません"),
                  std::string::npos)
            << context << ": " << loaded;
        EXPECT_NE(loaded.find("check 5 --set-aside"), std::string::npos) << context << ": " << loaded;
        EXPECT_FALSE(std::filesystem::is_symlink(DataFilePath(folder.Path(), "5", 3))) << context;
        EXPECT_NE(ReadBytes(DataFilePath(folder.Path(), "5", 3)), "not the old data file") << context;
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / "data5.journal")) << context << ": the set stays marked";
        EXPECT_EQ(ReadBytes(folder.Path() / "elsewhere"), "not the old data file") << context;
    }
}

TEST_F(SaveCommitTest, ASaveRemovesTemporariesLeftBesideItsSetAndKeepsEverythingElse)
{
    StartWithOldSet();
    const std::vector<std::string> removed{"data5_1.dat.tmp", "data5_2.dat.tmp-99-0-1"};
    const std::vector<std::string> kept{"data5_3.dat.old-99-0-1", "data6_1.dat.tmp", "data5_4.dat.tmp-x", "notes.txt"};
    for (const std::string& name : removed)
        WriteBytes(DataFolder() / name, "left by an interrupted save");
    for (const std::string& name : kept)
        WriteBytes(DataFolder() / name, "not this save's to remove");

    SaveSet(folder.Path(), "5", NewSet);

    for (const std::string& name : removed)
        EXPECT_FALSE(std::filesystem::exists(DataFolder() / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(ReadBytes(DataFolder() / name), "not this save's to remove") << name;
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), NewSet.sample);
}

TEST_F(SaveCommitTest, AGroupForAMissingFolderFailsWithThatCauseAlone)
{
    const std::filesystem::path missing = folder.Path() / "option" / "option.DAT";
    try {
        WriteFileSet({{missing, "//12345\r\n"}}, std::nullopt);
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + missing.string() + " を保存できませんでした（保存先のフォルダがありません）");
    }
}

TEST_F(SaveCommitTest, AJournalCutBeforeItsEndIsDroppedAndMovesNothing)
{
    StartWithOldSet();
    // A journal naming an unrelated file as backup of a result file must never move it.
    const std::filesystem::path target = std::filesystem::absolute(DataFilePath(folder.Path(), "5", 1));
    const std::string cut = std::string("fermisim commit journal 1\0", 26) + target.string() + std::string("\0", 1)
                          + target.string() + ".tmp-1" + std::string("\0", 1);
    WriteBytes(DataFolder() / "data5.journal", cut);
    WriteBytes(DataFolder() / "unrelated.txt", "keep me");

    EXPECT_EQ(LoadOutcome(folder.Path(), "5", BothSets), OldSet.sample);
    EXPECT_EQ(ReadBytes(DataFolder() / "unrelated.txt"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "data5.journal"));
}

} // namespace
} // namespace fermisim::test
