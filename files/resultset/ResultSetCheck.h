#pragma once
// A look at one result set as it stands on disk, under its lock and without putting
// anything right: its eleven files, its commit journal and what interrupted saves left
// beside it. And the two ways to clear a journal that stands in the way: finishing what
// it records, or setting it aside.

#include "files/resultset/FileSetWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fermisim {

struct SetFileState {
    enum class Kind { Regular, Missing, Link, Folder, Special };
    std::string name;
    Kind kind = Kind::Missing;
    std::uintmax_t size = 0;  // bytes, of a regular file
};

struct ResultSetCheck {
    std::filesystem::path headerFile;
    std::vector<SetFileState> files;  // the header file, then data files 1..10
    std::filesystem::path journalFile;
    JournalStatus journal;
    // Temporaries, backups and set-aside journals of this set's files in its folder.
    std::vector<std::string> leftovers;

    // Every file a regular file and no journal: nothing to clear.
    bool Sound() const;
};

// Throws FileError when another program holds the set's lock too long.
ResultSetCheck CheckResultSet(const std::filesystem::path& workingFolder, const std::string& numberText);

// Finishes or undoes the interrupted commit that the set's journal records, as the next
// save, load or preview would.
Recovery RecoverResultSet(const std::filesystem::path& workingFolder, const std::string& numberText);

// Moves the set's journal aside (see SetJournalAside) so that the set is used as its
// files stand. Returns the journal's new path.
std::filesystem::path SetResultSetJournalAside(const std::filesystem::path& workingFolder, const std::string& numberText);

} // namespace fermisim
