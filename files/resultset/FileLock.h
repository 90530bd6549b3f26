#pragma once
// An exclusive lock between programs (and between threads of one program) on a lock
// file, taken with flock(2). The kernel drops the lock when its holder dies, so a lock
// left by a crashed program never blocks: the next one simply takes the file over.
// The lock file is removed when the lock is released.

#include <chrono>
#include <filesystem>

namespace fermisim {

class FileLock {
public:
    enum class Outcome { Locked, Busy, Unavailable };

    // Tries for up to wait to take the lock, creating the lock file if needed.
    FileLock(std::filesystem::path lockFile, std::chrono::milliseconds wait);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    Outcome Result() const { return outcome_; }
    // The errno of the failure when Unavailable.
    int Error() const { return error_; }
    // Unavailable because a link, a FIFO or another file that is not a regular file
    // stands under the lock file's name.
    bool NotRegular() const { return notRegular_; }

private:
    bool TryOnce();

    std::filesystem::path path_;
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    int error_ = 0;
    bool notRegular_ = false;
};

} // namespace fermisim
