#pragma once
// All-or-nothing writing of a group of files, so that a failed or interrupted save never
// leaves a half-written or mixed result behind.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fermisim {

struct FileContents {
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file of the group or none:
// 1. A file in the way that is a folder, not a regular file or write-protected stops the
//    group before anything is written. A symbolic link is followed: its target is
//    replaced and the link kept, as editors do.
// 2. With a journal, the commit is recorded there (see CommitJournal.h).
// 3. Each file is written under a unique temporary name beside its target, with the
//    permission bits and owner of the file it replaces. The temporaries and the journal
//    are synced to disk, then their folders.
// 4. Each old file is moved aside to a backup name and its temporary renamed into place;
//    the folders are synced.
// 5. The journal is marked done, the backups and the journal removed.
// A failure before step 5 puts every old file back (and removes the journal) before a
// FileError names the file and the cause; should that restoring fail too, the message
// says so and the journal stays for RecoverCommit. A failure while removing backups
// leaves the journal marked done, and the group counts as written.
void WriteFileSet(const std::vector<FileContents>& files, const std::optional<std::filesystem::path>& journal);

// Finishes a commit that a journal left by an interrupted WriteFileSet records: undone
// when it was not marked done, cleaned up when it was. Returns 0, or the errno of a step
// that failed (the journal then stays, to be tried again). No journal: nothing to do.
int RecoverCommit(const std::filesystem::path& journal);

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
};

// A test seam: called before every step with the file it concerns. A nonzero result
// makes the step fail with that errno; the hook may also end the process there. An
// empty hook (the default) lets every step run.
using CommitStepHook = std::function<int(CommitStep step, const std::filesystem::path& file)>;
void SetCommitStepHook(CommitStepHook hook);

} // namespace fermisim
