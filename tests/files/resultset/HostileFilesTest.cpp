// No file can hang, exhaust or crash a reader: FIFOs and devices are refused, reads are
// bounded, quoted texts in messages are cut, and data files with more than the writer
// writes or with CR-only line ends are reported, naming the file.

#include "files/CommitSupport.h"
#include "files/FileObjectFixture.h"

#include "files/resultset/ResultFiles.h"
#include "files/settings/OptionsFile.h"
#include "files/text/ShiftJis.h"
#include "base/Errors.h"

#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fermisim::test {
namespace {

// The set the fixture saves as number 5 before each test; tests compare loaded sample names
// against Saved.sample, and the journal and culprit tests pass it to LoadOutcome as the set they
// expect.
const SetContents Saved{"保存した試料", 0, 1};

// Each test gets a fresh temporary folder holding data and option subfolders and a complete set 5,
// then spoils one file of it, so whatever else loads comes from known good files.
class HostileFilesTest : public ::testing::Test {
protected:
    HostileFilesTest()
    {
        std::filesystem::create_directory(DataFolder());
        std::filesystem::create_directory(folder.Path() / "option");
        SaveSet(folder.Path(), "5", Saved);
    }

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path Header() const { return HeaderFilePath(folder.Path(), "5"); }
    std::filesystem::path DataFile(int k) const { return DataFilePath(folder.Path(), "5", k); }

    // mkfifo fails on a path that already exists, so the saved file is removed first; the FIFO has
    // no writer, so a reader that opened it and waited for one would block the test.
    void ReplaceWithFifo(const std::filesystem::path& path)
    {
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }

    // create_symlink throws if the path exists, hence the removal; a reader that followed the link
    // would reach the target, here /dev/zero, which never ends.
    void ReplaceWithLink(const std::filesystem::path& path, const std::filesystem::path& target)
    {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
    }

    // Loads set 5 into `loaded`: the message of the error it throws or of its header's
    // fault, or "" and in `shown` the warnings a load shows: a file of another kind, or the
    // set's problems.
    std::string Load(std::vector<std::string>& shown)
    {
        // Both outputs are reset because tests call Load once per table row; without it a throw
        // would leave the previous row's set in loaded.
        shown.clear();
        loaded = {};
        try {
            loaded = ResultStore(folder.Path()).LoadData("5");
            // LoadData stores a header fault instead of throwing it; rethrowing sends it through
            // the same catch as a thrown error, so the caller compares one string for either path.
            if (loaded.headerFault)
                std::rethrow_exception(loaded.headerFault);
        } catch (const PlatformError& error) {
            // Only PlatformError becomes a message; any other exception leaves Load and fails the
            // test.
            return error.what();
        }
        // A header of another kind and the set's own warning can both be shown, the kind warning
        // first.
        if (loaded.reading == HeaderReading::NotAHeader)
            shown.push_back(NotAHeaderWarning);
        if (const std::string warning = loaded.Warning(); !warning.empty())
            shown.push_back(warning);
        return "";
    }

