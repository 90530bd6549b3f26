/*
 * Tests how LoadData reads a result set: each test copies a header fixture into place and writes
 * all data files so that every row's values follow from its index, then loads and compares header
 * texts, rows and the warning. A header of another kind, or one whose numbers cannot be read, ends
 * the load before any data file is read; the latter is stored as headerFault. Missing, short or
 * broken data files are listed in one warning, and their unread rows carry the last row read
 * before them.
 */
#include "files/FileObjectFixture.h"

#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

namespace fermisim::test {
namespace {

class ResultReaderTest : public FileObjectTest {
protected:
    // copy_file without options throws if the target exists, so each test places a header once per
    // number.
    void PlaceHeader(const std::string& fixture, const std::string& number = "5")
    {
        std::filesystem::copy_file(FixturePath("results/" + fixture), HeaderFilePath(folder.Path(), number));
    }

    // Data file k as a save writes it, with row i = (i + 0.5, 0.25, 1E10, i).
    static std::string SavedDataFile(int k)
    {
        // File k holds rows (k - 1) * RowsPerDataFile to k * RowsPerDataFile - 1; with 1000 rows
        // per file, as the tests' row ranges show, file 2 starts with "1000.5 0.25 1E10 1000".
        std::string text;
        for (int i = (k - 1) * RowsPerDataFile; i < k * RowsPerDataFile; ++i)
            text += std::to_string(i) + ".5 0.25 1E10 " + std::to_string(i) + "\r\n";
        return text;
    }

    void PlaceDataFiles(const std::string& number = "5")
    {
        for (int k = 1; k <= DataFileCount; ++k)
            WriteBytes(DataFilePath(folder.Path(), number, k), SavedDataFile(k));
    }

    // Loads the set into `loaded`; the rows are the sweep's, however many lines the files hold.
    void Load(const std::string& number = "5")
    {
        loaded = files.LoadData(number);
        // Every load through this helper must read the header cleanly and give exactly
        // SweepPointCount rows; tests of other outcomes call LoadData themselves.
        EXPECT_EQ(loaded.reading, HeaderReading::Read);
        EXPECT_FALSE(loaded.headerFault);
        EXPECT_EQ(loaded.rows.size(), static_cast<std::size_t>(SweepPointCount));
    }

    // A loaded row: the four stored values and 1000/T formed from the temperature.
    void ExpectRow(int row, double t, double e, double n, double p)
    {
        // A negative row cast to size_t becomes huge, so it falls into the failure below instead
        // of indexing outside the rows.
        const auto i = static_cast<std::size_t>(row);
        if (i >= loaded.rows.size()) {
            ADD_FAILURE() << "no row " << row << " among " << loaded.rows.size();
            return;
        }
        const ResultRow& read = loaded.rows[i];
        // Exact comparisons: the values are parsed from decimal text and must equal the same
        // decimal literals.
        EXPECT_EQ(read.temperature, t) << "row " << row;
        EXPECT_EQ(read.fermiLevel, e) << "row " << row;
        EXPECT_EQ(read.electronDensity, n) << "row " << row;
        EXPECT_EQ(read.holeDensity, p) << "row " << row;
        // A temperature of 0 has no 1000/T, so unread rows skip that check.
        if (t != 0) {
            EXPECT_EQ(read.inverseTemperature, 1000 / t) << "row " << row;
        }
    }

    void ExpectSavedRows(int first, int last)
    {
        for (int row = first; row <= last; ++row)
            ExpectRow(row, row + 0.5, 0.25, 1e10, row);
    }

    void ExpectCarriedRows(int first, int last, int from)
    {
        // The carried row is copied before the loop; at() throws if the load gave fewer rows than
        // from.
        const ResultRow carried = loaded.rows.at(static_cast<std::size_t>(from));
        for (int row = first; row <= last; ++row)
            ExpectRow(row, carried.temperature, carried.fermiLevel, carried.electronDensity, carried.holeDensity);
    }

    void ExpectDataFileReport(const std::vector<std::string>& lines)
    {
        // The report starts with the filled-rows intro and adds one line per problem file, in file
        // order.
        std::string text = "読み込めなかったデータファイルがあります。読めなかった行には直前に読めた値を入れました。";
        for (const std::string& line : lines)
            text += "\n" + line;
        EXPECT_EQ(loaded.Warning(), text);
    }

