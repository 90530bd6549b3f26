// ResultStore::LoadData: a result set back into the main window's boxes and the stored table.

#include "files/ResultStore.h"

#include "files/NumberReader.h"
#include "files/ResultFiles.h"
#include "files/ShiftJis.h"
#include "files/TextFile.h"
#include "platform/Conversions.h"
#include "platform/MainWindowView.h"
#include "platform/MessageBoxes.h"

#include <optional>
#include <vector>

namespace fermisim {

namespace {

constexpr std::size_t ColumnCount = 4;

// A data file that did not hold its 1000 rows, with what was wrong in words.
struct DataFileProblem {
    std::string fileName;
    std::string what;
};

// Header lines in order; a line the file lacks reads as the empty text. A missing or
// unreadable header file has no lines, so its line 1 fails the number conversion.
class HeaderLines {
public:
    explicit HeaderLines(const std::filesystem::path& path)
        : text_(ReadTextFile(path).value_or(std::string()))
        , lines_(SplitLines(text_))
    {
    }

    std::string_view Next()
    {
        const std::size_t index = next_++;
        return index < lines_.size() ? lines_[index] : std::string_view();
    }

private:
    std::string text_;
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
};

// The columns in the order of a data-file line: K, eV, cm^-3, cm^-3.
constexpr std::array<std::array<double, RowCapacity> ResultStore::*, ColumnCount> Columns{
    &ResultStore::temperatures,
    &ResultStore::fermiLevels,
    &ResultStore::electronDensities,
    &ResultStore::holeDensities,
};

// Reads data file k into its 1000 rows. Once an extraction fails, the failed value and
// every later value of this file take, column by column, the value last read.
std::optional<DataFileProblem> ReadDataFile(ResultStore& table, const std::filesystem::path& path, int k,
                                            std::array<double, ColumnCount>& lastRead)
{
    const std::string fileName = path.filename().string();
    const std::optional<std::string> text = ReadTextFile(path);
    std::optional<DataFileProblem> problem;
    if (!text) {
        std::error_code ignored;
        problem = DataFileProblem{fileName, std::filesystem::exists(path, ignored) ? "読み込めません" : "ファイルがありません"};
    }

    NumberReader numbers(text ? std::string_view(*text) : std::string_view());
    const int firstRow = (k - 1) * RowsPerDataFile;
    for (int row = firstRow; row < firstRow + RowsPerDataFile; ++row) {
        for (std::size_t column = 0; column < Columns.size(); ++column) {
            if (!problem) {
                double value = 0;
                switch (numbers.Next(value)) {
                case NumberReader::Outcome::Number:
                    lastRead[column] = value;
                    break;
                case NumberReader::Outcome::EndOfText:
                    problem = DataFileProblem{fileName, "途中で終わっています（" + std::to_string(RowsPerDataFile) + " 行のうち "
                                                            + std::to_string(row - firstRow) + " 行しか読めません）"};
                    break;
                case NumberReader::Outcome::NotANumber:
                    problem = DataFileProblem{fileName, std::to_string(numbers.LineNumber()) + " 行目に数値でないものがあります"};
                    break;
                }
            }
            (table.*Columns[column])[static_cast<std::size_t>(row)] = lastRead[column];
        }
    }
    return problem;
}

std::string ProblemReport(const std::vector<DataFileProblem>& problems)
{
    std::string text = "読み込めなかったデータファイルがあります。読めなかった行には直前に読めた値を入れました。";
    for (const DataFileProblem& problem : problems)
        text += "\n" + problem.fileName + ": " + problem.what;
    return text;
}

} // namespace

bool ResultStore::LoadData(MainWindowView& form)
{
    const std::string number = form.EditText(Box::SampleNumber);
    HeaderLines header(HeaderFilePath(workingFolder, number));

    if (StrToFloat(DecodeAfterBytes(header.Next(), CodeNumberOffset)) != CodeNumber) {
        form.Messages().show({"Form1", "違う形のファイルを開こうとしています", "警告", MessageButtons::Ok});
        return false;
    }

    for (const HeaderField& field : IdentificationFields)
        form.SetEditText(field.box, HeaderValue(header.Next(), field.key));
    // The mode as read decides the parameter lines, whatever the radio group makes of it.
    const int mode = StrToInt(HeaderValue(header.Next(), HeaderKey::DopingMode));
    form.SetDopingModeIndex(mode);
    for (const HeaderField& field : ParameterFields(mode))
        form.SetEditText(field.box, HeaderValue(header.Next(), field.key));
    form.SetEditText(ConductionTypeField.box, HeaderValue(header.Next(), ConductionTypeField.key));
    form.RepaintNow();

    // Rows that cannot be read before anything was read in this call get zeros.
    std::array<double, ColumnCount> lastRead{};
    std::vector<DataFileProblem> problems;
    for (int k = 1; k <= DataFileCount; ++k) {
        if (std::optional<DataFileProblem> problem = ReadDataFile(*this, DataFilePath(workingFolder, number, k), k, lastRead))
            problems.push_back(*std::move(problem));
    }
    if (!problems.empty())
        form.Messages().show({"Form1", ProblemReport(problems), "警告", MessageButtons::Ok});
    return true;
}

} // namespace fermisim
