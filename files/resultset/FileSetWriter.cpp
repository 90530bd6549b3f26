#include "files/resultset/FileSetWriter.h"

#include "files/resultset/Descriptor.h"
#include "files/text/FileFailure.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <stdexcept>

#include <dirent.h>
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

// A result file, a temporary, a backup or a journal: a bare name in one open folder.
// Every system call on it goes through the folder's descriptor, so a name can never lead
// out of the folder, and a link under the name is acted on itself, never followed.
// A folder that may be searched but not read (mode 0311) is opened as a path alone: its
// files can still be opened by name, but the folder cannot be listed or synced.
class Folder {
public:
    explicit Folder(const std::filesystem::path& path)
        : path_(path), fd_(Open(path, O_RDONLY)), error_(errno), readable_(fd_.Get() >= 0)
    {
        if (!readable_ && error_ == EACCES)
            fd_ = Descriptor(Open(path, O_PATH));
    }

    bool IsOpen() const { return fd_.Get() >= 0; }
    int OpenError() const { return error_; }
    // Opened for reading: it can be listed and synced.
    bool IsReadable() const { return readable_; }
    int Get() const { return fd_.Get(); }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path PathOf(const std::string& name) const { return path_ / name; }

private:
    static int Open(const std::filesystem::path& path, int mode)
    {
        return ::open(path.empty() ? "." : path.c_str(), mode | O_DIRECTORY | O_CLOEXEC);
    }

    std::filesystem::path path_;
    Descriptor fd_;
    int error_;
    bool readable_;
};

// A failed step: the errno and the name it concerned.
struct StepFailure {
    int error = 0;
    std::string name;
};

// Runs the seam for a step on a name: the errno it injects, or 0.
int Injected(CommitStep step, const Folder& folder, const std::string& name)
{
    return Hook() ? Hook()(step, folder.PathOf(name)) : 0;
}

// Runs one system call as a step: the seam first, then the call (returning -1 with
// errno on failure). Returns the failure, if any.
template <typename Call>
std::optional<StepFailure> RunStep(CommitStep step, const Folder& folder, const std::string& name, Call call)
{
    if (const int injected = Injected(step, folder, name))
        return StepFailure{injected, name};
    if (call() != 0)
        return StepFailure{errno, name};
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

// Runs an operation on a newly opened descriptor of a name in the folder and closes it:
// -1 with the errno of the open, of the operation or of the close, whichever failed
// first; 0 when all three succeeded. The close is a step of its own for the seam.
template <typename Operation>
int WithDescriptor(const Folder& folder, const std::string& name, int fd, Operation operation)
{
    if (fd < 0)
        return -1;
    const int result = operation(fd);
    const int error = errno;
    int closed = ::close(fd);
    if (const int injected = Injected(CommitStep::Close, folder, name)) {
        errno = injected;
        closed = -1;
    }
    if (result != 0) {
        errno = error;
        return result;
    }
    return closed;
}

int RemoveIfPresent(const Folder& folder, const std::string& name)
{
    return ::unlinkat(folder.Get(), name.c_str(), 0) == 0 || errno == ENOENT ? 0 : -1;
}

int Rename(const Folder& folder, const std::string& from, const std::string& to)
{
    return ::renameat(folder.Get(), from.c_str(), folder.Get(), to.c_str());
}

// Writes a new file (it must not exist yet) with the given permission bits and owner,
// and starts writing it to disk without waiting.
std::optional<StepFailure> WriteTemporary(const Folder& folder, const std::string& name, std::string_view bytes,
                                          const std::optional<struct stat>& like)
{
    return RunStep(CommitStep::WriteTemporary, folder, name, [&] {
        return WithDescriptor(
            folder, name, ::openat(folder.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666), [&](int fd) {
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
    });
}

// Waits until a written file (a temporary or the journal) is on disk, data and size.
std::optional<StepFailure> SyncWritten(const Folder& folder, const std::string& name)
{
    return RunStep(CommitStep::SyncFile, folder, name, [&] {
        return WithDescriptor(folder, name, ::openat(folder.Get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW),
                              [](int file) { return ::fsync(file); });
    });
}

std::optional<StepFailure> SyncFolder(const Folder& folder)
{
    return RunStep(CommitStep::SyncFolder, folder, ".", [&] { return ::fsync(folder.Get()); });
}

// The entry under a name as it stands (a link itself); nullopt when there is none or it
// cannot be examined.
std::optional<struct stat> EntryOf(const Folder& folder, const std::string& name)
{
    struct stat info {};
    if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info;
}

FileIdentity IdentityOf(const struct stat& info)
{
    const std::int64_t modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), static_cast<std::uint64_t>(modified)};
}

WrittenContents ContentsOf(std::string_view bytes)
{
    return {bytes.size(), ContentChecksum(bytes)};
}

// Whether the name holds a regular file with exactly the contents a commit wrote. Anything
// that cannot be read counts as another file.
bool HoldsWrittenContents(const Folder& folder, const std::string& name, const WrittenContents& written)
{
    const Descriptor fd(::openat(folder.Get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<std::uint64_t>(info.st_size) != written.size)
        return false;
    std::uint64_t checksum = ChecksumStart;
    std::uint64_t left = written.size;
    char buffer[1 << 16];
    while (left > 0) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || static_cast<std::uint64_t>(count) > left)
            return false;
        checksum = ContentChecksum(std::string_view(buffer, static_cast<std::size_t>(count)), checksum);
        left -= static_cast<std::uint64_t>(count);
    }
    return checksum == written.checksum;
}

