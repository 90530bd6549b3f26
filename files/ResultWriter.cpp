// ResultStore::SaveData: the header file and the ten data files of one result set.

#include "files/ResultStore.h"

#include "files/FileNumber.h"
#include "files/FileSetWriter.h"
#include "files/HeaderText.h"
#include "files/ResultFiles.h"
#include "files/ResultSetAccess.h"
#include "base/Conversions.h"
#include "ui/MainWindowView.h"
#include "ui/widgets/MessageBoxes.h"

#include <array>

namespace fermisim {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Rows (k - 1) * 1000 .. k * 1000 - 1: temperature (K), Fermi level (eV), n and p (cm^-3).
std::string DataFileText(const ResultStore& table, int k)
{
    constexpr std::size_t typicalLineBytes = 64;
    std::string text;
    text.reserve(RowsPerDataFile * typicalLineBytes);
    const int firstRow = (k - 1) * RowsPerDataFile;
    for (int row = firstRow; row < firstRow + RowsPerDataFile; ++row) {
        const auto i = static_cast<std::size_t>(row);
        text += FormatGeneral(table.temperatures[i]);
        text += ' ';
        text += FormatGeneral(table.fermiLevels[i]);
        text += ' ';
        text += FormatGeneral(table.electronDensities[i]);
        text += ' ';
        text += FormatGeneral(table.holeDensities[i]);
        text += LineEnd;
    }
    return text;
}

} // namespace

void ResultStore::SaveData(MainWindowView& form, ExistingSet existing)
{
    const std::string number = form.EditText(Box::SampleNumber);
    const std::filesystem::path headerFile = HeaderFilePath(workingFolder, number);
    std::vector<FileContents> files;
    files.reserve(1 + DataFileCount);
    files.push_back({headerFile, HeaderFileBytes(form, model)});
    for (int k = 1; k <= DataFileCount; ++k)
        files.push_back({DataFilePath(workingFolder, number, k), DataFileText(*this, k)});
    {
        const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Save);
        if (existing == ExistingSet::Keep && ResultSetOccupied(workingFolder, number))
            throw ResultSetExists(headerFile);
        WriteFileSet(files, access.Journal());
    }
    form.Messages().showMessage("saveが終了しました");
}

} // namespace fermisim
