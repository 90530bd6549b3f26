#include "FileObjectFixture.h"

#include "files/ResultFiles.h"
#include "base/Errors.h"

namespace fermisim::test {
namespace {

constexpr double Untouched = -1;

class ResultReaderTest : public FileObjectTest {
protected:
    ResultReaderTest()
    {
        form.SetEditText(Box::SampleNumber, "5");
        files->temperatures.fill(Untouched);
        files->fermiLevels.fill(Untouched);
        files->electronDensities.fill(Untouched);
        files->holeDensities.fill(Untouched);
    }

    void PlaceHeader(const std::string& fixture, const std::string& number = "5")
    {
        std::filesystem::copy_file(FixturePath("results/" + fixture), HeaderFilePath(folder.Path(), number));
    }

    // Data file k as a save writes it, with row i = (i + 0.5, 0.25, 1E10, i).
    static std::string SavedDataFile(int k)
    {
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

    void ExpectRow(int row, double t, double e, double n, double p)
    {
        const auto i = static_cast<std::size_t>(row);
        EXPECT_EQ(files->temperatures[i], t) << "row " << row;
        EXPECT_EQ(files->fermiLevels[i], e) << "row " << row;
        EXPECT_EQ(files->electronDensities[i], n) << "row " << row;
        EXPECT_EQ(files->holeDensities[i], p) << "row " << row;
    }

    void ExpectSavedRows(int first, int last)
    {
        for (int row = first; row <= last; ++row)
            ExpectRow(row, row + 0.5, 0.25, 1e10, row);
    }

    void ExpectCarriedRows(int first, int last, int from)
    {
        for (int row = first; row <= last; ++row)
            ExpectRow(row, files->temperatures[from], files->fermiLevels[from], files->electronDensities[from],
                      files->holeDensities[from]);
    }

    void ExpectDataFileReport(const std::vector<std::string>& lines)
    {
        std::string text = "読み込めなかったデータファイルがあります。読めなかった行には直前に読めた値を入れました。";
        for (const std::string& line : lines)
            text += "\n" + line;
        messages.Expect(text, "警告", MessageButtons::Ok, MessageAnswer::Ok, "Form1");
    }

    std::vector<std::string> EditTexts() const
    {
        std::vector<std::string> texts;
        for (const Box box : AllBoxes())
            texts.push_back(form.EditText(box));
        return texts;
    }

    void ExpectDesignTexts(std::initializer_list<Box> boxes)
    {
        for (const Box box : boxes)
            EXPECT_EQ(form.EditText(box), PlainMainWindow::DesignText(box)) << "box " << BoxNumber(box);
    }
};

TEST_F(ResultReaderTest, RefusesAHeaderOfAnotherKindAndChangesNothing)
{
    PlaceHeader("header_code1234.dat");
    PlaceDataFiles();
    const std::vector<std::string> before = EditTexts();
    messages.Expect("違う形のファイルを開こうとしています", "警告", MessageButtons::Ok, MessageAnswer::Ok, "Form1");

    EXPECT_FALSE(files->LoadData(form));

    EXPECT_EQ(EditTexts(), before);
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(form.repaintCount, 0);
    ExpectRow(0, Untouched, Untouched, Untouched, Untouched);
    ExpectRow(9999, Untouched, Untouched, Untouched, Untouched);
}

TEST_F(ResultReaderTest, AcceptsAnyFirstLineThatReadsAs2456AfterSixBytes)
{
    PlaceHeader("header_code2456_point0.dat");
    PlaceDataFiles();

    EXPECT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.EditText(Box::SampleNumber), "4");
    EXPECT_EQ(form.EditText(Box::SampleName), "小数点つき");
    EXPECT_EQ(form.EditText(Box::Comment), "2456.0 も受け付ける");
    EXPECT_EQ(form.EditText(Box::OneDonorLevel), "44");
    EXPECT_EQ(form.EditText(Box::OneDonorDensity), "3e16");
    EXPECT_EQ(form.EditText(Box::ConductionType), "ｎ 型");
    EXPECT_EQ(form.repaintCount, 1);
    ExpectSavedRows(0, 9999);
    ExpectRow(10000, Untouched, Untouched, Untouched, Untouched);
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
    std::string message;
    std::string sampleName;  // the sample-name box when the error was raised
};

TEST_F(ResultReaderTest, HeaderNumbersThatAreNoNumbersRaiseTheConversionError)
{
    const HeaderNumberFault rows[] = {
        {"no header file", std::nullopt, "'' は浮動小数点数ではありません", PlainMainWindow::DesignText(Box::SampleName)},
        {"empty header file", "", "'' は浮動小数点数ではありません", PlainMainWindow::DesignText(Box::SampleName)},
        {"marker not a number", "%CODE:abc\r\n", "'abc' は浮動小数点数ではありません", PlainMainWindow::DesignText(Box::SampleName)},
        {"line 6 missing", FixtureBytes("results/header_missing_mode.dat"), "'' は整数ではありません", "条件なし"},
        // A header whose bytes all became NUL (a crash before its blocks were written): the
        // message shows the bytes, cut as any long text is, instead of ending at the first one.
        {"header of NUL bytes", FixtureBytes("results/header_nul_bytes.dat"),
         std::string("'") + Repeated("\\x00", 60) + "…' は浮動小数点数ではありません", PlainMainWindow::DesignText(Box::SampleName)},
        {"mode not an integer", "%CODE:2456\r\n%FileNo 5\r\n%\x8E\x8E\x97\xBF\x96\xBCx\r\n\r\n\r\n%\x8F\xF0\x8C\x8F 1.0\r\n",
         "'1.0' は整数ではありません", "x"},
    };
    PlaceDataFiles();
    for (const HeaderNumberFault& row : rows) {
        PlainMainWindow loadForm(messages);
        loadForm.SetEditText(Box::SampleNumber, "5");
        const std::filesystem::path header = HeaderFilePath(folder.Path(), "5");
        std::filesystem::remove(header);
        if (row.header)
            WriteBytes(header, *row.header);
        try {
            files->LoadData(loadForm);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), row.message) << row.name;
        }
        EXPECT_EQ(loadForm.EditText(Box::SampleName), row.sampleName) << row.name;
        EXPECT_EQ(loadForm.repaintCount, 0) << row.name;
        ExpectRow(0, Untouched, Untouched, Untouched, Untouched);
    }
}