// Whether the name holds the very file (or link) that a commit moved aside there.
bool HoldsOldFile(const Folder& folder, const std::string& name, const std::optional<FileIdentity>& old)
{
    const std::optional<struct stat> entry = EntryOf(folder, name);
    return entry && old && IdentityOf(*entry) == *old;
}

// What undoing or tidying up one entry came to, besides a failed system call.
struct EntryOutcome {
    std::optional<StepFailure> failure;
    // A file that is not the commit's, left as it stands: the set is as before the commit.
    std::optional<std::string> leftInPlace;
    // The commit's own file that could not be put right without touching another file: the
    // set may be part old, part new.
    std::optional<std::string> unresolved;
};

std::string NotThisSavesFile(const std::string& name)
{
    return name + " はこの保存が書いたファイルではありません（そのままにしました）";
}

std::string NotThisSavesBackup(const std::string& name)
{
    return name + " はこの保存が脇へ移したファイルではありません（そのままにしました）";
}

std::string UnknownOwner(const std::string& name)
{
    return name + " がこの保存のファイルか、古い形の記録からは分かりません（そのままにしました）";
}

// Puts one old file back, or takes away a new one that had no old file, touching only the
// files the journal identifies as the commit's: a target is removed or replaced only when
// it holds what the commit wrote (or is gone), and a backup goes back only when it is the
// old file the commit moved aside. Each action can be repeated: a recovery that was itself
// interrupted starts again from the journal.
EntryOutcome UndoEntry(const Folder& folder, const CommitEntry& entry)
{
    if (const int injected = Injected(CommitStep::Undo, folder, entry.target))
        return {StepFailure{injected, entry.target}, {}, {}};
    EntryOutcome outcome;
    const bool temporaryLeft = EntryOf(folder, entry.temporary).has_value();
    const bool targetThere = EntryOf(folder, entry.target).has_value();
    // Renamed into place only once its temporary is gone.
    const bool targetIsNew = targetThere && !temporaryLeft && entry.written
                          && HoldsWrittenContents(folder, entry.target, *entry.written);
    if (!entry.backup.empty()) {
        if (!EntryOf(folder, entry.backup)) {
            // The old file was never moved aside, or is back already.
            if (targetIsNew)
                outcome.unresolved = entry.backup + " がありません（" + entry.target + " は新しいファイルのままです）";
        } else if (!entry.old ? targetThere : !HoldsOldFile(folder, entry.backup, entry.old)) {
            outcome.unresolved = entry.old ? NotThisSavesBackup(entry.backup) : UnknownOwner(entry.target);
            if (entry.old && !targetIsNew) {
                outcome.leftInPlace = outcome.unresolved;
                outcome.unresolved.reset();
            }
        } else if (targetThere && !targetIsNew && entry.old) {
            outcome.unresolved = NotThisSavesFile(entry.target) + "。元のファイルは " + entry.backup + " に残しました";
        } else if (Rename(folder, entry.backup, entry.target) != 0) {
            outcome.failure = StepFailure{errno, entry.target};
            return outcome;
        }
    } else if (targetIsNew) {
        if (::unlinkat(folder.Get(), entry.target.c_str(), 0) != 0 && errno != ENOENT) {
            outcome.failure = StepFailure{errno, entry.target};
            return outcome;
        }
    } else if (targetThere) {
        if (entry.written || temporaryLeft)
            outcome.leftInPlace = NotThisSavesFile(entry.target);
        else
            outcome.unresolved = UnknownOwner(entry.target);
    }
    if (RemoveIfPresent(folder, entry.temporary) != 0)
        outcome.failure = StepFailure{errno, entry.temporary};
    return outcome;
}

