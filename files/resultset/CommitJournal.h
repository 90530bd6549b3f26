#pragma once
// The journal of one commit of a file group: which temporary replaces which file and
// under which name the file it replaces was moved aside. Written and synced before the
// first file is moved, marked done once every file is in place, removed when the
// backups are gone. A journal found later is a commit that was interrupted: not done, it
// is undone (the backups go back); done, its backups and temporaries are removed.
//
// A journal is data from the disk, never a command: it names files by their bare names
// in its own folder, and only names the writer itself forms are accepted. A target must
// be one of the group's own files, its temporary "<target>.tmp-<suffix>" and its backup
// "<target>.old-<suffix>", with one suffix of digits and dashes for the whole commit.
// Anything else makes the journal damaged, and nothing is done with it.
//
// Names alone do not make a file the commit's: the journal also records what identifies
// each file the commit wrote (its size and checksum) and each old file it moved aside (its
// device, inode, size and time), and only a file that is one of these is ever removed or put back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

// The contents a commit writes under a name: bytes and their ContentChecksum.
struct WrittenContents {
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
    bool operator==(const WrittenContents&) const = default;
};

// A file as the file system knows it, whatever its name: st_dev, st_ino, st_size and
// st_mtim (ns since 1970, as two's complement) of lstat. The size and time tell a file
// from a later one that was given the inode number of a removed one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct CommitEntry {
    std::string target;     // the file the group replaces
    std::string temporary;  // the new contents, written beside it
    std::string backup;     // where the old file goes; empty when there was none
    // What the commit writes under target, and the old file (a file or a link) moved to
    // backup. A journal of the first two formats records neither.
    std::optional<WrittenContents> written;
    std::optional<FileIdentity> old;
};

// A 64-bit FNV-1a checksum of bytes, continued from an earlier part's value.
inline constexpr std::uint64_t ChecksumStart = 0xcbf29ce484222325u;
std::uint64_t ContentChecksum(std::string_view bytes, std::uint64_t checksum = ChecksumStart);

struct CommitRecord {
    std::vector<CommitEntry> entries;
    bool done = false;
};

// The journal's bytes: a marker, the entries, an end marker. Fields end with NUL bytes,
// which no file name holds. Every entry must carry its written contents, and its old
// file's identity when it has a backup.
std::string JournalBytes(const std::vector<CommitEntry>& entries);

// Appended to the journal once every file is in place: the commit point. A journal with
// the whole mark rolls forward, one without it (or with a mark cut while it was being
// written) rolls back.
inline constexpr std::string_view JournalDoneMark{"done\0", 5};

struct ParsedJournal {
    enum class Kind {
        Record,   // a whole journal: record holds the commit
        Cut,      // ends before its end marker: nothing of the commit was moved yet
        Damaged,  // no journal of this writer, or one naming files it must not touch
    };
    Kind kind = Kind::Damaged;
    CommitRecord record;
    // What is wrong with a damaged journal, in words for a message.
    std::string problem;
};

// Reads a journal's bytes. groupFiles are the bare names a commit may replace (the
// files of the set whose journal it is); folder is the journal's own folder, made
// absolute, against which the absolute paths of the first journal format are checked.
ParsedJournal ParseJournal(std::string_view bytes, std::span<const std::string> groupFiles,
                           const std::filesystem::path& folder);

// A suffix of the form the writer makes for one commit's names: digits and dashes.
bool IsCommitSuffix(std::string_view suffix);

// Names of a commit's temporaries and backups: "<target>.tmp-<suffix>", "<target>.old-<suffix>".
std::string TemporaryName(std::string_view target, std::string_view suffix);
std::string BackupName(std::string_view target, std::string_view suffix);

// The suffix of a name "<target>.tmp-<suffix>" or "<target>.old-<suffix>" that the
// writer could have formed; empty when the name is none of these.
std::string_view TemporarySuffix(std::string_view name, std::string_view target);
std::string_view BackupSuffix(std::string_view name, std::string_view target);

// A temporary that an interrupted save of target may have left beside it: one of this
// writer's, or "<target>.tmp" of the writer before it.
bool IsLeftoverTemporary(std::string_view name, std::string_view target);

} // namespace fermisim
