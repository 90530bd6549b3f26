#include "files/resultset/FileLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fermisim {

namespace {

constexpr std::chrono::milliseconds RetryInterval{10};

} // namespace

FileLock::FileLock(std::filesystem::path lockFile, std::chrono::milliseconds wait)
    : path_(std::move(lockFile))
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!TryOnce()) {
        if (outcome_ != Outcome::Busy || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(RetryInterval);
    }
}

FileLock::~FileLock()
{
    if (outcome_ != Outcome::Locked)
        return;
    // Removed while still held: a program waiting on the old file notices that the name
    // now leads elsewhere and starts again.
    ::unlink(path_.c_str());
    ::close(fd_);
}

bool FileLock::TryOnce()
{
    // O_NONBLOCK and O_NOFOLLOW: a FIFO or a link planted under the name is refused, not waited on.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        outcome_ = Outcome::Unavailable;
        error_ = errno;
        notRegular_ = error_ == ELOOP;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        outcome_ = error_ == EWOULDBLOCK ? Outcome::Busy : Outcome::Unavailable;
        ::close(fd);
        return false;
    }
    // The holder before us may have removed the file between our open and our flock.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || ::stat(path_.c_str(), &named) != 0
        || held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        const bool regular = S_ISREG(held.st_mode);
        ::close(fd);
        error_ = regular ? EWOULDBLOCK : EINVAL;
        outcome_ = regular ? Outcome::Busy : Outcome::Unavailable;
        notRegular_ = !regular;
        return false;
    }
    fd_ = fd;
    outcome_ = Outcome::Locked;
    return true;
}

} // namespace fermisim
