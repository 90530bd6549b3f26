#include "files/FileSetWriter.h"

#include "files/CommitJournal.h"
#include "files/FileFailure.h"
#include "files/TextFile.h"
#include "platform/Errors.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fermisim {

namespace {

CommitStepHook& Hook()
{
    static CommitStepHook hook;
    return hook;
}

// 0, or the errno the test seam injects into this step.
int InjectedError(CommitStep step, const std::filesystem::path& file)
{
    return Hook() ? Hook()(step, file) : 0;
}

// A failed step: the errno and the file it concerned.
struct StepFailure {
    int error = 0;
    std::filesystem::path file;
};

// Runs one system call as a step: the seam first, then the call (returning -1 with
// errno on failure). Returns the failure, if any.
template <typename Call>
std::optional<StepFailure> RunStep(CommitStep step, const std::filesystem::path& file, Call call)
{
    if (const int injected = InjectedError(step, file))
        return StepFailure{injected, file};
    if (call() != 0)
        return StepFailure{errno, file};
    return std::nullopt;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes a new file (it must not exist yet) with the given permission bits and owner,
// and starts writing it to disk without waiting.
std::optional<StepFailure> WriteTemporary(const std::filesystem::path& path, std::string_view bytes,
                                          const std::optional<struct stat>& like)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return StepFailure{errno, path};
    std::optional<StepFailure> failure = RunStep(CommitStep::WriteTemporary, path, [&] {
        if (like) {
            // The owner first: a change of owner clears the set-user-ID bits.
            if (::fchown(fd, like->st_uid, like->st_gid) != 0 && errno != EPERM)
                return -1;
            if (::fchmod(fd, like->st_mode & 07777) != 0)
                return -1;
        }
        if (WriteAll(fd, bytes) != 0)
            return -1;
        // The files of a group then go to disk together instead of one sync after another.
        return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    });
    if (::close(fd) != 0 && !failure)
        failure = StepFailure{errno, path};
    return failure;
}

// Waits until a written file (a temporary or the journal) is on disk, data and size.
std::optional<StepFailure> SyncWritten(const std::filesystem::path& path)
{
    return RunStep(CommitStep::SyncFile, path, [&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int result = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        errno = error;
        return result;
    });
}

// A folder that is not there holds nothing to sync (a group refused for a missing folder).
std::optional<StepFailure> SyncFolder(const std::filesystem::path& folder)
{
    return RunStep(CommitStep::SyncFolder, folder, [&] {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? 0 : -1;
        const int result = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        errno = error;
        return result;
    });
}

std::optional<StepFailure> SyncFolders(const std::set<std::filesystem::path>& folders)
{
    for (const std::filesystem::path& folder : folders) {
        if (std::optional<StepFailure> failure = SyncFolder(folder))
            return failure;
    }
    return std::nullopt;
}

std::set<std::filesystem::path> FoldersOf(const std::vector<CommitEntry>& entries)
{
    std::set<std::filesystem::path> folders;
    for (const CommitEntry& entry : entries)
        folders.insert(entry.target.parent_path());
    return folders;
}

int RemoveIfPresent(const std::filesystem::path& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : -1;
}

// Puts one old file back, or takes away a new one that had no old file. Each action can
// be repeated: a recovery that was itself interrupted starts again from the journal.
std::optional<StepFailure> UndoEntry(const CommitEntry& entry)
{
    return RunStep(CommitStep::Undo, entry.target, [&] {
        struct stat info {};
        const bool temporaryLeft = ::lstat(entry.temporary.c_str(), &info) == 0;
        if (!entry.backup.empty()) {
            if (::rename(entry.backup.c_str(), entry.target.c_str()) != 0 && errno != ENOENT)
                return -1;
        } else if (!temporaryLeft && RemoveIfPresent(entry.target) != 0) {
            return -1;
        }
        return RemoveIfPresent(entry.temporary);
    });
}

std::optional<StepFailure> Undo(const std::vector<CommitEntry>& entries)
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (std::optional<StepFailure> failure = UndoEntry(*entry))
            return failure;
    }
    return SyncFolders(FoldersOf(entries));
}

// Removes the backups and leftovers of a commit whose files are all in place.
std::optional<StepFailure> RemoveBackups(const std::vector<CommitEntry>& entries)
{
    std::optional<StepFailure> first;
    for (const CommitEntry& entry : entries) {
        for (const std::filesystem::path& path : {entry.backup, entry.temporary}) {
            if (path.empty())
                continue;
            std::optional<StepFailure> failure = RunStep(CommitStep::RemoveBackup, path, [&] { return RemoveIfPresent(path); });
            if (failure && !first)
                first = failure;
        }
    }
    return first;
}

// Not synced: a journal marked done that comes back after a power cut only has its
// cleaning up done again.
std::optional<StepFailure> RemoveJournal(const std::filesystem::path& journal)
{
    return RunStep(CommitStep::RemoveJournal, journal, [&] { return RemoveIfPresent(journal); });
}

// Synced with the temporaries, before the first file is moved.
std::optional<StepFailure> WriteJournal(const std::filesystem::path& journal, const std::vector<CommitEntry>& entries)
{
    return RunStep(CommitStep::WriteJournal, journal, [&] {
        const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return -1;
        const int result = WriteAll(fd, JournalBytes(entries));
        const int error = errno;
        ::close(fd);
        errno = error;
        return result;
    });
}