    LoadedSet loaded;
};

// The last row a load gives is the sweep's last, in data file 10.
constexpr int LastRow = SweepPointCount - 1;

// Builds the header a fixture should read, field by field, for comparison through HeaderInWords.
ResultHeader Header(const std::string& number, const std::string& sample, const std::string& material,
                    const std::string& comment, int mode, const std::vector<std::string>& parameters,
                    const std::string& conductionType)
{
    ResultHeader header;
    header.numberText = number;
    header.sampleName = sample;
    header.material = material;
    header.comment = comment;
    header.dopingMode = mode;
    header.parameters = parameters;
    header.conductionType = conductionType;
    return header;
}

TEST_F(ResultReaderTest, RefusesAHeaderOfAnotherKindAndReadsNothing)
{
    PlaceHeader("header_code1234.dat");
    PlaceDataFiles();

    const LoadedSet set = files.LoadData("5");

    // A header of another kind gives a default header, no rows, no problems and no fault; the kind
    // warning is a separate constant that callers show themselves.
    EXPECT_EQ(set.reading, HeaderReading::NotAHeader);
    EXPECT_EQ(HeaderInWords(set.header), HeaderInWords(ResultHeader{}));
    EXPECT_TRUE(set.rows.empty()) << "no data file read";
    EXPECT_TRUE(set.problems.empty());
    EXPECT_FALSE(set.headerFault);
    EXPECT_EQ(set.Warning(), "");
    EXPECT_EQ(std::string(NotAHeaderWarning), "違う形のファイルを開こうとしています");

    // The header a caller reads into stays as it was.
    const std::optional<std::vector<std::string>> lines =
        ReadRawHeaderLines(HeaderFilePath(folder.Path(), "5"), HeaderLineCount);
    ASSERT_TRUE(lines.has_value());
    // Starting from a mode 2 design header shows that ReadHeader leaves a caller's header
    // untouched when it refuses the file.
    ResultHeader header = DesignHeader(2);
    EXPECT_EQ(ReadHeader(*lines, header), HeaderReading::NotAHeader);
    EXPECT_EQ(HeaderInWords(header), HeaderInWords(DesignHeader(2)));
}

TEST_F(ResultReaderTest, AcceptsAnyFirstLineThatReadsAs2456AfterSixBytes)
{
    PlaceHeader("header_code2456_point0.dat");
    PlaceDataFiles();

    Load();

    // The fixture's own comment text, read back here, says 2456.0 is accepted too.
    EXPECT_EQ(HeaderInWords(loaded.header),
              HeaderInWords(Header("4", "小数点つき", "Si", "2456.0 も受け付ける", 0, {"44", "3e16"}, "ｎ 型")));
    ExpectSavedRows(0, LastRow);
    EXPECT_EQ(loaded.Warning(), "");
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

struct HeaderNumberFault {
    const char* name;
    std::optional<std::string> header;  // bytes of the header file; nullopt: no header file
    std::string message;     // after "ファイル <header file> " where the message names the file
    std::string sampleName;  // the header's sample name when the error was raised
};

TEST_F(ResultReaderTest, HeaderNumbersThatAreNoNumbersOrMissingGiveTheirErrorAndTheTextsBeforeThem)
{
    const HeaderNumberFault rows[] = {
        {"no header file", std::nullopt, "'' は浮動小数点数ではありません", ""},
        {"empty header file", "", "'' は浮動小数点数ではありません", ""},
        {"marker not a number", "%CODE:abc\r\n", "'abc' は浮動小数点数ではありません", ""},
        {"line 6 missing", FixtureBytes("results/header_missing_mode.dat"),
         " を読み込めませんでした（途中で終わっています（5 行しかありません））", "条件なし"},
        // A header whose bytes all became NUL (a crash before its blocks were written): the
        // message shows the bytes, cut as any long text is, instead of ending at the first one.
        {"header of NUL bytes", FixtureBytes("results/header_nul_bytes.dat"),
         std::string("'") + Repeated("\\x00", 60) + "…' は浮動小数点数ではありません", ""},
        {"mode not an integer", "%CODE:2456\r\n%FileNo 5\r\n%\x8E\x8E\x97\xBF\x96\xBCx\r\n\r\n\r\n%\x8F\xF0\x8C\x8F 1.0\r\n",
         "'1.0' は整数ではありません", "x"},
    };
    // Data files exist for every row, so the empty rows below show that a header fault ends the
    // load before any data file is read.
    PlaceDataFiles();
    for (const HeaderNumberFault& row : rows) {
        const std::filesystem::path header = HeaderFilePath(folder.Path(), "5");
        // Removing first lets the no-header row start without a file and each written row replace
        // the previous one.
        std::filesystem::remove(header);
        if (row.header)
            WriteBytes(header, *row.header);

        const LoadedSet set = files.LoadData("5");

        ASSERT_TRUE(set.headerFault) << row.name;
        try {
            std::rethrow_exception(set.headerFault);
        } catch (const PlatformError& error) {
            // Messages starting with a space are completed with the header's path, which the
            // reader puts in front of them.
            const std::string expected = row.message.starts_with(" ") ? "ファイル " + header.string() + row.message : row.message;
            EXPECT_EQ(std::string(error.what()), expected) << row.name;
        }
        EXPECT_EQ(set.header.sampleName, row.sampleName) << row.name;
        EXPECT_TRUE(set.rows.empty()) << row.name << ": no data file read";
        EXPECT_TRUE(set.problems.empty()) << row.name;
    }
}

TEST_F(ResultReaderTest, ModeOneReadsOnlyItsOwnParameterLines)
{
    PlaceHeader("header_mode1_empty_name.dat");
    PlaceDataFiles();

    Load();

    // Mode 1 takes four parameter lines; the mode 2 fixture below takes eight.
    EXPECT_EQ(HeaderInWords(loaded.header),
              HeaderInWords(Header("3", "", "GaAs", "補償された試料", 1, {"39", "1e16", "45", "1e15"}, "ｐ 型")));
}

TEST_F(ResultReaderTest, LineFeedsAloneEndLinesAsWell)
{
    PlaceHeader("header_lf_only.dat");
    PlaceDataFiles();

    Load();

    EXPECT_EQ(HeaderInWords(loaded.header),
              HeaderInWords(Header("4", "改行だけ", "Si", "LF で終わる行", 2,
                                   {"31", "4e15", "120", "2e15", "46", "5e14", "160", "1e14"}, "ｎ 型")));
}

// The mode as read decides the parameter lines; a caller's radio group limits it afterwards.
TEST_F(ResultReaderTest, AModeOutsideTheRadioGroupReadsNoParameterLines)
{
    PlaceHeader("header_mode5.dat");
    PlaceDataFiles();

    Load();

    // Mode 5 is kept as read and selects no parameter lines; the conduction type is still found.
    EXPECT_EQ(loaded.header.dopingMode, 5);
    EXPECT_TRUE(loaded.header.parameters.empty());
    EXPECT_EQ(loaded.header.conductionType, "ｐ 型");
}

TEST_F(ResultReaderTest, NoSelectedModeReadsNoParameterLines)
{
    PlaceHeader("header_no_mode.dat");
    PlaceDataFiles();

    Load();

    EXPECT_EQ(HeaderInWords(loaded.header), HeaderInWords(Header("7", "未選択", "Ge", "モードなし", -1, {}, "不 明")));
}

TEST_F(ResultReaderTest, AShortHeaderGivesEmptyTextsForItsMissingLines)
{
    PlaceHeader("header_short.dat");
    PlaceDataFiles();

    Load();

    // Lines past the file's end read as empty text, here the second parameter and the conduction
    // type.
    EXPECT_EQ(loaded.header.parameters, (std::vector<std::string>{"50", ""}));
    EXPECT_EQ(loaded.header.conductionType, "");
    ExpectSavedRows(0, LastRow);
}

TEST_F(ResultReaderTest, ALongCommentIsReadWholeAndTheLaterLinesAsUsual)
{
    PlaceHeader("header_long_comment.dat");
    PlaceDataFiles();

    Load();

    // The expected comment is 300 repetitions of one character, and the lines after it still land
    // in their fields.
    std::string comment;
    for (int i = 0; i < 300; ++i)
        comment += "長";
    EXPECT_EQ(loaded.header.comment, comment);
    EXPECT_EQ(loaded.header.parameters, (std::vector<std::string>{"61", "7e15"}));
    EXPECT_EQ(loaded.header.conductionType, "ｎ 型");
}

TEST_F(ResultReaderTest, BytesThatAreNoShiftJisBecomeReplacementCharacters)
{
    PlaceHeader("header_cut_sjis.dat");
    PlaceDataFiles();

    Load();

    // Each byte sequence that is no Shift-JIS becomes one U+FFFD in place, and the rest of the
    // text is kept.
    EXPECT_EQ(loaded.header.sampleName, "AB\uFFFD");
    EXPECT_EQ(loaded.header.material, "S\uFFFDi");
    EXPECT_EQ(loaded.header.comment, "テスト\uFFFD");
    EXPECT_EQ(loaded.header.parameters, (std::vector<std::string>{"39", "1e16"}));
    EXPECT_EQ(loaded.header.conductionType, "ｎ 型");
}

TEST_F(ResultReaderTest, AnEmptyNumberReadsData_00)
{
    PlaceHeader("header_mode0_design.dat", "");
    PlaceDataFiles("");
    ASSERT_TRUE(std::filesystem::exists(DataFolder() / "data_00.dat"));

    Load("");

    // The number text comes from the header's own line, here 0, not from the empty number asked
    // for.
    EXPECT_EQ(loaded.header.numberText, "0");
    ExpectSavedRows(0, LastRow);
}

TEST_F(ResultReaderTest, ACompleteSetGivesTheSweepsRowsAndReportsNothing)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();

    Load();

    ExpectSavedRows(0, LastRow);
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_FALSE(loaded.setProblem.has_value());
    EXPECT_EQ(loaded.Warning(), "");
}

TEST_F(ResultReaderTest, AMissingDataFileRepeatsTheRowBeforeIt)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 4));

    Load();

    ExpectDataFileReport({"data5_4.dat: ファイルがありません"});
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].fileName, "data5_4.dat");
    // The one missing file gives one problem, flagged as having filled rows.
    EXPECT_TRUE(loaded.problems[0].rowsFilled);
    ExpectSavedRows(0, 2999);
    // File 4's rows 3000 to 3999 all carry row 2999, the last of file 3.
    ExpectCarriedRows(3000, 3999, 2999);
    ExpectSavedRows(4000, LastRow);
}