// What undoing or tidying up a whole commit came to: the first failure, and the words for
// the files left in place and those left unresolved.
struct CommitOutcome {
    std::optional<StepFailure> failure;
    std::vector<std::string> leftInPlace;
    std::vector<std::string> unresolved;

    void Add(EntryOutcome entry)
    {
        if (entry.failure && !failure)
            failure = entry.failure;
        if (entry.leftInPlace)
            leftInPlace.push_back(*entry.leftInPlace);
        if (entry.unresolved)
            unresolved.push_back(*entry.unresolved);
    }
};

std::string Joined(const std::vector<std::string>& notes)
{
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "、") + note;
    return text;
}

// Undoes every entry, the last moved first; an entry that cannot be undone does not stop
// the others.
CommitOutcome Undo(const Folder& folder, const std::vector<CommitEntry>& entries)
{
    CommitOutcome outcome;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        outcome.Add(UndoEntry(folder, *entry));
    if (!outcome.failure)
        outcome.failure = SyncFolder(folder);
    return outcome;
}

// Removes the backups and leftovers of a commit whose files are all in place: a backup
// only when it is the old file the commit moved aside.
CommitOutcome RemoveBackups(const Folder& folder, const std::vector<CommitEntry>& entries)
{
    CommitOutcome outcome;
    for (const CommitEntry& entry : entries) {
        EntryOutcome entryOutcome;
        if (!entry.backup.empty() && EntryOf(folder, entry.backup)) {
            if (!HoldsOldFile(folder, entry.backup, entry.old))
                entryOutcome.leftInPlace = entry.old ? NotThisSavesBackup(entry.backup) : UnknownOwner(entry.backup);
            else
                entryOutcome.failure = RunStep(CommitStep::RemoveBackup, folder, entry.backup,
                                               [&] { return RemoveIfPresent(folder, entry.backup); });
        }
        if (!entryOutcome.failure)
            entryOutcome.failure = RunStep(CommitStep::RemoveBackup, folder, entry.temporary,
                                           [&] { return RemoveIfPresent(folder, entry.temporary); });
        outcome.Add(std::move(entryOutcome));
    }
    return outcome;
}

// Not synced: a journal that comes back after a power cut only has its undoing or its
// cleaning up done again.
std::optional<StepFailure> RemoveJournal(const Folder& folder, const std::string& journal)
{
    return RunStep(CommitStep::RemoveJournal, folder, journal, [&] { return RemoveIfPresent(folder, journal); });
}

// A new journal, synced with the temporaries before the first file is moved.
std::optional<StepFailure> WriteJournal(const Folder& folder, const std::string& journal,
                                        const std::vector<CommitEntry>& entries)
{
    return RunStep(CommitStep::WriteJournal, folder, journal, [&] {
        return WithDescriptor(
            folder, journal, ::openat(folder.Get(), journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666),
            [&](int file) { return WriteAll(file, JournalBytes(entries)); });
    });
}

// The commit point. The mark is written, not yet synced: once this write has succeeded
// any reader of the journal, a recovery included, sees the commit as done, so `written`
// tells the caller so even when the close after it fails.
std::optional<StepFailure> MarkDone(const Folder& folder, const std::string& journal, bool& written)
{
    written = false;
    return RunStep(CommitStep::MarkDone, folder, journal, [&] {
        return WithDescriptor(folder, journal,
                              ::openat(folder.Get(), journal.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW),
                              [&written](int file) {
                                  written = WriteAll(file, JournalDoneMark) == 0;
                                  return written ? 0 : -1;
                              });
    });
}