TEST_F(ResultReaderTest, ModeOneRestoresOnlyItsOwnParameterBoxes)
{
    PlaceHeader("header_mode1_empty_name.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.DopingModeIndex(), 1);
    EXPECT_EQ(form.EditText(Box::SampleNumber), "3");
    EXPECT_EQ(form.EditText(Box::SampleName), "");
    EXPECT_EQ(form.EditText(Box::Material), "GaAs");
    EXPECT_EQ(form.EditText(Box::Comment), "補償された試料");
    EXPECT_EQ(form.EditText(Box::PairDonorLevel), "39");
    EXPECT_EQ(form.EditText(Box::PairDonorDensity), "1e16");
    EXPECT_EQ(form.EditText(Box::PairAcceptorLevel), "45");
    EXPECT_EQ(form.EditText(Box::PairAcceptorDensity), "1e15");
    EXPECT_EQ(form.EditText(Box::ConductionType), "ｐ 型");
    ExpectDesignTexts({Box::OneDonorLevel, Box::OneDonorDensity, Box::Donor1Level, Box::Donor1Density, Box::Donor2Level, Box::Donor2Density, Box::Acceptor1Level, Box::Acceptor1Density, Box::Acceptor2Level, Box::Acceptor2Density});
}

TEST_F(ResultReaderTest, LineFeedsAloneEndLinesAsWell)
{
    PlaceHeader("header_lf_only.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.DopingModeIndex(), 2);
    const std::pair<Box, const char*> expected[] = {{Box::SampleName, "改行だけ"}, {Box::Comment, "LF で終わる行"}, {Box::Donor1Level, "31"}, {Box::Donor1Density, "4e15"},
                                                    {Box::Donor2Level, "120"},       {Box::Donor2Density, "2e15"},          {Box::Acceptor1Level, "46"}, {Box::Acceptor1Density, "5e14"},
                                                    {Box::Acceptor2Level, "160"},      {Box::Acceptor2Density, "1e14"},          {Box::ConductionType, "ｎ 型"}};
    for (const auto& [box, text] : expected)
        EXPECT_EQ(form.EditText(box), text) << "box " << BoxNumber(box);
    ExpectDesignTexts({Box::OneDonorLevel, Box::OneDonorDensity, Box::PairDonorLevel, Box::PairDonorDensity, Box::PairAcceptorLevel, Box::PairAcceptorDensity});
}

TEST_F(ResultReaderTest, AModeOutsideTheRadioGroupReadsNoParameterLines)
{
    PlaceHeader("header_mode5.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.DopingModeIndex(), 2) << "the radio group limits 5 to its last item";
    EXPECT_EQ(form.EditText(Box::ConductionType), "ｐ 型");
    ExpectDesignTexts({Box::OneDonorLevel, Box::OneDonorDensity, Box::PairDonorLevel, Box::PairDonorDensity, Box::PairAcceptorLevel, Box::PairAcceptorDensity, Box::Donor1Level, Box::Donor1Density, Box::Donor2Level, Box::Donor2Density, Box::Acceptor1Level, Box::Acceptor1Density, Box::Acceptor2Level, Box::Acceptor2Density});
}

TEST_F(ResultReaderTest, NoSelectedModeReadsNoParameterLines)
{
    PlaceHeader("header_no_mode.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.DopingModeIndex(), -1);
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
    EXPECT_EQ(form.EditText(Box::Material), "Ge");
    ExpectDesignTexts({Box::OneDonorLevel, Box::OneDonorDensity, Box::PairDonorLevel, Box::PairDonorDensity, Box::PairAcceptorLevel, Box::PairAcceptorDensity, Box::Donor1Level, Box::Donor1Density, Box::Donor2Level, Box::Donor2Density, Box::Acceptor1Level, Box::Acceptor1Density, Box::Acceptor2Level, Box::Acceptor2Density});
}

TEST_F(ResultReaderTest, AShortHeaderEmptiesTheBoxesOfItsMissingLines)
{
    PlaceHeader("header_short.dat");
    PlaceDataFiles();

    EXPECT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.EditText(Box::OneDonorLevel), "50");
    EXPECT_EQ(form.EditText(Box::OneDonorDensity), "");
    EXPECT_EQ(form.EditText(Box::ConductionType), "");
    ExpectSavedRows(0, 9999);
}

TEST_F(ResultReaderTest, ALongCommentIsReadWholeAndTheLaterLinesAsUsual)
{
    PlaceHeader("header_long_comment.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    std::string comment;
    for (int i = 0; i < 300; ++i)
        comment += "長";
    EXPECT_EQ(form.EditText(Box::Comment), comment);
    EXPECT_EQ(form.EditText(Box::OneDonorLevel), "61");
    EXPECT_EQ(form.EditText(Box::OneDonorDensity), "7e15");
    EXPECT_EQ(form.EditText(Box::ConductionType), "ｎ 型");
}

TEST_F(ResultReaderTest, BytesThatAreNoShiftJisBecomeReplacementCharacters)
{
    PlaceHeader("header_cut_sjis.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.EditText(Box::SampleName), "AB\uFFFD");
    EXPECT_EQ(form.EditText(Box::Material), "S\uFFFDi");
    EXPECT_EQ(form.EditText(Box::Comment), "テスト\uFFFD");
    EXPECT_EQ(form.EditText(Box::OneDonorLevel), "39");
    EXPECT_EQ(form.EditText(Box::ConductionType), "ｎ 型");
}

TEST_F(ResultReaderTest, AnEmptyNumberReadsData_00)
{
    form.SetEditText(Box::SampleNumber, "");
    PlaceHeader("header_mode0_design.dat", "");
    PlaceDataFiles("");
    ASSERT_TRUE(std::filesystem::exists(DataFolder() / "data_00.dat"));

    ASSERT_TRUE(files->LoadData(form));

    EXPECT_EQ(form.EditText(Box::SampleNumber), "0");
    ExpectSavedRows(0, 9999);
}

TEST_F(ResultReaderTest, ACompleteSetFillsRows0To9999AndReportsNothing)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();

    ASSERT_TRUE(files->LoadData(form));

    ExpectSavedRows(0, 9999);
    ExpectRow(10000, Untouched, Untouched, Untouched, Untouched);
}

TEST_F(ResultReaderTest, AMissingDataFileRepeatsTheRowBeforeIt)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 4));
    ExpectDataFileReport({"data5_4.dat: ファイルがありません"});

    ASSERT_TRUE(files->LoadData(form));

    ExpectSavedRows(0, 2999);
    ExpectCarriedRows(3000, 3999, 2999);
    ExpectSavedRows(4000, 9999);
}

TEST_F(ResultReaderTest, AShortDataFileRepeatsItsLastRow)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::copy_file(FixturePath("results/data_500_lines.dat"), DataFilePath(folder.Path(), "5", 3),
                               std::filesystem::copy_options::overwrite_existing);
    ExpectDataFileReport({"data5_3.dat: 途中で終わっています（1000 行のうち 500 行しか読めません）"});

    ASSERT_TRUE(files->LoadData(form));

    ExpectSavedRows(0, 1999);
    for (int m = 0; m < 500; ++m)
        ExpectRow(2000 + m, 2000 + m, 0.5, 1e10, m);
    ExpectCarriedRows(2500, 2999, 2499);
    ExpectSavedRows(3000, 9999);
}

