#include "batch/RunCommand.h"

#include "batch/BatchProgram.h"
#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/ResultReport.h"
#include "batch/SaveTexts.h"
#include "calc/SampleParameters.h"
#include "calc/Sweep.h"
#include "calc/Validity.h"
#include "files/resultset/FileNumber.h"
#include "files/resultset/FileSetWriter.h"
#include "files/csv/ResultCsv.h"
#include "files/resultset/ResultFiles.h"
#include "files/resultset/ResultStore.h"
#include "base/Errors.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace fermisim {

namespace {

// A text the window's one-line boxes could not hold: a line break would split a header
// line, and no other C0 control character or DEL can be typed into a box either.
bool HoldsControlCharacter(const std::string& text)
{
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The option whose text a save could not keep on one header line, if any.
std::optional<std::string> OptionWithControlCharacter(const SaveRequest& request)
{
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"--sample", &request.sample},
        {"--material", &request.material},
        {"--comment", &request.comment},
    };
    for (const auto& [option, text] : texts) {
        if (*text && HoldsControlCharacter(**text))
            return option;
    }
    return std::nullopt;
}

// A save without --overwrite met a set under its number: before the save or under its lock.
int RefuseExistingSet(const std::filesystem::path& headerFile, const BatchContext& context)
{
    context.err << "fermisim-batch: " << headerFile.string()
                << " already exists; nothing was written (--overwrite replaces the set)\n";
    return ExitRefused;
}

// The line after a save's failure: nothing of the set changed.
std::string NotSavedLine(const SaveRequest& request, const std::filesystem::path& headerFile)
{
    return "fermisim-batch: result set " + request.fileNumber + " (" + headerFile.string()
           + " and its data files) was not saved\n";
}

// The save dialog's confirm without a dialog: the number is checked, and an existing set is
// replaced only when asked for. A text not given keeps the main window's design text.
int SaveResult(const SaveRequest& request, const BatchCommand& command, const SweepResult& result,
               const BatchContext& context)
{
    const ResultHeader header{request.fileNumber,
                              request.sample.value_or(std::string(DefaultSampleName)),
                              request.material.value_or(std::string(DefaultMaterial)),
                              request.comment.value_or(std::string(DefaultComment)),
                              command.mode,
                              command.texts,
                              std::string(ConductionTypeText(result.conductionType)),
                              result.model};
    const ResultStore table(context.workingFolder);

    if (const auto refusal = FileNumberRefusal(request.fileNumber, SaveNumberOutOfRange)) {
        context.err << *refusal << '\n';
        return ExitRefused;
    }
    const std::filesystem::path headerFile = HeaderFilePath(table.workingFolder, request.fileNumber);
    // The look before the run's texts are encoded spares that work in the common case; the
    // look under the set's lock settles a race with another program saving the same number.
    if (!request.overwrite && ResultSetOccupied(table.workingFolder, request.fileNumber))
        return RefuseExistingSet(headerFile, context);
    try {
        table.SaveData(header, result.rows, request.overwrite ? ExistingSet::Replace : ExistingSet::Keep);
    } catch (const ResultSetExists&) {
        return RefuseExistingSet(headerFile, context);
    } catch (const UnconfirmedSave& error) {
        // Past the commit point: the new set stands, only its durability is in doubt.
        context.err << error.what() << '\n'
                    << "fermisim-batch: result set " << request.fileNumber << " (" << headerFile.string()
                    << " and its data files) was replaced, but the disk did not confirm it\n";
        return ExitRefused;
    } catch (const HeaderTextRefused& refusal) {
        context.err << RefusalMessage(refusal) << '\n' << NotSavedLine(request, headerFile);
        return ExitRefused;
    } catch (const FileError& error) {
        // The set is written all or nothing; the message says what stands now, including the
        // rare case where the earlier set could not be put back.
        context.err << error.what() << '\n' << NotSavedLine(request, headerFile);
        return ExitRefused;
    }
    context.err << "saveが終了しました\n";
    return ExitDone;
}

} // namespace

int RunCommand(const BatchCommand& command, const BatchContext& context)
{
    if (command.save) {
        if (const std::optional<std::string> option = OptionWithControlCharacter(*command.save)) {
            context.err << "fermisim-batch: the text of " << *option
                        << " holds a line break or another control character, which a result file cannot keep"
                           " on one line; nothing was run or written\n";
            return ExitRefused;
        }
    }

    const SweepResult result = Sweep(SampleFromTexts(command.mode, command.texts), command.model);

    // Output that could not be written (a reader that went away) does not cancel the save
    // asked for: the set is still written, and the status tells that the output was lost.
    // The name leaves the model out, as the batch program's CSV always has: the command line
    // that chose it goes with the output.
    const bool printed = command.csv
                             ? PrintCsv({ResultName(BatchRunSource, ImpuritiesOfMode(result.parameters), CarrierModel{},
                                                    result.degenerate),
                                         result.rows, result.degenerate},
                                        context)
                             : PrintResult(result.rows, std::string(ConductionTypeText(result.conductionType)), context);
    // As the main window after such a run: the rows stand as solved, the warning goes with them.
    if (const std::string warning = NeutralityReport(result); !warning.empty())
        context.err << warning << '\n';
    const int saved = command.save ? SaveResult(*command.save, command, result, context) : ExitDone;
    return printed ? saved : ExitRefused;
}

} // namespace fermisim
