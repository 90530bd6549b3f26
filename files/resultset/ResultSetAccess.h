#pragma once
// Exclusive access to one result set, held from before its header is looked at until its
// last file is written or read. It takes the set's lock (data/dataN.lock): a second
// program or thread that saves, loads or previews the same set waits for it, up to
// LockWait, and is then refused with a message. Before anything else it finishes or
// undoes a commit that a crash interrupted (data/dataN.journal), so that the set is
// wholly the old one or wholly the new one.

#include "files/resultset/FileLock.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace fermisim {

inline constexpr std::chrono::milliseconds LockWait{5000};

class ResultSetAccess {
public:
    // Save and Read put an interrupted commit right first; Inspect only holds the lock,
    // for a check that looks at the set as it stands.
    enum class Purpose { Save, Read, Inspect };

    // Throws FileError naming the header file when the set is locked by another program
    // after LockWait, and, for a save, when the lock file cannot be made (the cause of
    // that is the save's cause too) or an interrupted commit cannot be put right. A read
    // goes on without the lock where no lock file can be made (a read-only folder, no
    // data folder): nothing can be written there either. A read of a set whose commit
    // cannot be put right goes on too, with the files as they stand, and Problem() says
    // what is wrong and how to clear it.
    ResultSetAccess(const std::filesystem::path& headerFile, Purpose purpose);

    // The journal of this set, for the commit of a save.
    const std::filesystem::path& Journal() const { return journal_; }

    // For a read: an interrupted commit that could not be put right, in words for the
    // user, with the command that clears it.
    const std::optional<std::string>& Problem() const { return problem_; }

private:
    std::filesystem::path journal_;
    FileLock lock_;
    std::optional<std::string> problem_;
};

} // namespace fermisim
