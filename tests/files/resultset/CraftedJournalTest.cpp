// A commit journal is data from the disk, never a command: one crafted to name files
// outside its set, or planted as a link or a FIFO, is refused as damaged. Nothing it
// names is touched, the set loads as its files stand with a message naming the journal
// and what to do, a save of the set is refused, and a preview still shows the header.

#include "files/CommitSupport.h"
#include "files/FileObjectFixture.h"

#include "files/resultset/FileSetWriter.h"
#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

#include <map>

#include <sys/stat.h>

namespace fermisim::test {
namespace {

const SetContents Saved{"保存した試料", 0, 1};
const SetContents Other{"別の試料", 1, 2};
const SetContents NewSet{"新しい試料", 2, 4};

std::string Field(const std::string& text)
{
    return text + std::string(1, '\0');
}

std::string Journal2(const std::vector<std::string>& fields)
{
    std::string bytes = Field("fermisim commit journal 2");
    for (const std::string& field : fields)
        bytes += Field(field);
    return bytes + Field("end");
}

// A journal's bytes, built from the folder of the test (the victim's path is absolute).
struct CraftedCase {
    std::string name;
    std::string (*bytes)(const std::filesystem::path& folder);
};

std::string Victim(const std::filesystem::path& folder)
{
    return (folder / "victim").string();
}

const CraftedCase CraftedCases[] = {
    {"FirstFormatNamingAFileOutsideTheFolder",
     [](const std::filesystem::path& folder) {
         return Field("fermisim commit journal 1") + Field(Victim(folder)) + Field(Victim(folder) + ".tmp-x") + Field("")
              + Field("end");
     }},
    {"FirstFormatNamingTheSetsFileThroughAnotherFolder",
     [](const std::filesystem::path& folder) {
         const std::string target = (folder / "data" / ".." / "victim").string();
         return Field("fermisim commit journal 1") + Field(target) + Field(target + ".tmp-1") + Field("") + Field("end");
     }},
    {"AbsoluteTarget",
     [](const std::filesystem::path& folder) { return Journal2({Victim(folder), Victim(folder) + ".tmp-1", ""}); }},
    {"TargetThatClimbsOut", [](const std::filesystem::path&) { return Journal2({"../victim", "../victim.tmp-1", ""}); }},
    {"BackupThatClimbsOut",
     [](const std::filesystem::path&) {
         return Journal2({"data5_1.dat", "data5_1.dat.tmp-1", "data5_1.dat.old-/../../victim"});
     }},
    {"BackupOfAForeignName",
     [](const std::filesystem::path&) { return Journal2({"data5_1.dat", "data5_1.dat.tmp-1", "victim"}); }},
    {"AnotherSetsFile", [](const std::filesystem::path&) { return Journal2({"data6_1.dat", "data6_1.dat.tmp-1", ""}); }},
    {"AnotherSetsFileAsTemporary",
     [](const std::filesystem::path&) { return Journal2({"data5_1.dat", "data6_1.dat", "data5_1.dat.old-1"}); }},
    {"SuffixTheWriterNeverForms",
     [](const std::filesystem::path&) { return Journal2({"data5_1.dat", "data5_1.dat.tmp-x", "data5_1.dat.old-x"}); }},
    {"TwoSuffixesInOneCommit",
     [](const std::filesystem::path&) {
         return Journal2({"data5_1.dat", "data5_1.dat.tmp-1", "", "data5_2.dat", "data5_2.dat.tmp-2", ""});
     }},
    {"OneFileTwice",
     [](const std::filesystem::path&) {
         return Journal2({"data5_1.dat", "data5_1.dat.tmp-1", "", "data5_1.dat", "data5_1.dat.tmp-1", ""});
     }},
    {"BytesAfterTheEnd",
     [](const std::filesystem::path&) { return Journal2({"data5_1.dat", "data5_1.dat.tmp-1", ""}) + "rm -rf"; }},
    {"NoJournalAtAll", [](const std::filesystem::path&) { return std::string("#!/bin/sh\nrm -rf ~\n"); }},
};

class CraftedJournalTest : public ::testing::TestWithParam<CraftedCase> {
protected:
    CraftedJournalTest()
    {
        std::filesystem::create_directory(DataFolder());
        SaveSet(folder.Path(), "5", Saved);
        SaveSet(folder.Path(), "6", Other);
        WriteBytes(folder.Path() / "victim", "victim");
        WriteBytes(folder.Path() / "victim.tmp-1", "victim's neighbour");
    }

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path JournalPath() const { return DataFolder() / "data5.journal"; }

