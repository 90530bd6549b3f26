#pragma once
// All-or-nothing writing of a group of files in one folder, so that a failed or
// interrupted save never leaves a half-written or mixed result behind.

#include "files/resultset/CommitJournal.h"
#include "base/Errors.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fermisim {

struct FileContents {
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file of the group or none. All files and the journal lie in one folder,
// and every step names them relative to that folder (openat, renameat, unlinkat), so no
// link in it leads a step elsewhere:
// 1. A file in the way that is a folder, not a regular file or write-protected stops the
//    group before anything is written. A symbolic link in the way is replaced by the new
//    file like any other file; what it points to is never written.
// 2. With a journal, leftovers of earlier interrupted saves of the group's files are
//    removed and the commit is recorded (see CommitJournal.h).
// 3. Each file is written under a unique temporary name beside it, with the permission
//    bits and owner of the regular file it replaces. The temporaries and the journal are
//    synced to disk, then the folder.
// 4. Each old file is moved aside to a backup name and its temporary renamed into place;
//    the folder is synced.
// 5. The journal is marked done: the commit point. Before it every failure rolls back,
//    after it nothing does.
// 6. The mark is synced, then the backups and the journal removed.
// A failure before step 5 puts every old file back (and removes the journal) before a
// FileError names the file and the cause; should that restoring fail too, the message
// says so and the journal stays for RecoverCommit. Once the whole mark is written the
// commit is done whatever follows: a failed close or sync of the mark throws
// UnconfirmedSave, the new group is in place and the journal kept, so that after a power
// cut the group is wholly old or wholly new. A failure while removing backups leaves the
// journal marked done, and the group counts as written.
// Undoing and tidying up touch only the commit's own files, as the journal identifies
// them (CommitJournal.h): a target is removed or replaced only when it holds what the
// commit wrote, a backup put back or removed only when it is the old file moved aside.
void WriteFileSet(const std::vector<FileContents>& files, const std::optional<std::filesystem::path>& journal);

// The new files are in place, but the disk did not confirm that they are stored.
class UnconfirmedSave : public FileError {
public:
    using FileError::FileError;
};

// What a journal found beside a group says.
struct JournalStatus {
    enum class State {
        None,         // no journal: no commit was interrupted
        Cut,          // written only in part: nothing was moved, the journal can go
        Interrupted,  // a commit before its commit point: to be undone
        Committed,    // a commit past its commit point: its backups to be removed
        Damaged,      // not a journal this writer wrote for this group: to be left alone
        Unreadable,   // there may be a journal, but it (or its folder) cannot be read: left alone
    };
    State state = State::None;
    CommitRecord record;
    // Why a journal is damaged or unreadable, in words for a message.
    std::string problem;
};

// Reads the journal of a group whose files have the bare names groupFiles (in the
// journal's folder) without changing anything. A journal that is a link, not a regular
// file, or larger than any journal this writer makes is damaged.
JournalStatus InspectJournal(const std::filesystem::path& journal, std::span<const std::string> groupFiles);

// Finishes a commit that a journal left by an interrupted WriteFileSet records: undone
// before its commit point, cleaned up after it, dropped when it was cut. A damaged journal
// is left as it is and touches nothing.
struct Recovery {
    enum class Outcome {
        Finished,        // the journal is gone: nothing remains to be done
        JournalDamaged,  // damaged or unreadable: nothing was touched; the files stand as they are
        UndoFailed,      // the files may be part old, part new
        // Files that are not the commit's (or cannot be told to be) stand where the undo
        // would act: they are left, and so is the journal. The files may be part old, part new.
        Unresolved,
        CleanupFailed,   // the new files are in place; backups or the journal remain
    };
    Outcome outcome = Outcome::Finished;
    // What went wrong, in words for a message; when Finished, the files that were not the
    // commit's and were left as they stand (empty when there were none).
    std::string problem;
};
Recovery RecoverCommit(const std::filesystem::path& journal, std::span<const std::string> groupFiles);

// Moves a journal out of the way under a new name beside it, "<journal>.aside-<suffix>",
// so that the group is used as its files stand. Returns the new path; throws FileError.
std::filesystem::path SetJournalAside(const std::filesystem::path& journal);

// Steps of a commit, for tests that interrupt or fail a save at each of them.
enum class CommitStep {
    WriteJournal,
    WriteTemporary,
    SyncFile,
    SyncFolder,
    MoveAside,
    Rename,
    MarkDone,
    RemoveBackup,
    RemoveJournal,
    Undo,
    Close,  // the close of a file the step before opened
};

// A test seam: called before every step with the file it concerns. A nonzero result
// makes the step fail with that errno; the hook may also end the process there. An
// empty hook (the default) lets every step run.
using CommitStepHook = std::function<int(CommitStep step, const std::filesystem::path& file)>;
void SetCommitStepHook(CommitStepHook hook);

} // namespace fermisim