// A name part that no other commit, in this or another process, uses at the same time.
std::string UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(random() % 1000000007u);
}

// The entry a file of the group replaces, as it stands (a link itself, not what it points
// to); nullopt when there is none. An entry that a save may not replace stops the save
// before anything is written.
std::optional<struct stat> EntryInTheWay(const Folder& folder, const FileContents& file)
{
    const std::string name = file.path.filename().string();
    struct stat info {};
    if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowSaveFailure(file.path, CauseText(errno));
    }
    if (S_ISLNK(info.st_mode))
        return info;
    if (S_ISDIR(info.st_mode))
        ThrowSaveFailure(file.path, CauseText(EISDIR));
    if (!S_ISREG(info.st_mode))
        ThrowSaveFailure(file.path, NotRegularFileCause);
    if (::faccessat(folder.Get(), name.c_str(), W_OK, 0) != 0)
        ThrowSaveFailure(file.path, CauseText(errno));
    return info;
}

// The user's name for the file a step concerned; the first file of the group for a
// step on the journal or the folder.
const std::filesystem::path& NameOf(const std::vector<FileContents>& files, const std::vector<CommitEntry>& entries,
                                    const std::string& name)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (name == entries[i].target || name == entries[i].temporary || name == entries[i].backup)
            return files[i].path;
    }
    return files.front().path;
}

// Removes what interrupted saves of the group's files may have left beside them without a
// journal: temporaries of this writer, and "<file>.tmp" of the writer before it. Backups
// stay: without a journal, a backup may be the only copy of an old file.
void RemoveLeftovers(const Folder& folder, const std::vector<CommitEntry>& entries)
{
    const int listing = ::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const directory = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!directory) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* found = ::readdir(directory)) {
        const std::string_view name = found->d_name;
        for (const CommitEntry& entry : entries) {
            if (IsLeftoverTemporary(name, entry.target))
                leftovers.emplace_back(name);
        }
    }
    ::closedir(directory);
    for (const std::string& name : leftovers)
        RemoveIfPresent(folder, name);
}

// A group lies in one folder: the folder of its first file, which every other file and
// the journal must share.
std::filesystem::path GroupFolder(const std::vector<FileContents>& files, const std::optional<std::filesystem::path>& journal)
{
    const std::filesystem::path folder = files.front().path.parent_path();
    for (const FileContents& file : files) {
        if (file.path.parent_path() != folder || !file.path.has_filename())
            throw std::logic_error("a file group spans folders");
    }
    if (journal && journal->parent_path() != folder)
        throw std::logic_error("a journal outside its group's folder");
    return folder;
}

std::string RecoveryProblem(std::string_view what, const StepFailure& failure)
{
    return std::string(what) + "（" + failure.name + ": " + CauseText(failure.error) + "）";
}

constexpr std::size_t JournalByteLimit = 1 << 16;

// Reads the journal through its folder's descriptor.
JournalStatus InspectJournalIn(const Folder& folder, const std::filesystem::path& journal, std::span<const std::string> groupFiles)
{
    JournalStatus status;
    if (!folder.IsOpen()) {
        if (folder.OpenError() != ENOENT) {
            status.state = JournalStatus::State::Unreadable;
            status.problem = "フォルダ " + folder.Path().string() + " を開けません（" + ReadCauseText(folder.OpenError()) + "）";
        }
        return status;
    }
    const std::string name = journal.filename().string();
    // O_NOFOLLOW: a journal that is a link is refused, not read from wherever it leads;
    // O_NONBLOCK: a FIFO is not waited on.
    const Descriptor fd(::openat(folder.Get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return status;
        if (errno == ELOOP) {
            status.state = JournalStatus::State::Damaged;
            status.problem = "シンボリックリンクです";
        } else {
            status.state = JournalStatus::State::Unreadable;
            status.problem = ReadCauseText(errno);
        }
        return status;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(JournalByteLimit)) {
        status.state = JournalStatus::State::Damaged;
        status.problem = S_ISREG(info.st_mode) ? "大きすぎます" : std::string(NotRegularFileCause);
        return status;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t count = ::read(fd.Get(), bytes.data() + read, bytes.size() - read);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        read += static_cast<std::size_t>(count);
    }
    bytes.resize(read);

    std::error_code error;
    const std::filesystem::path absoluteFolder = std::filesystem::absolute(journal.parent_path(), error);
    ParsedJournal parsed = ParseJournal(bytes, groupFiles, absoluteFolder);
    switch (parsed.kind) {
    case ParsedJournal::Kind::Cut:
        status.state = JournalStatus::State::Cut;
        break;
    case ParsedJournal::Kind::Damaged:
        status.state = JournalStatus::State::Damaged;
        status.problem = std::move(parsed.problem);
        break;
    case ParsedJournal::Kind::Record:
        status.state = parsed.record.done ? JournalStatus::State::Committed : JournalStatus::State::Interrupted;
        status.record = std::move(parsed.record);
        break;
    }
    return status;
}

} // namespace