    // Everything that must stay as it was: the victims, the other set, the journal itself.
    void ExpectNothingTouched(const std::string& journalBytes, const std::string& context)
    {
        EXPECT_EQ(ReadBytes(folder.Path() / "victim"), "victim") << context;
        EXPECT_EQ(ReadBytes(folder.Path() / "victim.tmp-1"), "victim's neighbour") << context;
        EXPECT_EQ(LoadOutcome(folder.Path(), "6", {Other}), Other.sample) << context;
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(JournalPath(), error))) {
            EXPECT_EQ(ReadBytes(JournalPath()), journalBytes) << context;
        }
    }

    // The load goes on with the files as they stand and says what is wrong and what to do.
    void ExpectLoadWarnsAndReadsTheSet(const std::string& context)
    {
        const std::string loaded = LoadOutcome(folder.Path(), "5", {Saved});
        EXPECT_NE(loaded.find("warned: 記録 data5.journal が壊れています"), std::string::npos) << context << ": " << loaded;
        EXPECT_NE(loaded.find("fermisim-batch check 5 --set-aside"), std::string::npos) << context << ": " << loaded;
        EXPECT_TRUE(ReadRawHeaderLines(HeaderFilePath(folder.Path(), "5"), 2).has_value()) << context;
    }

    void ExpectSaveRefused(const std::string& context)
    {
        try {
            SaveSet(folder.Path(), "5", NewSet);
            ADD_FAILURE() << context << ": the save went on past a damaged journal";
        } catch (const FileError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("data5_00.dat を保存できませんでした（記録 data5.journal が壊れています"), std::string::npos)
                << context << ": " << text;
            EXPECT_NE(text.find("何も保存していません"), std::string::npos) << context << ": " << text;
        }
    }

    TemporaryFolder folder;
};

TEST_P(CraftedJournalTest, IsRefusedAsDamagedAndTouchesNothing)
{
    const std::string bytes = GetParam().bytes(folder.Path());
    WriteBytes(JournalPath(), bytes);

    ExpectLoadWarnsAndReadsTheSet(GetParam().name);
    ExpectSaveRefused(GetParam().name);
    ExpectNothingTouched(bytes, GetParam().name);
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", {Saved}).substr(0, 7), "warned:") << "the journal stays until cleared";
}

INSTANTIATE_TEST_SUITE_P(Cases, CraftedJournalTest, ::testing::ValuesIn(CraftedCases),
                         [](const ::testing::TestParamInfo<CraftedCase>& row) { return row.param.name; });

// Journals that name only this set's files, as the writer forms the names, but were not
// written by a save of these files: nothing they name is removed or put back unless it is
// what their save wrote or moved aside, so every file stays as it is and is named.
struct OwnNamesCase {
    std::string name;
    std::string bytes;
    std::string warning;  // the start of the load's warning
    bool journalStays;    // the set stays marked until the journal is cleared
};

std::string OwnNamesWithoutBackups(const std::string& marker, const std::string& identities)
{
    std::string bytes = Field(marker);
    for (const std::string& name : SetFileNames(std::filesystem::path("data5_00.dat")))
        bytes += Field(name) + Field(name + ".tmp-1") + Field("") + identities;
    return bytes + Field("end");
}

