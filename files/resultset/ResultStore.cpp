// ResultStore: SaveData writes a result set, LoadData reads one back into a header and rows.

#include "files/resultset/ResultStore.h"

#include "files/resultset/FileNumber.h"
#include "files/resultset/FileSetWriter.h"
#include "files/resultset/HeaderText.h"
#include "files/resultset/ResultFiles.h"
#include "files/resultset/ResultSetAccess.h"
#include "files/text/FileFailure.h"
#include "files/text/NumberReader.h"
#include "files/text/TextFile.h"
#include "base/Conversions.h"

#include <optional>
#include <vector>

namespace fermisim {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Rows (k - 1) * 1000 .. k * 1000 - 1: temperature (K), Fermi level (eV), n and p (cm^-3).
// Rows from SweepPointCount on are those of rowsAfterSweep; a row that neither holds is
// four zeros.
std::string DataFileText(const std::vector<ResultRow>& rows, const std::vector<ResultRow>& rowsAfterSweep, int k)
{
    constexpr std::size_t typicalLineBytes = 64;
    constexpr ResultRow noRow{0, 0, 0, 0, 0};
    std::string text;
    text.reserve(RowsPerDataFile * typicalLineBytes);
    constexpr auto sweepRows = static_cast<std::size_t>(SweepPointCount);
    const int firstRow = (k - 1) * RowsPerDataFile;
    for (int row = firstRow; row < firstRow + RowsPerDataFile; ++row) {
        const auto i = static_cast<std::size_t>(row);
        const std::size_t afterSweep = i - sweepRows;
        const ResultRow& stored = i < rows.size()                                            ? rows[i]
                                  : i >= sweepRows && afterSweep < rowsAfterSweep.size() ? rowsAfterSweep[afterSweep]
                                                                                         : noRow;
        AppendRowLine(text, stored);
        text += LineEnd;
    }
    return text;
}

} // namespace

void ResultStore::SaveData(const ResultHeader& header, const std::vector<ResultRow>& rows, ExistingSet existing,
                           const std::vector<ResultRow>& rowsAfterSweep) const
{
    const std::string& number = header.numberText;
    const std::filesystem::path headerFile = HeaderFilePath(workingFolder, number);
    std::vector<FileContents> files;
    files.reserve(1 + DataFileCount);
    files.push_back({headerFile, HeaderFileBytes(header)});
    for (int k = 1; k <= DataFileCount; ++k)
        files.push_back({DataFilePath(workingFolder, number, k), DataFileText(rows, rowsAfterSweep, k)});
    {
        const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Save);
        if (existing == ExistingSet::Keep && ResultSetOccupied(workingFolder, number))
            throw ResultSetExists(headerFile);
        WriteFileSet(files, access.Journal());
    }
}

namespace {

constexpr std::size_t ColumnCount = 4;

// The header's line of the doping mode: after the marker line and the identification lines.
constexpr std::size_t ModeLineNumber = 1 + IdentificationFields.size() + 1;

// A data file holds 1000 lines of at most about 100 bytes; ten times that is read at most.
constexpr std::size_t DataFileByteLimit = 1 << 20;

// The rows of the data files, four columns in the order of a line: K, eV, cm^-3, cm^-3.
using StoredColumns = std::array<std::vector<double>, ColumnCount>;

std::string CarriageReturnNotice()
{
    return "行末が CR だけです（CR を行末として読みました）";
}

std::string ExtraNumbersOnLine(int line)
{
    return std::to_string(line) + " 行目に " + std::to_string(ColumnCount) + " つより多い値があります";
}

std::string TooLarge()
{
    return "大きすぎます（" + std::to_string(DataFileByteLimit) + " バイトより後は読みません）";
}

std::optional<std::string> OpenProblem(const TextFile& file)
{
    switch (file.status) {
    case TextFile::Status::Read:
        return std::nullopt;
    case TextFile::Status::Missing:
        return "ファイルがありません";
    case TextFile::Status::NotRegular:
        return std::string(NotRegularFileCause);
    case TextFile::Status::Unreadable:
        break;
    }
    return "読み込めません";
}

// Reads data file k into its 1000 rows, four numbers a line. Once an extraction fails
// (the text ends, a value is no number, or a line holds a fifth number), the failed value
// and every later value of this file take, column by column, the value last read.
// Anything after the 1000th row is reported, and so are CR-only line ends.
std::vector<FileProblem> ReadDataFile(StoredColumns& columns, const std::filesystem::path& path, int k,
                                      std::array<double, ColumnCount>& lastRead)
{
    const std::string fileName = path.filename().string();
    const TextFile file = ReadTextFile(path, DataFileByteLimit);
    std::vector<FileProblem> problems;
    std::optional<std::string> stop = OpenProblem(file);

    NumberReader numbers(file.text);
    int lineOfRow = 0;
    const int firstRow = (k - 1) * RowsPerDataFile;
    for (int row = firstRow; row < firstRow + RowsPerDataFile; ++row) {
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            if (!stop) {
                double value = 0;
                switch (numbers.Next(value)) {
                case NumberReader::Outcome::Number:
                    if (column == 0 && numbers.LineNumber() == lineOfRow)
                        stop = ExtraNumbersOnLine(lineOfRow);
                    else
                        lastRead[column] = value;
                    lineOfRow = numbers.LineNumber();
                    break;
                case NumberReader::Outcome::EndOfText:
                    stop = file.longerThanLimit
                               ? TooLarge()
                               : "途中で終わっています（" + std::to_string(RowsPerDataFile) + " 行のうち "
                                     + std::to_string(row - firstRow) + " 行しか読めません）";
                    break;
                case NumberReader::Outcome::NotANumber:
                    stop = std::to_string(numbers.LineNumber()) + " 行目に数値でないものがあります";
                    break;
                }
            }
            columns[column][static_cast<std::size_t>(row)] = lastRead[column];
        }
    }
    double value = 0;
    if (stop) {
        problems.push_back({fileName, *stop});
    } else if (file.longerThanLimit) {
        problems.push_back({fileName, TooLarge(), false});
    } else if (numbers.Next(value) != NumberReader::Outcome::EndOfText) {
        problems.push_back({fileName,
                            numbers.LineNumber() == lineOfRow
                                ? ExtraNumbersOnLine(lineOfRow)
                                : std::to_string(RowsPerDataFile) + " 行より後にも行があります（読みませんでした）",
                            false});
    }
    if (file.carriageReturnLineEnds)
        problems.push_back({fileName, CarriageReturnNotice(), false});
    return problems;
}

} // namespace

