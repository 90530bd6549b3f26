#pragma once
// The journal of one commit of a file group: which temporary replaces which file and
// where the file it replaces was moved aside. Written and synced before the first file
// is moved, marked done once every file is in place, removed when the backups are gone.
// A journal found later is a commit that was interrupted: not done, it is undone (the
// backups go back); done, its backups and temporaries are removed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

struct CommitEntry {
    std::filesystem::path target;     // the file the group replaces (a link's target, absolute)
    std::filesystem::path temporary;  // the new contents, beside the target
    std::filesystem::path backup;     // where the old file goes; empty when there was none
};

struct CommitRecord {
    std::vector<CommitEntry> entries;
    bool done = false;
};

// The journal's bytes: a marker, the entries, an end marker. Fields end with NUL bytes,
// which no path holds.
std::string JournalBytes(const std::vector<CommitEntry>& entries);

// Appended to the journal once every file is in place.
inline constexpr std::string_view JournalDoneMark{"done\0", 5};

// The record in a journal's bytes. nullopt when the journal was cut before its end
// marker (nothing of the commit was moved yet) or is no journal of this program: an entry
// whose temporary or backup is not named after its target is refused, so that a damaged
// journal can never move a foreign file.
std::optional<CommitRecord> ParseJournal(std::string_view bytes);

// Names of a commit's temporaries and backups: "<target>.tmp-<suffix>", "<target>.old-<suffix>".
std::filesystem::path TemporaryName(const std::filesystem::path& target, const std::string& suffix);
std::filesystem::path BackupName(const std::filesystem::path& target, const std::string& suffix);

} // namespace fermisim
