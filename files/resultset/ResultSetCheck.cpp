/*
 * Inspects one result set on disk without repairing it. It holds the set's lock for inspection,
 * records each set file's kind and size, the journal's status, and the folder names left by
 * interrupted saves or set-aside journals. The recover and set-aside functions take the same lock
 * only to learn the journal's path, then hand the work to RecoverCommit and SetJournalAside.
 */
#include "files/resultset/ResultSetCheck.h"

#include "files/resultset/ResultFiles.h"
#include "files/resultset/ResultSetAccess.h"

#include <algorithm>

#include <sys/stat.h>

namespace fermisim {

namespace {

// lstat does not follow a link, so a link is reported as Link rather than as its target's kind;
// any lstat failure leaves the state as Missing.
SetFileState StateOf(const std::filesystem::path& folder, const std::string& name)
{
    SetFileState state{name};
    struct stat info {};
    if (::lstat((folder / name).c_str(), &info) != 0)
        return state;
    if (S_ISREG(info.st_mode)) {
        state.kind = SetFileState::Kind::Regular;
        // Only a regular file gets a size; every other kind keeps 0.
        state.size = static_cast<std::uintmax_t>(info.st_size);
    } else if (S_ISLNK(info.st_mode)) {
        state.kind = SetFileState::Kind::Link;
    } else if (S_ISDIR(info.st_mode)) {
        state.kind = SetFileState::Kind::Folder;
    } else {
        state.kind = SetFileState::Kind::Special;
    }
    return state;
}

// A name that an interrupted save of one of the files, or a set-aside journal, leaves.
bool IsLeftover(const std::string& name, const std::vector<std::string>& setFiles, const std::string& journal)
{
    // A set-aside journal keeps the journal's name followed by ".aside-" and a suffix.
    if (name.starts_with(journal + ".aside-"))
        return true;
    return std::any_of(setFiles.begin(), setFiles.end(), [&](const std::string& file) {
        // A non-empty backup suffix marks the name as a backup of that set file.
        return IsLeftoverTemporary(name, file) || !BackupSuffix(name, file).empty();
    });
}

} // namespace

bool ResultSetCheck::Sound() const
{
    // No journal and every listed file regular; an empty file list passes the second test.
    return journal.state == JournalStatus::State::None
        && std::all_of(files.begin(), files.end(), [](const SetFileState& file) { return file.kind == SetFileState::Kind::Regular; });
}

ResultSetCheck CheckResultSet(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    ResultSetCheck check;
    check.headerFile = HeaderFilePath(workingFolder, numberText);
    // The lock is held until return, so the files, the journal and the folder listing are all read
    // under it.
    const ResultSetAccess access(check.headerFile, ResultSetAccess::Purpose::Inspect);
    const std::filesystem::path folder = check.headerFile.parent_path();
    const std::vector<std::string> names = SetFileNames(check.headerFile);
    for (const std::string& name : names)
        check.files.push_back(StateOf(folder, name));
    check.journalFile = access.Journal();
    check.journal = InspectJournal(check.journalFile, names);

    std::error_code error;
    const std::string journal = access.Journal().filename().string();
    // If the folder cannot be opened or the scan cannot advance, the loop stops quietly and keeps
    // the leftovers found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (IsLeftover(name, names, journal))
            check.leftovers.push_back(name);
    }
    // Sorted because directory iteration order is unspecified.
    std::sort(check.leftovers.begin(), check.leftovers.end());
    return check;
}

Recovery RecoverResultSet(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    const std::filesystem::path headerFile = HeaderFilePath(workingFolder, numberText);
    const ResultSetAccess access(headerFile, ResultSetAccess::Purpose::Inspect);
    // Recovery works from the journal path and the set's file names, under the inspection lock.
    return RecoverCommit(access.Journal(), SetFileNames(headerFile));
}

std::filesystem::path SetResultSetJournalAside(const std::filesystem::path& workingFolder, const std::string& numberText)
{
    const ResultSetAccess access(HeaderFilePath(workingFolder, numberText), ResultSetAccess::Purpose::Inspect);
    // The result is the journal's new path.
    return SetJournalAside(access.Journal());
}

} // namespace fermisim