TEST_F(ResultReaderTest, AShortDataFileRepeatsItsLastRow)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::copy_file(FixturePath("results/data_500_lines.dat"), DataFilePath(folder.Path(), "5", 3),
                               std::filesystem::copy_options::overwrite_existing);

    Load();

    ExpectDataFileReport({"data5_3.dat: 途中で終わっています（1000 行のうち 500 行しか読めません）"});
    ExpectSavedRows(0, 1999);
    for (int m = 0; m < 500; ++m)
        ExpectRow(2000 + m, 2000 + m, 0.5, 1e10, m);
    ExpectCarriedRows(2500, 2999, 2499);
    ExpectSavedRows(3000, LastRow);
}

TEST_F(ResultReaderTest, ANonNumberStopsItsFileAndTheNextFileIsReadAgain)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::copy_file(FixturePath("results/data_not_a_number.dat"), DataFilePath(folder.Path(), "5", 2),
                               std::filesystem::copy_options::overwrite_existing);

    Load();

    ExpectDataFileReport({"data5_2.dat: 101 行目に数値でないものがあります"});
    ExpectSavedRows(0, 999);
    for (int m = 0; m < 100; ++m)
        ExpectRow(1000 + m, m, 0.25, 3e15, 4000 + m);
    // Line 101 reads "1.5 abc 3 4": the temperature is read, the rest carries row 1099.
    ExpectRow(1100, 1.5, 0.25, 3e15, 4099);
    ExpectCarriedRows(1101, 1999, 1100);
    ExpectSavedRows(2000, LastRow);
}