TEST_F(ResultReaderTest, ANonNumberStopsItsFileAndTheNextFileIsReadAgain)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::copy_file(FixturePath("results/data_not_a_number.dat"), DataFilePath(folder.Path(), "5", 2),
                               std::filesystem::copy_options::overwrite_existing);
    ExpectDataFileReport({"data5_2.dat: 101 行目に数値でないものがあります"});

    ASSERT_TRUE(files->LoadData(form));

    ExpectSavedRows(0, 999);
    for (int m = 0; m < 100; ++m)
        ExpectRow(1000 + m, m, 0.25, 3e15, 4000 + m);
    // Line 101 reads "1.5 abc 3 4": the temperature is read, the rest carries row 1099.
    ExpectRow(1100, 1.5, 0.25, 3e15, 4099);
    ExpectCarriedRows(1101, 1999, 1100);
    ExpectSavedRows(2000, 9999);
}

TEST_F(ResultReaderTest, AnEndOfFileByteEndsADataFile)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::copy_file(FixturePath("results/data_eof_marker.dat"), DataFilePath(folder.Path(), "5", 6),
                               std::filesystem::copy_options::overwrite_existing);
    ExpectDataFileReport({"data5_6.dat: 途中で終わっています（1000 行のうち 10 行しか読めません）"});

    ASSERT_TRUE(files->LoadData(form));

    ExpectRow(5009, 9, 0.3, 2e12, 1e3);
    ExpectCarriedRows(5010, 5999, 5009);
    ExpectSavedRows(6000, 9999);
}

TEST_F(ResultReaderTest, AllDataFileProblemsAreListedInOneMessage)
{
    PlaceHeader("header_mode0_design.dat");
    PlaceDataFiles();
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 1));
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 4));
    std::filesystem::remove(DataFilePath(folder.Path(), "5", 9));
    std::filesystem::create_directory(DataFilePath(folder.Path(), "5", 9));
    ExpectDataFileReport(
        {"data5_1.dat: ファイルがありません", "data5_4.dat: ファイルがありません", "data5_9.dat: 読み込めません"});

    ASSERT_TRUE(files->LoadData(form));

    ExpectRow(0, 0, 0, 0, 0);
    ExpectRow(999, 0, 0, 0, 0);
    ExpectSavedRows(1000, 2999);
    ExpectCarriedRows(3000, 3999, 2999);
    ExpectCarriedRows(8000, 8999, 7999);
    ExpectSavedRows(9000, 9999);
}

} // namespace
} // namespace fermisim::test
