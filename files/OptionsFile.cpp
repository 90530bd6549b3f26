// ResultStore::ReadOptions and WriteOptions: option/option.DAT, five lines: the marker
// "//12345", the start mode, the drawing choice and the two
// permission ticks ('\' ticked, 'A' not).

#include "files/ResultStore.h"

#include "files/FileFailure.h"
#include "files/FileSetWriter.h"
#include "files/ShiftJis.h"
#include "files/TextFile.h"
#include "base/Conversions.h"
#include "base/Errors.h"
#include "ui/MainWindowView.h"
#include "ui/widgets/MessageBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fermisim {

namespace {

constexpr std::string_view Marker = "//12345";
// Line 1 is accepted when its text after the first two bytes reads as this number.
constexpr std::size_t MarkerNumberOffset = 2;
constexpr double MarkerNumber = 12345;
constexpr char Ticked = '\\';
constexpr char Unticked = 'A';
// Five short lines; more than this is not read.
constexpr std::size_t OptionsFileByteLimit = 1 << 16;

std::filesystem::path OptionsFilePath(const std::filesystem::path& workingFolder)
{
    return workingFolder / "option" / "option.DAT";
}

void ShowError(MainWindowView& form, const std::string& text, const std::string& caption)
{
    form.Messages().show({"Form1", text, caption, MessageButtons::Ok});
}

// A radio-group index from a line: the number truncated toward zero, held within int
// (the radio group then limits it to its items).
int IndexFromLine(std::string_view line)
{
    const double truncated = std::trunc(ConvertQuotingShortly(DecodeShiftJis(line), StrToFloat));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// First item of each radio group selected, both boxes ticked.
void SetDesignValues(MainWindowView& form)
{
    form.SetStartModeIndex(0);
    form.SetAutoDrawIndex(0);
    form.SetChecked(Permission::ChangeSampleNumberAndName, true);
    form.SetChecked(Permission::WriteComment, true);
}

} // namespace

void ResultStore::ReadOptions(MainWindowView& form)
{
    const std::filesystem::path path = OptionsFilePath(workingFolder);
    const TextFile file = ReadTextFile(path, OptionsFileByteLimit);
    if (file.status == TextFile::Status::NotRegular) {
        // A FIFO or a device would block start-up or never end: the design values stay.
        ShowError(form, "オプションファイル " + path.string() + " は通常のファイルではないので読み込みませんでした。", "エラー");
        return;
    }
    const std::vector<std::string_view> lines = SplitLines(file.text);
    if (lines.empty()) {
        ShowError(form, "オプションファイルが見つかりませんでした。", "エラー");
        return;
    }
    auto line = [&lines](std::size_t index) { return index < lines.size() ? lines[index] : std::string_view(); };

    // A value that is not a number is reported and the options fall back to their design
    // values, so start-up goes on.
    try {
        if (ConvertQuotingShortly(DecodeAfterBytes(line(0), MarkerNumberOffset), StrToFloat) != MarkerNumber) {
            ShowError(form, "オプションファイルが開けませんでした。", "エラー");
            return;
        }
        form.SetStartModeIndex(IndexFromLine(line(1)));
        form.SetAutoDrawIndex(IndexFromLine(line(2)));
    } catch (const PlatformError& error) {
        ShowError(form, error.what(), ProgramTitle);
        SetDesignValues(form);
        return;
    }
    form.SetChecked(Permission::ChangeSampleNumberAndName, line(3).starts_with(Ticked));
    form.SetChecked(Permission::WriteComment, line(4).starts_with(Ticked));
}

void ResultStore::WriteOptions(MainWindowView& form)
{
    std::string text;
    for (const std::string& line : {std::string(Marker), IntToStr(form.StartModeIndex()), IntToStr(form.AutoDrawIndex()),
                                    std::string(1, form.IsChecked(Permission::ChangeSampleNumberAndName) ? Ticked : Unticked),
                                    std::string(1, form.IsChecked(Permission::WriteComment) ? Ticked : Unticked)}) {
        text += line;
        text += "\r\n";
    }
    WriteFileSet({{OptionsFilePath(workingFolder), text}}, std::nullopt);
}

} // namespace fermisim
