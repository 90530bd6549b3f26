/*
 * Tests that a save of a result set that fails throws a FileError whose message names a file and a
 * cause, and that it leaves the data folder as it was. TakeSnapshot records the folder's entries
 * before the save and Changes compares them afterwards, so any file written, removed or left
 * behind shows up as a change. Tests that need an existing set 5 call SaveOldSet first. SaveOldSet
 * also leaves header and rows ready for a second, different save, which SaveFailure then attempts.
 * ExpectOldSetLoads confirms that set 5 still reads back with its first rows. Tests that need a
 * write-protected mount or a small tmpfs are skipped when the mount cannot be made.
 */
#include "files/FileObjectFixture.h"
#include "files/PrivateMounts.h"

#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

#include <map>

namespace fermisim::test {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Every entry of a folder with the bytes of its regular files ("<folder>" for folders).
Snapshot TakeSnapshot(const std::filesystem::path& folder)
{
    Snapshot entries;
    // Folders get a marker instead of bytes, so a folder put where a file was still counts as a
    // change.
    for (const std::string& name : FolderEntries(folder))
        entries[name] = std::filesystem::is_directory(folder / name) ? "<folder>" : ReadBytes(folder / name);
    return entries;
}

// The names of the entries that appeared, vanished or changed; empty when none did.
std::string Changes(const Snapshot& before, const Snapshot& after)
{
    std::string changes;
    // The first pass finds removed and changed names; for example, before {a:"1"} and after
    // {a:"2", b:"x"} give " changed a added b" once the second pass has run.
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changes += " removed " + name;
        else if (now->second != bytes)
            changes += " changed " + name;
    }
    // The second pass catches names found only in after, such as a temporary file left by a failed
    // save.
    for (const auto& entry : after) {
        if (!before.contains(entry.first))
            changes += " added " + entry.first;
    }
    return changes;
}

// A save that fails must say so (so that no completion is shown) and name the file and the cause.
class SaveFailureTest : public FileObjectTest {
protected:
    // Saves set 5 with rows (1, 2, 3, 4), so that a later save with other rows and another
    // sample name is visible.
    void SaveOldSet()
    {
        // Set 5 is written with the old rows and the design sample name; the header and rows left
        // behind are what the test's failing save will try to write.
        header = DesignHeader(0, "5");
        files.SaveData(header, UniformRows(1, 2, 3, 4));
        // The new rows have many digits and very large and very small magnitudes, so each line is
        // much longer than the old "1 2 3 4" lines and every value differs.
        rows = UniformRows(123.456789012345, 0.987654321098765, 1.23456789012345e16, 9.87654321098765e-12);
        // A sample name that differs from the design one, so ExpectOldSetLoads can tell whether
        // the header file was overwritten.
        header.sampleName = "新しい試料";
    }

    // The message of the FileError that SaveData throws; fails the test when none is thrown.
    std::string SaveFailure()
    {
        try {
            files.SaveData(header, rows);
        } catch (const FileError& error) {
            return error.what();
        }
        // This is reached only when SaveData returned normally; the empty result then also fails
        // every later find check in the caller.
        ADD_FAILURE() << "SaveData reported no failure";
        return {};
    }

    // The old set still loads with its rows (1, 2, 3, 4) and its sample name.
    void ExpectOldSetLoads()
    {
        const LoadedSet loaded = files.LoadData("5");
        // This is an ASSERT because the row checks below mean nothing if the header was not read.
        ASSERT_EQ(loaded.reading, HeaderReading::Read);
        EXPECT_EQ(loaded.header.sampleName, DesignHeader().sampleName);
        EXPECT_EQ(loaded.Warning(), "");
        ASSERT_EQ(loaded.rows.size(), static_cast<std::size_t>(SweepPointCount));
        // The first, a middle and the last row are checked, holding the first and fourth of the
        // old values; index 4999 requires SweepPointCount to be above 4999.
        for (std::size_t row : {0, 4999, SweepPointCount - 1}) {
            EXPECT_EQ(loaded.rows[row].temperature, 1) << "row " << row;
            EXPECT_EQ(loaded.rows[row].holeDensity, 4) << "row " << row;
        }
    }

    // Starts as the design header; SaveOldSet replaces it with set 5's header and a new sample
    // name.
    ResultHeader header = DesignHeader();
    std::vector<ResultRow> rows;
};