void SetCommitStepHook(CommitStepHook hook)
{
    Hook() = std::move(hook);
}

void WriteFileSet(const std::vector<FileContents>& files, const std::optional<std::filesystem::path>& journal)
{
    if (files.empty())
        return;
    const Folder folder(GroupFolder(files, journal));
    if (!folder.IsOpen())
        ThrowSaveFailure(files.front().path, CauseText(folder.OpenError()));
    // Its leftovers cannot be listed nor its renames synced.
    if (!folder.IsReadable())
        ThrowSaveFailure(files.front().path, "フォルダ " + folder.Path().string() + " の" + ReadCauseText(EACCES));
    const long nameLimit = ::fpathconf(folder.Get(), _PC_NAME_MAX);

    const std::string suffix = UniqueSuffix();
    std::vector<CommitEntry> entries;
    // The regular files replaced, whose permission bits and owner the new files take; a
    // link lends the new file nothing of what it points to.
    std::vector<std::optional<struct stat>> oldFiles;
    for (const FileContents& file : files) {
        const std::string target = file.path.filename().string();
        const std::optional<struct stat> old = EntryInTheWay(folder, file);
        oldFiles.push_back(old && S_ISREG(old->st_mode) ? old : std::nullopt);
        entries.push_back({target, TemporaryName(target, suffix), old ? BackupName(target, suffix) : std::string(),
                           ContentsOf(file.bytes), old ? std::optional<FileIdentity>(IdentityOf(*old)) : std::nullopt});
        // Refused here rather than after the first files were moved.
        if (nameLimit > 0 && BackupName(target, suffix).size() > static_cast<std::size_t>(nameLimit))
            ThrowSaveFailure(file.path, CauseText(ENAMETOOLONG));
    }
    const std::string journalName = journal ? journal->filename().string() : std::string();

    std::optional<StepFailure> failure;
    if (journal) {
        RemoveLeftovers(folder, entries);
        failure = WriteJournal(folder, journalName, entries);
        if (failure) {
            // Nothing was moved: a journal that could not be written completely is no commit.
            RemoveIfPresent(folder, journalName);
            ThrowSaveFailure(NameOf(files, entries, failure->name), CauseText(failure->error));
        }
    }
    for (std::size_t i = 0; i < files.size() && !failure; ++i)
        failure = WriteTemporary(folder, entries[i].temporary, files[i].bytes, oldFiles[i]);
    for (std::size_t i = 0; i < files.size() && !failure; ++i)
        failure = SyncWritten(folder, entries[i].temporary);
    if (!failure && journal)
        failure = SyncWritten(folder, journalName);
    if (!failure)
        failure = SyncFolder(folder);
    for (const CommitEntry& entry : entries) {
        if (failure)
            break;
        if (!entry.backup.empty())
            failure = RunStep(CommitStep::MoveAside, folder, entry.target, [&] { return Rename(folder, entry.target, entry.backup); });
        if (!failure)
            failure = RunStep(CommitStep::Rename, folder, entry.target, [&] { return Rename(folder, entry.temporary, entry.target); });
    }
    if (!failure)
        failure = SyncFolder(folder);
    bool markWritten = false;
    if (!failure && journal)
        failure = MarkDone(folder, journalName, markWritten);

    if (failure && !markWritten) {
        std::string message = SaveFailureText(NameOf(files, entries, failure->name), CauseText(failure->error));
        const CommitOutcome undo = Undo(folder, entries);
        if (undo.failure || !undo.unresolved.empty()) {
            message += "。元のファイルに戻すこともできませんでした（"
                     + (undo.failure ? CauseText(undo.failure->error) : Joined(undo.unresolved)) + "）";
            if (journal)
                message += "。この番号を次に保存、読み込み、プレビューするときに元に戻します";
        } else if (journal) {
            RemoveJournal(folder, journalName);
        }
        throw FileError(message);
    }
    if (!journal) {
        RemoveBackups(folder, entries);
        return;
    }

    // Past the commit point the new group stays, whatever fails: a journal that says done
    // is never undone. Its backups may go only once the mark is on disk: a mark lost in a
    // power cut rolls the commit back, and that needs every backup.
    if (!failure)
        failure = SyncWritten(folder, journalName);
    if (const std::optional<StepFailure> syncFailure = failure) {
        throw UnconfirmedSave(SaveFailureText(NameOf(files, entries, syncFailure->name), CauseText(syncFailure->error))
                              + "。新しいファイルは置き換え済みですが、ディスクに書き込まれたことを確かめられませんでした。"
                                "この番号を次に保存、読み込み、プレビューするときに確かめ直します");
    }
    // What follows only tidies up; a failure here leaves the journal for the next
    // recovery to finish.
    if (!RemoveBackups(folder, entries).failure)
        RemoveJournal(folder, journalName);
}