TEST_F(ResultReaderTest, AnEndOfFileByteEndsADataFile)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::copy_file(FixturePath("results/data_eof_marker.dat"), DataFilePath(folder.Path(), "5", 6),
                               std::filesystem::copy_options::overwrite_existing);

    Load();

    ExpectDataFileReport({"data5_6.dat: 途中で終わっています（1000 行のうち 10 行しか読めません）"});
    // File 6 covers rows 5000 to 5999; the end-of-file byte after its tenth line leaves row 5009
    // as the last read.
    ExpectRow(5009, 9, 0.3, 2e12, 1e3);
    ExpectCarriedRows(5010, 5999, 5009);
    ExpectSavedRows(6000, LastRow);
}

// Rows before anything was read hold zeros: a temperature of 0 K, which has no 1000/T.
TEST_F(ResultReaderTest, AllDataFileProblemsAreListedInOneWarning)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 1));
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 4));
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 9));
    // File 9 is replaced by a folder of the same name, which exists but cannot be read as a file.
    std::filesystem::create_directory(DataFilePath(folder.Path(), "5", 9));

    Load();

    ExpectDataFileReport(
        {"data5_1.dat: ファイルがありません", "data5_4.dat: ファイルがありません", "data5_9.dat: 読み込めません"});
    // File 1 is missing and nothing comes before it, so rows 0 to 999 hold zeros.
    ExpectRow(0, 0, 0, 0, 0);
    ExpectRow(999, 0, 0, 0, 0);
    ExpectSavedRows(1000, 2999);
    ExpectCarriedRows(3000, 3999, 2999);
    // File 9's rows carry row 7999, the last of file 8.
    ExpectCarriedRows(8000, 8999, 7999);
    ExpectSavedRows(9000, LastRow);
    // The zero temperatures left in rows 0 to 999 make forming 1000/T fail with ZeroDivideError.
    EXPECT_THROW(RequireInverseTemperatures(loaded.rows), ZeroDivideError);
}

} // namespace
} // namespace fermisim::test
