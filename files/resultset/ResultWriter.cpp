// ResultStore::SaveData: the header file and the ten data files of one result set.

#include "files/resultset/ResultStore.h"

#include "files/resultset/FileNumber.h"
#include "files/resultset/FileSetWriter.h"
#include "files/resultset/HeaderText.h"
#include "files/resultset/ResultFiles.h"
#include "files/resultset/ResultSetAccess.h"
#include "base/Conversions.h"

namespace fermisim {

namespace {

// Data lines end in CR LF.
constexpr std::string_view LineEnd = "\r\n";

// Rows (k - 1) * 1000 .. k * 1000 - 1: temperature (K), Fermi level (eV), n and p (cm^-3).
// Rows from SweepPointCount on are those of rowsAfterSweep; a row that neither holds is
// four zeros.
std::string DataFileText(const std::vector<ResultRow>& rows, const std::vector<ResultRow>& rowsAfterSweep, int k)
{
    // Used only to reserve room; longer lines just grow the string.
    constexpr std::size_t typicalLineBytes = 64;
    constexpr ResultRow noRow{0, 0, 0, 0, 0};
    std::string text;
    // Each data file holds RowsPerDataFile lines.
    text.reserve(RowsPerDataFile * typicalLineBytes);
    constexpr auto sweepRows = static_cast<std::size_t>(SweepPointCount);
    const int firstRow = (k - 1) * RowsPerDataFile;
    for (int row = firstRow; row < firstRow + RowsPerDataFile; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // When i is below sweepRows this subtraction wraps around, so the i >= sweepRows test must
        // stay ahead of its use. For example, with rows empty, k = 1, row 0: 0 < 0 fails, 0 >=
        // sweepRows fails, so the row is zeros.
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
    // The header comes first, then data files 1 to DataFileCount in order.
    files.reserve(1 + DataFileCount);
    files.push_back({headerFile, HeaderFileBytes(header)});
    for (int k = 1; k <= DataFileCount; ++k)
        files.push_back({DataFilePath(workingFolder, number, k), DataFileText(rows, rowsAfterSweep, k)});
    {
        // All texts are built before the lock, so the lock covers only the occupancy check and the
        // write.
        const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Save);
        // The check runs under the lock, so of several Keep saves to one new number, only one
        // writes.
        if (existing == ExistingSet::Keep && ResultSetOccupied(workingFolder, number))
            throw ResultSetExists(headerFile);
        // The journal lets an interrupted write be finished or undone later.
        WriteFileSet(files, access.Journal());
    }
}

} // namespace fermisim