JournalStatus InspectJournal(const std::filesystem::path& journal, std::span<const std::string> groupFiles)
{
    return InspectJournalIn(Folder(journal.parent_path()), journal, groupFiles);
}

Recovery RecoverCommit(const std::filesystem::path& journal, std::span<const std::string> groupFiles)
{
    const Folder folder(journal.parent_path());
    const JournalStatus status = InspectJournalIn(folder, journal, groupFiles);
    if (status.state == JournalStatus::State::None)
        return {};
    if (status.state == JournalStatus::State::Damaged)
        return {Recovery::Outcome::JournalDamaged, "記録 " + journal.filename().string() + " が壊れています（" + status.problem + "）"};
    if (status.state == JournalStatus::State::Unreadable)
        return {Recovery::Outcome::JournalDamaged, "記録 " + journal.filename().string() + " を読み込めません（" + status.problem + "）"};
    const std::string name = journal.filename().string();
    CommitOutcome outcome;
    std::string_view finished;
    switch (status.state) {
    case JournalStatus::State::Interrupted:
        outcome = Undo(folder, status.record.entries);
        if (outcome.failure)
            return {Recovery::Outcome::UndoFailed, RecoveryProblem("前回途中で終わった保存を元に戻せません", *outcome.failure)};
        if (!outcome.unresolved.empty())
            return {Recovery::Outcome::Unresolved,
                    "前回途中で終わった保存を元に戻しきれません（" + Joined(outcome.unresolved) + "）"};
        finished = "前回途中で終わった保存を元に戻しました";
        break;
    case JournalStatus::State::Committed:
        // The commit point is made durable before a single backup goes.
        outcome.failure = SyncWritten(folder, name);
        if (!outcome.failure)
            outcome = RemoveBackups(folder, status.record.entries);
        if (outcome.failure)
            return {Recovery::Outcome::CleanupFailed, RecoveryProblem("前回の保存の後片付けができません", *outcome.failure)};
        finished = "前回の保存の後片付けをしました";
        break;
    default:
        break;
    }
    if (const std::optional<StepFailure> failure = RemoveJournal(folder, name))
        return {Recovery::Outcome::CleanupFailed, RecoveryProblem("前回の保存の記録を消せません", *failure)};
    if (outcome.leftInPlace.empty())
        return {};
    return {Recovery::Outcome::Finished, std::string(finished) + "（" + Joined(outcome.leftInPlace) + "）"};
}

std::filesystem::path SetJournalAside(const std::filesystem::path& journal)
{
    const Folder folder(journal.parent_path());
    if (!folder.IsOpen())
        ThrowSaveFailure(journal, CauseText(folder.OpenError()));
    const std::string name = journal.filename().string();
    const std::string aside = name + ".aside-" + UniqueSuffix();
    if (Rename(folder, name, aside) != 0)
        ThrowSaveFailure(journal, CauseText(errno));
    SyncFolder(folder);
    return folder.PathOf(aside);
}

} // namespace fermisim
