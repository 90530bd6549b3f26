// fermisim-batch check: reports a set as it stands without changing it, and clears what
// an interrupted save left: --recover undoes or finishes the commit its journal records,
// --set-aside moves a journal out of the way; a damaged journal is never acted on.

#include "BatchTestSupport.h"

#include "files/resultset/FileSetWriter.h"
#include "files/resultset/ResultFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

namespace fermisim::test {
namespace {

class CheckCommandTest : public ::testing::Test {
protected:
    CheckCommandTest()
    {
        EXPECT_EQ(folder.Run({"run", "0", "39", "1e16", "--save", "3", "--comment", "old"}).status, 0);
        oldHeader = ReadBytes(HeaderFilePath(folder.Path(), "3"));
    }
    void TearDown() override { SetCommitStepHook({}); }

    std::filesystem::path Journal() const { return folder.Data() / "data3.journal"; }

    // A save of another set over set 3 whose every undo step fails: it leaves a journal
    // of a commit interrupted before its commit point.
    void LeaveAnInterruptedSave()
    {
        SetCommitStepHook([](CommitStep step, const std::filesystem::path&) {
            return step == CommitStep::MarkDone || step == CommitStep::Undo ? EIO : 0;
        });
        EXPECT_EQ(folder.Run({"run", "1", "39", "1e16", "45", "1e15", "--save", "3", "--overwrite"}).status, 1);
        SetCommitStepHook({});
        ASSERT_TRUE(std::filesystem::exists(Journal()));
    }

    WorkingFolder folder;
    std::string oldHeader;
};

TEST_F(CheckCommandTest, ASoundSetIsReportedSoundAndLeftAsItIs)
{
    const std::vector<std::string> before = FolderEntries(folder.Data());
    const Outcome outcome = folder.Run({"check", "3"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("  data3_10.dat: file, "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("journal data3.journal: none\nthe set is sound\n"), std::string::npos) << outcome.out;
    EXPECT_EQ(FolderEntries(folder.Data()), before);

    std::filesystem::remove(DataFilePath(folder.Path(), "3", 7));
    const Outcome missing = folder.Run({"check", "3"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("  data3_7.dat: missing\n"), std::string::npos) << missing.out;
}

TEST_F(CheckCommandTest, AnInterruptedSaveIsReportedThenUndoneByRecover)
{
    LeaveAnInterruptedSave();
    const std::vector<std::string> left = FolderEntries(folder.Data());

    const Outcome report = folder.Run({"check", "3"});
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.out.find("journal data3.journal: a save of 11 files interrupted before its commit point"),
              std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("  data3_1.dat.old-"), std::string::npos) << report.out;
    EXPECT_EQ(FolderEntries(folder.Data()), left) << "a report changes nothing";

    const Outcome recovered = folder.Run({"check", "3", "--recover"});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_NE(recovered.out.find("the interrupted save was undone\nafter it:\n"), std::string::npos) << recovered.out;
    EXPECT_EQ(ReadBytes(HeaderFilePath(folder.Path(), "3")), oldHeader);
    EXPECT_EQ(FolderEntries(folder.Data()).size(), 11u);
}

// An unfinished journal in the form of an earlier version, naming the set's own files as
// the writer names them, with no old files: it cannot tell which files its save wrote, so
// neither show nor --recover removes any, and both say so.
TEST_F(CheckCommandTest, AJournalThatCannotTellItsFilesRemovesNoneOfThem)
{
    const std::string rows = folder.Run({"show", "3"}).out;
    std::map<std::string, std::string> before;
    for (const std::string& name : FolderEntries(folder.Data()))
        before[name] = ReadBytes(folder.Data() / name);
    std::string crafted = std::string("fermisim commit journal 2") + '\0';
    for (const std::string& name : SetFileNames(HeaderFilePath(folder.Path(), "3")))
        crafted += name + '\0' + name + ".tmp-1" + '\0' + '\0';
    WriteBytes(Journal(), crafted + "end" + '\0');

    const Outcome shown = folder.Run({"show", "3"});
    EXPECT_EQ(shown.out, rows);
    EXPECT_NE(shown.err.find("前回途中で終わった保存を元に戻しきれません（data3_10.dat がこの保存のファイルか、古い形の記録からは分かりません"),
              std::string::npos)
        << shown.err;
    const Outcome recovered = folder.Run({"check", "3", "--recover"});
    EXPECT_EQ(recovered.status, 1);
    EXPECT_NE(recovered.err.find("data3_00.dat がこの保存のファイルか、古い形の記録からは分かりません（そのままにしました）"),
              std::string::npos)
        << recovered.err;
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(ReadBytes(folder.Data() / name), bytes) << name;
}

TEST_F(CheckCommandTest, ADamagedJournalIsNeverActedOnButCanBeSetAside)
{
    WriteBytes(folder.Path() / "victim", "victim");
    const std::string crafted = std::string("fermisim commit journal 2\0../victim\0../victim.tmp-1\0\0end\0", 57);
    WriteBytes(Journal(), crafted);

    const Outcome report = folder.Run({"check", "3"});
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.out.find("journal data3.journal: damaged (この記録のフォルダの外のファイルを指しています)"),
              std::string::npos)
        << report.out;
    const Outcome refused = folder.Run({"check", "3", "--recover"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--set-aside"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(Journal()), crafted);

    const Outcome aside = folder.Run({"check", "3", "--set-aside"});
    EXPECT_EQ(aside.status, 0) << aside.err;
    EXPECT_NE(aside.out.find("journal set aside as "), std::string::npos) << aside.out;
    EXPECT_FALSE(std::filesystem::exists(Journal()));
    EXPECT_EQ(ReadBytes(folder.Path() / "victim"), "victim");
    EXPECT_EQ(folder.Run({"run", "0", "39", "1e16", "--save", "3", "--overwrite"}).status, 0);
}

TEST(CheckCommandLine, RefusesWrongFormsAndNumbers)
{
    const WorkingFolder folder;
    EXPECT_EQ(folder.Run({"check"}).status, 2);
    EXPECT_EQ(folder.Run({"check", "3", "--recover", "--set-aside"}).status, 2);
    EXPECT_EQ(folder.Run({"check", "3", "--force"}).status, 2);
    const Outcome outOfRange = folder.Run({"check", "11"});
    EXPECT_EQ(outOfRange.status, 1);
    EXPECT_EQ(outOfRange.out, "");
}

} // namespace
} // namespace fermisim::test
