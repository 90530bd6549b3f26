// ResultStore::SaveData: the header file and the ten data files of one result set.

#include "files/ResultStore.h"

#include "files/FileSetWriter.h"
#include "files/ResultFiles.h"
#include "files/ResultSetAccess.h"
#include "files/ShiftJis.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/MainWindowView.h"
#include "platform/MessageBoxes.h"

#include <array>

namespace fermisim {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The captions of the boxes Edit1..Edit19 as the user sees them, to name a box in a message.
constexpr std::array<std::string_view, 19> BoxNames{
    "ドナー準位（meV）",    "ドナー密度（1/ｃm＾3）", "ドナー準位（meV）",      "ドナー密度（1/ｃm＾3）",
    "アクセプタ準位（meV）", "アクセプタ濃度（1/ｃm＾3）", "ドナー準位（meV）",   "ドナー密度（1/ｃm＾3）",
    "ドナー２準位（meV）",  "ドナー２密度（1/ｃm＾3）", "アクセプタ準位（meV）", "アクセプタ濃度（1/ｃm＾3）",
    "アクセプタ２準位（meV）", "アクセプタ２濃度（1/ｃm＾3）", "ｐｎ 判定",       "試料名",
    "試料No",               "コメント",                "素材名",
};

void AppendLine(std::string& text, std::string_view key, std::string_view value)
{
    text += KeyBytes(key);
    text += value;
    text += LineEnd;
}

[[noreturn]] void RefuseBox(int editNumber, const std::string& what)
{
    throw FileError(std::string(BoxNames.at(static_cast<std::size_t>(editNumber - 1))) + what + "。保存を中止しました");
}

// A header line of a box's text in Shift-JIS. A text that the file cannot hold stops the
// save before anything is written: a character without a Shift-JIS form, a line break or
// the byte 0x1A that readers take as the end of the file, or more bytes than a reader takes.
void AppendBoxLine(std::string& text, std::string_view key, const MainWindowView& form, int editNumber)
{
    const std::string boxText = form.EditText(editNumber);
    const std::size_t control = boxText.find_first_of("\r\n\x1A");
    if (control != std::string::npos) {
        static constexpr char digits[] = "0123456789ABCDEF";
        const auto code = static_cast<unsigned char>(boxText[control]);
        RefuseBox(editNumber, std::string("に保存できない制御文字（U+00") + digits[code >> 4] + digits[code & 0xF] + "）があります");
    }
    const std::optional<std::string> bytes = EncodeShiftJis(boxText);
    if (!bytes)
        RefuseBox(editNumber, "に Shift-JIS で保存できない文字「" + FirstCharacterWithoutShiftJis(boxText) + "」があります");
    const std::size_t room = HeaderLineByteLimit - KeyByteLength(key);
    if (bytes->size() > room)
        RefuseBox(editNumber, "が長すぎます（Shift-JIS で " + std::to_string(room) + " バイトまで）");
    AppendLine(text, key, *bytes);
}

// 9 lines in mode 0, 11 in mode 1, 15 in mode 2 and 7 for any other mode.
std::string HeaderText(const MainWindowView& form)
{
    std::string text;
    AppendLine(text, HeaderKey::Code, "");
    for (const HeaderField& field : IdentificationFields)
        AppendBoxLine(text, field.key, form, field.editNumber);
    const int mode = form.DopingModeIndex();
    AppendLine(text, HeaderKey::DopingMode, IntToStr(mode));
    for (const HeaderField& field : ParameterFields(mode))
        AppendBoxLine(text, field.key, form, field.editNumber);
    AppendBoxLine(text, ConductionTypeField.key, form, ConductionTypeField.editNumber);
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
    const std::string number = form.EditText(17);
    const std::filesystem::path headerFile = HeaderFilePath(workingFolder, number);
    std::vector<FileContents> files;
    files.reserve(1 + DataFileCount);
    files.push_back({headerFile, HeaderText(form)});
    for (int k = 1; k <= DataFileCount; ++k)
        files.push_back({DataFilePath(workingFolder, number, k), DataFileText(*this, k)});
    {
        const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Save);
        WriteFileSet(files, access.Journal());
    }
    form.Messages().showMessage("saveが終了しました");
}

} // namespace fermisim