const OwnNamesCase OwnNamesCases[] = {
    {"UnfinishedWithoutIdentities", OwnNamesWithoutBackups("fermisim commit journal 2", ""),
     "warned: 前回途中で終わった保存を元に戻しきれません（data5_10.dat がこの保存のファイルか、古い形の記録からは分かりません", true},
    {"UnfinishedNamingOtherContents", OwnNamesWithoutBackups("fermisim commit journal 3", Field("3") + Field("7") + Field("") + Field("") + Field("") + Field("")),
     "warned: 前回途中で終わった保存を元に戻しました（data5_10.dat はこの保存が書いたファイルではありません", false},
    {"DoneWithoutIdentities",
     Journal2({"data5_1.dat", "data5_1.dat.tmp-1", "data5_1.dat.old-1"}) + std::string("done\0", 5),
     "warned: 前回の保存の後片付けをしました（data5_1.dat.old-1 がこの保存のファイルか、古い形の記録からは分かりません", false},
};

class OwnNamesJournalTest : public CraftedJournalTest {};

TEST_F(OwnNamesJournalTest, RemovesNoneOfTheSetsFilesNorABackupTheUserKept)
{
    for (const OwnNamesCase& row : OwnNamesCases) {
        WriteBytes(JournalPath(), row.bytes);
        WriteBytes(DataFolder() / "data5_1.dat.old-1", "kept by the user");
        std::map<std::string, std::string> before;
        for (const std::string& name : SetFileNames(HeaderFilePath(folder.Path(), "5")))
            before[name] = ReadBytes(DataFolder() / name);

        const std::string loaded = LoadOutcome(folder.Path(), "5", {Saved});

        EXPECT_TRUE(loaded.starts_with(row.warning)) << row.name << ": " << loaded;
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(ReadBytes(DataFolder() / name), bytes) << row.name;
        EXPECT_EQ(ReadBytes(DataFolder() / "data5_1.dat.old-1"), "kept by the user") << row.name;
        EXPECT_EQ(std::filesystem::exists(JournalPath()), row.journalStays) << row.name;
        std::filesystem::remove(JournalPath());
    }
}

class PlantedJournalTest : public CraftedJournalTest {};

// A link to a journal that would be whole for this set, and a FIFO: neither is followed
// or read.
TEST_F(PlantedJournalTest, ALinkOrAFifoInPlaceOfTheJournalIsRefusedAndNotFollowed)
{
    const std::string whole =
        Journal2({"data5_1.dat", "data5_1.dat.tmp-1", "data5_1.dat.old-1"}) + std::string("done\0", 5);
    WriteBytes(folder.Path() / "elsewhere.journal", whole);
    std::filesystem::create_symlink(folder.Path() / "elsewhere.journal", JournalPath());
    WriteBytes(DataFolder() / "data5_1.dat.old-1", "a backup the link would have removed");

    ExpectLoadWarnsAndReadsTheSet("link");
    ExpectSaveRefused("link");
    EXPECT_EQ(ReadBytes(DataFolder() / "data5_1.dat.old-1"), "a backup the link would have removed");
    EXPECT_EQ(ReadBytes(folder.Path() / "elsewhere.journal"), whole);
    EXPECT_TRUE(std::filesystem::is_symlink(JournalPath()));

    std::filesystem::remove(JournalPath());
    ASSERT_EQ(::mkfifo(JournalPath().c_str(), 0600), 0);
    ExpectLoadWarnsAndReadsTheSet("FIFO");
    ExpectSaveRefused("FIFO");
}

TEST_F(PlantedJournalTest, ASetAsideJournalLetsTheSetBeSavedAgain)
{
    WriteBytes(JournalPath(), Journal2({"../victim", "../victim.tmp-1", ""}));
    const std::filesystem::path aside = SetJournalAside(JournalPath());

    EXPECT_EQ(aside.parent_path(), DataFolder());
    EXPECT_TRUE(aside.filename().string().starts_with("data5.journal.aside-")) << aside;
    EXPECT_FALSE(std::filesystem::exists(JournalPath()));
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", {Saved}), Saved.sample);
    SaveSet(folder.Path(), "5", NewSet);
    EXPECT_EQ(LoadOutcome(folder.Path(), "5", {NewSet}), NewSet.sample);
    EXPECT_EQ(ReadBytes(folder.Path() / "victim"), "victim");
}

} // namespace
} // namespace fermisim::test