TEST_F(SaveFailureTest, MissingDataFolder)
{
    // Removes the data folder the fixture made; the save must report it as missing rather than
    // create it.
    std::filesystem::remove(DataFolder());

    const std::string message = SaveFailure();

    // The message must name a data file of the set being saved, not just the folder.
    EXPECT_NE(message.find("data0_00.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("フォルダがありません"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(DataFolder())) << "the data folder is never created";
}

TEST_F(SaveFailureTest, DataIsAFileNotAFolder)
{
    std::filesystem::remove(DataFolder());
    // A regular file takes the data folder's name; the last check confirms that the save left its
    // bytes alone.
    WriteBytes(DataFolder(), "not a folder");

    const std::string message = SaveFailure();

    EXPECT_NE(message.find("data0_00.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("同じ名前のファイルがあります"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(DataFolder()), "not a folder");
}

TEST_F(SaveFailureTest, AFolderWhereADataFileShouldGo)
{
    SaveOldSet();
    // One data file of the old set is replaced by a folder of the same name, so the save meets a
    // folder where it must write a file.
    std::filesystem::remove(DataFolder() / "data5_7.dat");
    std::filesystem::create_directory(DataFolder() / "data5_7.dat");
    // The snapshot is taken after this setup, so only the save's own effects count as changes.
    const Snapshot before = TakeSnapshot(DataFolder());

    const std::string message = SaveFailure();

    EXPECT_NE(message.find("data5_7.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("同じ名前のフォルダがあります"), std::string::npos) << message;
    EXPECT_EQ(Changes(before, TakeSnapshot(DataFolder())), "") << "nothing written, no temporaries left";
}

TEST_F(SaveFailureTest, AWriteProtectedDataFile)
{
    SaveOldSet();
    const Snapshot before = TakeSnapshot(DataFolder());
    // The mount is held until the test ends, so both the save and the final reload see the
    // protected file.
    const ScopedMount readOnly = ScopedMount::ReadOnly(DataFolder() / "data5_3.dat");
    if (!readOnly.Failure().empty())
        GTEST_SKIP() << "cannot write-protect a file against root here: " << readOnly.Failure();

    const std::string message = SaveFailure();

    EXPECT_NE(message.find("data5_3.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("読み取り専用"), std::string::npos) << message;
    EXPECT_EQ(Changes(before, TakeSnapshot(DataFolder())), "");
    // Unchanged bytes are not enough; the old set must still load as a whole, with its sample name
    // and rows.
    ExpectOldSetLoads();
}

TEST_F(SaveFailureTest, AWriteProtectedDataFolder)
{
    SaveOldSet();
    const Snapshot before = TakeSnapshot(DataFolder());
    const ScopedMount readOnly = ScopedMount::ReadOnly(DataFolder());
    if (!readOnly.Failure().empty())
        GTEST_SKIP() << "cannot write-protect a folder against root here: " << readOnly.Failure();

    const std::string message = SaveFailure();

    // With the whole folder protected, the message still names a data file of set 5.
    EXPECT_NE(message.find("data5_00.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("読み取り専用"), std::string::npos) << message;
    EXPECT_EQ(Changes(before, TakeSnapshot(DataFolder())), "");
    ExpectOldSetLoads();
}

TEST_F(SaveFailureTest, AFullDisk)
{
    // Room for the old set (rows "1 2 3 4", 9 bytes a line) but not for the new one beside it.
    const ScopedMount disk = ScopedMount::Tmpfs(DataFolder(), 256 * 1024);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "cannot mount a small disk here: " << disk.Failure();
    // SaveOldSet runs after the mount, so the old set is written onto the small tmpfs itself and
    // fills part of it.
    SaveOldSet();
    const Snapshot before = TakeSnapshot(DataFolder());

    const std::string message = SaveFailure();

    EXPECT_NE(message.find("ディスクの空き容量が足りません"), std::string::npos) << message;
    // Only the prefix is checked, because the code shown does not fix which data file of set 5
    // runs out of space.
    EXPECT_NE(message.find("data5_"), std::string::npos) << message;
    EXPECT_EQ(Changes(before, TakeSnapshot(DataFolder())), "") << "no temporaries left, the old set unchanged";
    ExpectOldSetLoads();
}

// One refused text: the header's mode, the line and impurity it goes into, the text itself, and
// the character the refusal must name.
struct UnencodableText {
    int mode;
    HeaderLine line;
    Impurity impurity;
    std::string text;
    std::string character;  // the first without a Shift-JIS form
};

TEST_F(SaveFailureTest, TextsWithoutShiftJisFormStopTheSaveBeforeAnyWriteNamingTheirLine)
{
    using enum HeaderLine;
    // In every case the character expected in the refusal comes after other characters, so the
    // refusal must name that character and not simply the first non-ASCII one.
    const UnencodableText cases[] = {
        {0, SampleName, Impurity::Donor1, "試料😀", "😀"},
        {0, Comment, Impurity::Donor1, "波〰線", "〰"},
        {0, Material, Impurity::Donor1, "Sié", "é"},
        {0, Density, Impurity::Donor1, "1e16€", "€"},
        {2, Level, Impurity::Acceptor2, "１００℃✓", "✓"},
        {1, ConductionType, Impurity::Donor1, "ｎ 型😀", "😀"},
    };
    SaveOldSet();
    const Snapshot before = TakeSnapshot(DataFolder());
    for (const UnencodableText& row : cases) {
        SCOPED_TRACE(row.text);
        // Each case gets a fresh header, so no text carries over from an earlier case.
        ResultHeader refused = DesignHeader(row.mode, "5");
        LineText(refused, row.line, row.impurity) = row.text;
        try {
            files.SaveData(refused, rows);
            // This is reached only if the save went through; any exception other than
            // HeaderTextRefused propagates and fails the test.
            ADD_FAILURE() << "saved";
        } catch (const HeaderTextRefused& refusal) {
            EXPECT_EQ(refusal.field.line, row.line);
            EXPECT_EQ(refusal.field.impurity, row.impurity);
            EXPECT_EQ(refusal.problem, (TextProblem{TextProblem::Kind::NoShiftJisForm, row.character}));
        }
        // The check runs after every case against the snapshot taken before the loop, so a refused
        // save that wrote even one file is caught at its own case.
        EXPECT_EQ(Changes(before, TakeSnapshot(DataFolder())), "");
    }
}

// Only the mode's parameters are written: a text beyond them is not, so what it holds does
// not matter.
TEST_F(SaveFailureTest, TextsBeyondTheModesParametersAreNotWrittenSoTheyDoNotMatter)
{
    // A parameter appended after the ones the design mode uses, holding a character the previous
    // test shows is refused.
    header.parameters.push_back("😀");

    files.SaveData(header, rows);

    // One header file plus DataFileCount data files, and nothing else.
    EXPECT_EQ(FolderEntries(DataFolder()).size(), 1u + DataFileCount);
    // The header file equals that of the plain design header, so the extra parameter never reached
    // the file.
    EXPECT_EQ(ReadBytes(HeaderFilePath(folder.Path(), "0")), HeaderFileBytes(DesignHeader()));
}

} // namespace
} // namespace fermisim::test
