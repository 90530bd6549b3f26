// ResultStore::SaveData: the header file and the ten data files of one result set.

#include "files/ResultStore.h"

#include "files/FileSetWriter.h"
#include "files/ResultFiles.h"
#include "files/ShiftJis.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/MainWindowView.h"
#include "platform/MessageBoxes.h"

#include <array>

namespace fermisim {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The text of a box in Shift-JIS; a character without a Shift-JIS form stops the save
// before anything is written.
std::string BoxBytes(const MainWindowView& form, Box box)
{
    const std::string text = form.EditText(box);
    std::optional<std::string> bytes = EncodeShiftJis(text);
    if (!bytes) {
        throw FileError(std::string(BoxCaption(box)) + "に Shift-JIS で保存できない文字「"
                        + FirstCharacterWithoutShiftJis(text) + "」があります。保存を中止しました");
    }
    return *std::move(bytes);
}

void AppendLine(std::string& text, std::string_view key, std::string_view value)
{
    text += KeyBytes(key);
    text += value;
    text += LineEnd;
}

// 9 lines in mode 0, 11 in mode 1, 15 in mode 2 and 7 for any other mode.
std::string HeaderText(const MainWindowView& form)
{
    std::string text;
    AppendLine(text, HeaderKey::Code, "");
    for (const HeaderField& field : IdentificationFields)
        AppendLine(text, field.key, BoxBytes(form, field.box));
    const int mode = form.DopingModeIndex();
    AppendLine(text, HeaderKey::DopingMode, IntToStr(mode));
    for (const HeaderField& field : ParameterFields(mode))
        AppendLine(text, field.key, BoxBytes(form, field.box));
    AppendLine(text, ConductionTypeField.key, BoxBytes(form, ConductionTypeField.box));
    return text;
}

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

void ResultStore::SaveData(MainWindowView& form)
{
    const std::string number = form.EditText(Box::SampleNumber);
    std::vector<FileContents> files;
    files.reserve(1 + DataFileCount);
    files.push_back({HeaderFilePath(workingFolder, number), HeaderText(form)});
    for (int k = 1; k <= DataFileCount; ++k)
        files.push_back({DataFilePath(workingFolder, number, k), DataFileText(*this, k)});
    WriteFileSet(files);
    form.Messages().showMessage("saveが終了しました");
}

} // namespace fermisim