// The set's problem first (an interrupted save that could not be put right), then the
// files' problems.
std::string LoadedSet::Warning() const
{
    std::string filled;
    std::string notices;
    for (const FileProblem& problem : problems)
        (problem.rowsFilled ? filled : notices) += "\n" + problem.fileName + ": " + problem.what;
    std::string text = setProblem.value_or("");
    if (!text.empty() && !problems.empty())
        text += "\n";
    if (!filled.empty())
        text += "読み込めなかったデータファイルがあります。読めなかった行には直前に読めた値を入れました。" + filled;
    if (!notices.empty())
        text += std::string(filled.empty() ? "" : "\n") + "書き込まれたときと形の違うファイルがあります（行はすべて読めました）。" + notices;
    return text;
}

LoadedSet ResultStore::LoadData(const std::string& numberText) const
{
    const std::filesystem::path headerFile = HeaderFilePath(workingFolder, numberText);
    const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Read);
    const std::optional<HeaderFileLines> headerFileLines = ReadHeaderFileLines(headerFile, HeaderLineCount);
    LoadedSet set;
    const std::vector<std::string> lines = headerFileLines ? headerFileLines->lines : std::vector<std::string>();
    try {
        set.reading = ReadHeader(lines, set.header);
    } catch (const PlatformError&) {
        set.headerFault = std::current_exception();
        // A fault after line 1 leaves the identification texts read.
        set.reading = StartsAsHeader(lines) ? HeaderReading::Read : HeaderReading::NotAHeader;
        // A header that ends before its mode line is named with how far it goes, rather than
        // by the missing line's empty text.
        if (set.reading == HeaderReading::Read && lines.size() < ModeLineNumber)
            set.headerFault = std::make_exception_ptr(FileError(ReadFailureText(
                headerFile, "途中で終わっています（" + std::to_string(lines.size()) + " 行しかありません）")));
        return set;
    }
    if (set.reading == HeaderReading::NotAHeader)
        return set;
    if (headerFileLines->carriageReturnLineEnds)
        set.problems.push_back({headerFile.filename().string(), CarriageReturnNotice(), false});

    // Rows that cannot be read before anything was read in this call get zeros.
    StoredColumns columns;
    for (std::vector<double>& column : columns)
        column.resize(static_cast<std::size_t>(DataFileCount * RowsPerDataFile));
    std::array<double, ColumnCount> lastRead{};
    for (int k = 1; k <= DataFileCount; ++k) {
        for (FileProblem& problem : ReadDataFile(columns, DataFilePath(workingFolder, numberText, k), k, lastRead))
            set.problems.push_back(std::move(problem));
    }
    // The files hold 1000 lines each; a sweep's rows are the first of them.
    set.rows.reserve(SweepPointCount);
    for (std::size_t row = 0; row < SweepPointCount; ++row)
        set.rows.push_back(RowFromStoredValues(columns[0][row], columns[1][row], columns[2][row], columns[3][row]));
    for (std::size_t row = SweepPointCount; row < columns[0].size(); ++row)
        set.rowsAfterSweep.push_back(RowFromStoredValues(columns[0][row], columns[1][row], columns[2][row], columns[3][row]));
    set.setProblem = access.Problem();
    return set;
}

} // namespace fermisim
