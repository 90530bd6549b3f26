#include "batch/RunCommand.h"

#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/ResultReport.h"
#include "batch/ResultSetChecks.h"
#include "batch/StderrMessageBoxes.h"
#include "calc/FermiCalculation.h"
#include "files/ResultStore.h"
#include "files/ResultFiles.h"
#include "platform/Errors.h"
#include "platform/PlainMainWindow.h"

#include <iostream>
#include <memory>

namespace fermisim {

namespace {

// Edits of the sample identification on the main window.
constexpr int ConductionTypeEdit = 15;
constexpr int SampleNameEdit = 16;
constexpr int FileNumberEdit = 17;
constexpr int CommentEdit = 18;
constexpr int MaterialEdit = 19;

// The copy a finished run makes: rows 0..9900 of the result arrays into the stored table.
void StoreSweep(const FermiCalculation& fermi, ResultStore& table)
{
    for (std::size_t row = 0; row < SweepRowCount; ++row) {
        table.temperatures[row] = fermi.temperatures[row];
        table.fermiLevels[row] = fermi.fermiLevels[row];
        table.electronDensities[row] = fermi.electronDensities[row];
        table.holeDensities[row] = fermi.holeDensities[row];
    }
}

// The save dialog's confirm without a dialog: the texts go into the main window first,
// then the number is checked, and an existing set is replaced only when asked for.
int SaveResult(const SaveRequest& request, PlainMainWindow& window, ResultStore& table)
{
    window.SetEditText(FileNumberEdit, request.fileNumber);
    if (request.sample)
        window.SetEditText(SampleNameEdit, *request.sample);
    if (request.material)
        window.SetEditText(MaterialEdit, *request.material);
    if (request.comment)
        window.SetEditText(CommentEdit, *request.comment);

    if (const auto refusal = FileNumberRefusal(request.fileNumber, SaveNumberOutOfRange)) {
        std::cerr << *refusal << '\n';
        return ExitRefused;
    }
    const std::filesystem::path headerFile = HeaderFilePath(table.workingFolder, request.fileNumber);
    if (!request.overwrite && HeaderFileExists(headerFile)) {
        std::cerr << "fermisim-batch: " << headerFile.string()
                  << " already exists; nothing was written (--overwrite replaces the set)\n";
        return ExitRefused;
    }
    try {
        table.SaveData(window);
    } catch (const FileError& error) {
        // The set is written all or nothing: a failed save leaves the files as they were.
        std::cerr << error.what() << '\n'
                  << "fermisim-batch: result set " << request.fileNumber << " was not saved; "
                  << headerFile.string() << " and its data files are as they were\n";
        return ExitRefused;
    }
    return ExitDone;
}

} // namespace

int RunCommand(const BatchCommand& command)
{
    StderrMessageBoxes messages;
    PlainMainWindow window(messages);
    window.SetDopingModeIndex(command.mode);
    const ModeEdits edits = EditsOfMode(command.mode);
    for (int i = 0; i < edits.count; ++i)
        window.SetEditText(edits.first + i, command.texts[static_cast<std::size_t>(i)]);
    // As the start button: "不 明" until the 10 K point has been judged.
    window.SetEditText(ConductionTypeEdit, "不 明");

    // Five tables of 10001 doubles, and four more in the store: too large for the stack.
    const auto fermi = std::make_unique<FermiCalculation>();
    Sweep(*fermi, window, {});
    const auto table = std::make_unique<ResultStore>();
    StoreSweep(*fermi, *table);

    if (!PrintResult(*table, window.EditText(ConductionTypeEdit)))
        return ExitRefused;
    if (!command.save)
        return ExitDone;
    return SaveResult(*command.save, window, *table);
}

} // namespace fermisim
