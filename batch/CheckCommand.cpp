#include "batch/CheckCommand.h"

#include "batch/BatchProgram.h"
#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "files/resultset/FileNumber.h"
#include "files/resultset/ResultSetCheck.h"
#include "base/Errors.h"

#include <ostream>

namespace fermisim {

namespace {

std::string FileStateText(const SetFileState& file)
{
    switch (file.kind) {
    case SetFileState::Kind::Regular:
        return "file, " + std::to_string(file.size) + " bytes";
    case SetFileState::Kind::Missing:
        return "missing";
    case SetFileState::Kind::Link:
        return "a symbolic link (a save replaces it by a file; what it points to is never written)";
    case SetFileState::Kind::Folder:
        return "a folder (a save is refused until it is moved away)";
    case SetFileState::Kind::Special:
        return "not a regular file (a FIFO, device or socket; a save is refused until it is moved away)";
    }
    return {};
}

std::string JournalText(const JournalStatus& journal)
{
    const std::string files = std::to_string(journal.record.entries.size()) + " files";
    switch (journal.state) {
    case JournalStatus::State::None:
        return "none";
    case JournalStatus::State::Cut:
        return "written only in part: nothing of that save was moved; --recover removes it";
    case JournalStatus::State::Interrupted:
        return "a save of " + files + " interrupted before its commit point: --recover (or the next save, load or "
               "preview) removes the files that save wrote and puts back the old files it moved aside; a file it "
               "cannot tell to be that save's is left as it stands and named";
    case JournalStatus::State::Committed:
        return "a save of " + files + " interrupted after its commit point: the new files are in place; --recover (or "
               "the next save, load or preview) removes the old ones that save moved aside, and no other file";
    case JournalStatus::State::Unreadable:
        return "cannot be read (" + journal.problem + "): nothing it may name is touched, and saves of this set are "
               "refused until it can be read or is moved away";
    case JournalStatus::State::Damaged:
        return "damaged (" + journal.problem + "): it is left alone, so nothing it names is touched, and saves of "
               "this set are refused; --set-aside moves it out of the way and the set is used as its files stand";
    }
    return {};
}

void PrintCheck(const ResultSetCheck& check, const BatchContext& context)
{
    context.out << "result set files in " << check.headerFile.parent_path().string() << ":\n";
    for (const SetFileState& file : check.files)
        context.out << "  " << file.name << ": " << FileStateText(file) << '\n';
    context.out << "journal " << check.journalFile.filename().string() << ": " << JournalText(check.journal) << '\n';
    if (!check.leftovers.empty()) {
        context.out << "left beside the set by interrupted saves or set aside (the next save removes the "
                       "temporaries; backups and set-aside journals are kept for you to look at):\n";
        for (const std::string& name : check.leftovers)
            context.out << "  " << name << '\n';
    }
    context.out << (check.Sound() ? "the set is sound\n" : "the set needs attention\n");
}

// Carries out --recover or --set-aside; false, with the reason on standard error, when it
// could not be done.
bool Clear(CheckAction action, const ResultSetCheck& check, const std::string& number, const BatchContext& context)
{
    if (check.journal.state == JournalStatus::State::None) {
        context.err << "fermisim-batch: set " << number << " has no journal; nothing to do\n";
        return true;
    }
    if (action == CheckAction::SetAside) {
        const std::filesystem::path aside = SetResultSetJournalAside(context.workingFolder, number);
        context.out << "journal set aside as " << aside.string() << "\n";
        return true;
    }
    if (check.journal.state == JournalStatus::State::Damaged || check.journal.state == JournalStatus::State::Unreadable) {
        context.err << "fermisim-batch: a damaged journal is never acted on; --set-aside moves it out of the way\n";
        return false;
    }
    const Recovery recovery = RecoverResultSet(context.workingFolder, number);
    if (recovery.outcome != Recovery::Outcome::Finished) {
        context.err << "fermisim-batch: " << recovery.problem << '\n';
        return false;
    }
    context.out << (check.journal.state == JournalStatus::State::Interrupted ? "the interrupted save was undone\n"
                                                                              : "the interrupted save was finished\n");
    if (!recovery.problem.empty())
        context.out << recovery.problem << '\n';
    return true;
}

} // namespace

int CheckCommand(const BatchCommand& command, const BatchContext& context)
{
    const std::string number = LoadNumberText(command.fileNumber);
    if (const auto refusal = FileNumberRefusal(number, LoadNumberOutOfRange)) {
        context.err << *refusal << '\n';
        return ExitRefused;
    }
    ResultSetCheck check = CheckResultSet(context.workingFolder, number);
    PrintCheck(check, context);
    if (command.checkAction == CheckAction::Report)
        return check.Sound() ? ExitDone : ExitRefused;
    if (!Clear(command.checkAction, check, number, context))
        return ExitRefused;
    check = CheckResultSet(context.workingFolder, number);
    context.out << "after it:\n";
    PrintCheck(check, context);
    return check.Sound() ? ExitDone : ExitRefused;
}

} // namespace fermisim