std::optional<StepFailure> MarkDone(const std::filesystem::path& journal)
{
    return RunStep(CommitStep::MarkDone, journal, [&] {
        const int fd = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return -1;
        int result = WriteAll(fd, JournalDoneMark);
        if (result == 0)
            result = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        errno = error;
        return result;
    });
}

// A name part that no other commit, in this or another process, uses at the same time.
std::string UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(random() % 1000000007u);
}

// The file a save replaces: the path itself, or the final target of a symbolic link
// (which need not exist yet), made absolute so that a journal means the same to any
// later program.
std::filesystem::path TargetOf(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path target = std::filesystem::absolute(file, error);
    if (error)
        ThrowSaveFailure(file, CauseText(error.value()));
    // 40 links, as the kernel allows when it resolves a path.
    for (int links = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)); ++links) {
        if (links == 40)
            ThrowSaveFailure(file, CauseText(ELOOP));
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            ThrowSaveFailure(file, CauseText(error.value()));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal();
}

// The status of the file a save replaces; nullopt when there is none. A file in the
// way that a save may not replace stops the save before anything is written.
std::optional<struct stat> ReplaceableStatus(const std::filesystem::path& file, const std::filesystem::path& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        ThrowSaveFailure(file, CauseText(EISDIR));
    if (!S_ISREG(info.st_mode))
        ThrowSaveFailure(file, NotRegularFileCause);
    if (::access(target.c_str(), W_OK) != 0)
        ThrowSaveFailure(file, CauseText(errno));
    return info;
}

// The user's name for the file a step concerned; the first file of the group for a
// step on the journal or a folder.
const std::filesystem::path& NameOf(const std::vector<FileContents>& files, const std::vector<CommitEntry>& entries,
                                    const std::filesystem::path& path)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (path == entries[i].target || path == entries[i].temporary || path == entries[i].backup)
            return files[i].path;
    }
    return files.front().path;
}

} // namespace

void SetCommitStepHook(CommitStepHook hook)
{
    Hook() = std::move(hook);
}

void WriteFileSet(const std::vector<FileContents>& files, const std::optional<std::filesystem::path>& journal)
{
    const std::string suffix = UniqueSuffix();
    std::vector<CommitEntry> entries;
    std::vector<std::optional<struct stat>> oldFiles;
    for (const FileContents& file : files) {
        const std::filesystem::path target = TargetOf(file.path);
        oldFiles.push_back(ReplaceableStatus(file.path, target));
        entries.push_back({target, TemporaryName(target, suffix), oldFiles.back() ? BackupName(target, suffix) : std::filesystem::path()});
    }
    // Synced before the first file is moved: the temporaries' and the journal's names.
    std::set<std::filesystem::path> folders = FoldersOf(entries);
    if (journal)
        folders.insert(journal->parent_path());

    std::optional<StepFailure> failure = journal ? WriteJournal(*journal, entries) : std::nullopt;
    if (failure) {
        // Nothing was moved: a journal that could not be written completely is no commit.
        RemoveIfPresent(*journal);
        ThrowSaveFailure(NameOf(files, entries, failure->file), CauseText(failure->error));
    }
    for (std::size_t i = 0; i < files.size() && !failure; ++i)
        failure = WriteTemporary(entries[i].temporary, files[i].bytes, oldFiles[i]);
    for (std::size_t i = 0; i < files.size() && !failure; ++i)
        failure = SyncWritten(entries[i].temporary);
    if (!failure && journal)
        failure = SyncWritten(*journal);
    if (!failure)
        failure = SyncFolders(folders);
    for (const CommitEntry& entry : entries) {
        if (failure)
            break;
        if (!entry.backup.empty())
            failure = RunStep(CommitStep::MoveAside, entry.target, [&] { return ::rename(entry.target.c_str(), entry.backup.c_str()); });
        if (!failure)
            failure = RunStep(CommitStep::Rename, entry.target, [&] { return ::rename(entry.temporary.c_str(), entry.target.c_str()); });
    }
    if (!failure)
        failure = SyncFolders(folders);
    if (!failure && journal)
        failure = MarkDone(*journal);

    if (failure) {
        std::string message = SaveFailureText(NameOf(files, entries, failure->file), CauseText(failure->error));
        if (const std::optional<StepFailure> undoFailure = Undo(entries)) {
            message += "。元のファイルに戻すこともできませんでした（" + CauseText(undoFailure->error) + "）";
            if (journal)
                message += "。この番号を次に保存、読み込み、プレビューするときに元に戻します";
        } else if (journal) {
            RemoveJournal(*journal);
        }
        throw FileError(message);
    }

    // The new group is in place and recorded as such: what follows only tidies up, and a
    // failure here leaves the journal for the next recovery to finish.
    if (!RemoveBackups(entries) && journal)
        RemoveJournal(*journal);
}

int RecoverCommit(const std::filesystem::path& journal)
{
    constexpr std::size_t journalByteLimit = 1 << 20;
    const TextFile file = ReadFileBytes(journal, journalByteLimit);
    if (file.status == TextFile::Status::Missing)
        return 0;
    if (file.status != TextFile::Status::Read)
        return file.status == TextFile::Status::NotRegular ? EINVAL : EIO;
    const std::optional<CommitRecord> record = ParseJournal(file.text);
    std::optional<StepFailure> failure;
    if (record)
        failure = record->done ? RemoveBackups(record->entries) : Undo(record->entries);
    if (!failure)
        failure = RemoveJournal(journal);
    return failure ? failure->error : 0;
}

} // namespace fermisim