    TemporaryFolder folder;
    LoadedSet loaded;
};

// Bytes this process has read so far (rchar of /proc/self/io).
std::size_t BytesReadSoFar()
{
    // rchar counts bytes passed through read calls, including this read of /proc/self/io itself,
    // so a before-and-after difference has a little slack of its own.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::size_t value = 0;
    // Lines read as key and number, for example "rchar: 123456"; the loop stops at the first pair
    // that does not parse.
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    // Returning 0 makes the callers' differences 0, so only this failure reports the missing
    // counter.
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

// 8 MiB, a quarter of the 32 MiB padding the huge-file tests append: a reader that read through
// the padding would exceed it, one that stops at the lines it uses stays far below.
constexpr std::size_t FewBytes = 8 << 20;

// Data rows as the writer forms them, four values each, temperature first: Rows(1000, 2) gives
// "1000 0.5 1E15 0.001\r\n1001 0.5 1E15 0.001\r\n"; passing "\r" gives CR-only line ends.
std::string Rows(int first, int count, const std::string& lineEnd = "\r\n")
{
    std::string text;
    for (int i = first; i < first + count; ++i)
        text += std::to_string(i) + " 0.5 1E15 0.001" + lineEnd;
    return text;
}

// Heads the warning when rows were filled from the row before; the CR-only short case shows it
// comes before the NoticeIntro part when both occur.
const std::string FilledIntro = "読み込めなかったデータファイルがあります。読めなかった行には直前に読めた値を入れました。";
const std::string NoticeIntro = "書き込まれたときと形の違うファイルがあります（行はすべて読めました）。";

TEST_F(HostileFilesTest, AHeaderThatIsAFifoOrADeviceIsRefusedWithoutWaiting)
{
    // The refusal names the file and is the same text whether it comes from a load or from the
    // preview.
    const std::string refusal = "ファイル " + Header().string() + " を読み込めませんでした（通常のファイルではありません）";
    for (const bool fifo : {true, false}) {
        if (fifo)
            ReplaceWithFifo(Header());
        else
            ReplaceWithLink(Header(), "/dev/zero");
        std::vector<std::string> shown;

        // The refusal arrives as the header fault, so Load returns it and shows nothing.
        EXPECT_EQ(Load(shown), refusal) << (fifo ? "FIFO" : "/dev/zero");
        try {
            // The preview must refuse on its own, not only after a load has failed.
            ReadRawHeaderLines(Header(), 5);
            ADD_FAILURE() << "the preview read a " << (fifo ? "FIFO" : "device");
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), refusal);
        }
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(HostileFilesTest, DataFilesThatAreAFifoOrADeviceAreReportedAndTheRestLoads)
{
    ReplaceWithFifo(DataFile(3));
    ReplaceWithLink(DataFile(7), "/dev/zero");
    std::vector<std::string> shown;

    EXPECT_EQ(Load(shown), "");

    // Both refused files are named in one warning, in file order, each with the same reason.
    EXPECT_EQ(shown, std::vector<std::string>{FilledIntro + "\ndata5_3.dat: 通常のファイルではありません"
                                                             "\ndata5_7.dat: 通常のファイルではありません"});
    // The sweep keeps its length: rows of the refused files are filled, not dropped.
    ASSERT_EQ(loaded.rows.size(), static_cast<std::size_t>(SweepPointCount));
    EXPECT_EQ(loaded.rows.back().temperature, 1) << "the files after them are read as usual";
}

TEST_F(HostileFilesTest, AnOptionsFileThatIsAFifoLeavesTheDesignValues)
{
    const std::filesystem::path options = folder.Path() / "option" / "option.DAT";
    ReplaceWithFifo(options);

    // A bad options file does not throw: the reading carries a problem next to the options it will
    // use.
    const OptionsReading reading = ReadOptionsFile(folder.Path());

    ASSERT_TRUE(reading.problem.has_value());
    EXPECT_EQ(reading.problem->kind, OptionsProblem::Kind::File);
    EXPECT_EQ(reading.problem->text,
              "オプションファイル " + options.string() + " は通常のファイルではないので読み込みませんでした。");
    // The design values: both numeric settings 0 and both flags on.
    EXPECT_EQ(reading.options.startMode, 0);
    EXPECT_EQ(reading.options.autoDraw, 0);
    EXPECT_TRUE(reading.options.changeSampleNumberAndName && reading.options.writeComment);
}

struct HugeHeader {
    const char* name;
    std::string firstLines;  // then 32 MiB of x without a line end
    // The quoted text is cut to its first 60 characters followed by an ellipsis.
    std::string message;
};

TEST_F(HostileFilesTest, AHugeHeaderIsReadOnlyAsFarAsItsLinesAreUsedAndQuotedShortly)
{
    const std::string sixty(60, 'x');
    const HugeHeader rows[] = {
        {"one endless first line", "%CODE:", "'" + sixty + "…' は浮動小数点数ではありません"},
        {"an endless mode line", "%CODE:2456\r\n\r\n\r\n\r\n\r\n%条件 ", "'" + sixty + "…' は整数ではありません"},
    };
    for (const HugeHeader& row : rows) {
        // The header is written in Shift-JIS as the reader expects; value() throws if the text
        // cannot be encoded.
        WriteBytes(Header(), EncodeShiftJis(row.firstLines).value() + std::string(32 << 20, 'x'));
        std::vector<std::string> shown;
        const std::size_t before = BytesReadSoFar();

        EXPECT_EQ(Load(shown), row.message) << row.name;
        // The bytes read during the load must stay under FewBytes, so neither endless line may be
        // read to its end.
        EXPECT_LT(BytesReadSoFar() - before, FewBytes) << row.name;
    }
}

TEST_F(HostileFilesTest, AHeaderOfLineFeedsCostsNoMoreThanItsFirstLines)
{
    // After the marker come 32 MiB of bare line feeds, each an empty line, since LF alone ends a
    // line.
    WriteBytes(Header(), "%CODE:2456\r\n" + std::string(32 << 20, '\n'));
    std::vector<std::string> shown;
    const std::size_t before = BytesReadSoFar();

    EXPECT_EQ(Load(shown), "'' は整数ではありません");
    const std::optional<std::vector<std::string>> lines = ReadRawHeaderLines(Header(), 5);
    ASSERT_TRUE(lines.has_value());
    // The preview asked for five lines gives exactly five, and together with the load stays under
    // FewBytes, so neither scans the remaining line feeds.
    EXPECT_EQ(lines->size(), 5u);
    EXPECT_LT(BytesReadSoFar() - before, FewBytes);
}

TEST_F(HostileFilesTest, AHugeDataFileIsReadOnlyAsFarAsItsRowsAndReported)
{
    // 1000 good rows with temperatures 1000 to 1999, which are sweep rows 1000 to 1999, then 32
    // MiB of spaces with no line end.
    WriteBytes(DataFile(2), Rows(1000, 1000) + std::string(32 << 20, ' '));
    std::vector<std::string> shown;
    const std::size_t before = BytesReadSoFar();

    ASSERT_EQ(Load(shown), "");

    EXPECT_LT(BytesReadSoFar() - before, FewBytes);
    // Every row was read, so this is a notice, not a filled-rows warning; the limit named is 1
    // MiB.
    EXPECT_EQ(shown, std::vector<std::string>{NoticeIntro + "\ndata5_2.dat: 大きすぎます（1048576 バイトより後は読みません）"});
    EXPECT_EQ(loaded.rows[1999].temperature, 1999);
}

struct OddDataFile {
    const char* name;
    std::string bytes;      // data file 2
    std::string report;     // the message of the load
    double row1999;         // temperature of row 1999 after the load
};

TEST_F(HostileFilesTest, DataFilesWithMoreThanTheWriterWritesOrCrOnlyLineEndsAreReported)
{
    const OddDataFile rows[] = {
        {"five numbers on line 3", Rows(1000, 2) + "1002 0.5 1E15 0.001 7\r\n" + Rows(1003, 997),
         FilledIntro + "\ndata5_2.dat: 3 行目に 4 つより多い値があります", 1002},
        {"five numbers on the last line", Rows(1000, 999) + "1999 0.5 1E15 0.001 7\r\n",
         NoticeIntro + "\ndata5_2.dat: 1000 行目に 4 つより多い値があります", 1999},
        {"1001 rows", Rows(1000, 1001), NoticeIntro + "\ndata5_2.dat: 1000 行より後にも行があります（読みませんでした）", 1999},
        {"CR-only line ends", Rows(1000, 1000, "\r"), NoticeIntro + "\ndata5_2.dat: 行末が CR だけです（CR を行末として読みました）", 1999},
        {"CR-only and short", Rows(1000, 10, "\r"),
         FilledIntro + "\ndata5_2.dat: 途中で終わっています（1000 行のうち 10 行しか読めません）" + "\n" + NoticeIntro
             + "\ndata5_2.dat: 行末が CR だけです（CR を行末として読みました）",
         1009},
    };
    for (const OddDataFile& row : rows) {
        WriteBytes(DataFile(2), row.bytes);
        std::vector<std::string> shown;

        EXPECT_EQ(Load(shown), "") << row.name;

        EXPECT_EQ(shown, std::vector<std::string>{row.report}) << row.name;
        ASSERT_EQ(loaded.rows.size(), static_cast<std::size_t>(SweepPointCount)) << row.name;
        EXPECT_EQ(loaded.rows[1999].temperature, row.row1999) << row.name;
        EXPECT_EQ(loaded.rows[2000].temperature, 1) << row.name << ": the next file is read as usual";
    }
}

// What a load or a save of set 5 says, run as a user without root's powers (nobody), so
// that permission bits count; the test's folder is opened to that user first.
std::string AsAnotherUser(const std::filesystem::path& folder, bool save)
{
    // The folder is opened to all so the other user can reach the set; each test sets the bits of
    // what lies inside.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // The outcome comes back through a pipe, as the forked child shares no memory with the test.
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string outcome;
        // The group is changed first: once the user id is no longer root, setgid to another group
        // is not permitted.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            outcome = "cannot become another user";
        } else if (save) {
            try {
                SaveSet(folder, "5", {"別の試料", 1, 2});
                outcome = "saved";
            } catch (const FileError& error) {
                outcome = error.what();
            }
        } else {
            outcome = LoadOutcome(folder, "5", {Saved});
        }
        // One write; the exit status marks a short write, and _exit leaves the child without
        // running exit handlers or static destructors.
        const ssize_t written = ::write(channel[1], outcome.data(), outcome.size());
        ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    // The parent closed its write end above, so read returns 0 once the child exits; without that
    // close the loop would wait forever.
    std::string outcome;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return outcome;
}

struct CulpritCase {
    const char* name;
    // Spoils the freshly saved set's data folder for one case.
    void (*arrange)(const std::filesystem::path& data);
    bool save;
    std::string outcome;  // "{data}" stands for the data folder's path
};

TEST_F(HostileFilesTest, MessagesNameTheFileThatStandsInTheWayAndWhy)
{
    const CulpritCase cases[] = {
        {"a FIFO as the lock",
         [](const std::filesystem::path& data) { ASSERT_EQ(::mkfifo((data / "data5.lock").c_str(), 0600), 0); }, true,
         "ファイル {data}/data5_00.dat を保存できませんでした（ロックファイル {data}/data5.lock は通常のファイルではありません）"},
        {"a link as the lock",
         [](const std::filesystem::path& data) { std::filesystem::create_symlink(data / "elsewhere", data / "data5.lock"); },
         true, "ファイル {data}/data5_00.dat を保存できませんでした（ロックファイル {data}/data5.lock は通常のファイルではありません）"},
        {"a header cut after line 3",
         [](const std::filesystem::path& data) {
             // Keeps the header through its third line feed, for example "a\r\nb\r\nc\r\nd"
             // becomes "a\r\nb\r\nc\r\n", so the reader finds exactly 3 lines.
             const std::string header = ReadBytes(data / "data5_00.dat");
             std::size_t end = 0;
             for (int line = 0; line < 3; ++line)
                 end = header.find('\n', end) + 1;
             WriteBytes(data / "data5_00.dat", header.substr(0, end));
         },
         false, "load failed: ファイル {data}/data5_00.dat を読み込めませんでした（途中で終わっています（3 行しかありません））"},
    };
    for (const CulpritCase& row : cases) {
        // Each case starts from a newly saved set, since the previous case's lock file or cut
        // header is still there.
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directory(DataFolder());
        SaveSet(folder.Path(), "5", Saved);
        row.arrange(DataFolder());
        std::string expected = row.outcome;
        // Replaces every "{data}", six characters long, with the data folder's path.
        for (std::size_t at; (at = expected.find("{data}")) != std::string::npos;)
            expected.replace(at, 6, DataFolder().string());
        if (row.save) {
            try {
                SaveSet(folder.Path(), "5", {"別の試料", 1, 2});
                ADD_FAILURE() << row.name << ": saved";
            } catch (const FileError& error) {
                EXPECT_EQ(std::string(error.what()), expected) << row.name;
            }
        } else {
            EXPECT_EQ(LoadOutcome(folder.Path(), "5", {Saved}), expected) << row.name;
        }
    }
}

TEST_F(HostileFilesTest, AFolderOrJournalThatCannotBeReadIsNamedAsSuchAndNotAsDamaged)
{
    const std::filesystem::path journal = DataFolder() / "data5.journal";
    std::filesystem::permissions(DataFolder(), std::filesystem::perms::all);
    WriteBytes(journal, "fermisim commit journal 3");
    // With no permission bits the other user cannot read the journal; the load warns about it by
    // name and still reads the files as they are.
    std::filesystem::permissions(journal, std::filesystem::perms::none);
    EXPECT_EQ(AsAnotherUser(folder.Path(), false),
              "warned: 記録 data5.journal を読み込めません（読み込みが許可されていません）。ファイルを今あるとおりに読みました。"
              "「fermisim-batch check 5」で調べ、「fermisim-batch check 5 --set-aside」で記録を脇へ移せます");

    // Searched and written but not read by its owner (mode 0311), without a journal.
    std::filesystem::remove(journal);
    // The other user now owns the folder, so its owner bits apply; the entries become readable and
    // writable by all.
    ASSERT_EQ(::chown(DataFolder().c_str(), 65534, 65534), 0);
    for (const std::string& name : FolderEntries(DataFolder()))
        std::filesystem::permissions(DataFolder() / name, static_cast<std::filesystem::perms>(0666));
    // 0311: the owner may write and search but not list, others may only search.
    std::filesystem::permissions(DataFolder(), static_cast<std::filesystem::perms>(0311));
    // A load opens files by name and needs no listing, so it succeeds and returns the sample name.
    EXPECT_EQ(AsAnotherUser(folder.Path(), false), Saved.sample);
    // A save needs the listing and fails, naming the folder and the reason rather than calling the
    // set damaged.
    EXPECT_EQ(AsAnotherUser(folder.Path(), true), "ファイル " + HeaderFilePath(folder.Path(), "5").string()
                                                      + " を保存できませんでした（フォルダ " + DataFolder().string()
                                                      + " の読み込みが許可されていません）");
    // Full permissions come back so the temporary folder can be listed and removed.
    std::filesystem::permissions(DataFolder(), std::filesystem::perms::all);
}

TEST_F(HostileFilesTest, AHeaderWithCrOnlyLineEndsLoadsAndIsReported)
{
    std::string header = ReadBytes(Header());
    // Removing every line feed leaves CR alone as each line's end.
    std::erase(header, '\n');
    WriteBytes(Header(), header);
    std::vector<std::string> shown;

    EXPECT_EQ(Load(shown), "");

    EXPECT_EQ(shown, std::vector<std::string>{NoticeIntro + "\ndata5_00.dat: 行末が CR だけです（CR を行末として読みました）"});
    EXPECT_EQ(loaded.header.sampleName, Saved.sample);
}

} // namespace
} // namespace fermisim::test
