#include "PrivateMounts.h"

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace fermisim::test {

namespace {

std::string SystemFailure(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// Moves this process into a mount namespace of its own, once.
std::string EnterPrivateNamespace()
{
    static const std::string failure = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return SystemFailure("unshare(CLONE_NEWNS)");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return SystemFailure("making / private");
        return std::string();
    }();
    return failure;
}

} // namespace

ScopedMount ScopedMount::ReadOnly(const std::filesystem::path& path)
{
    ScopedMount mount;
    mount.failure_ = EnterPrivateNamespace();
    if (!mount.failure_.empty())
        return mount;
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        mount.failure_ = SystemFailure("bind mount of " + path.string());
        return mount;
    }
    mount.path_ = path;
    if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        mount.failure_ = SystemFailure("read-only remount of " + path.string());
    return mount;
}

ScopedMount ScopedMount::Tmpfs(const std::filesystem::path& folder, std::size_t bytes)
{
    ScopedMount mount;
    mount.failure_ = EnterPrivateNamespace();
    if (!mount.failure_.empty())
        return mount;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        mount.failure_ = SystemFailure("tmpfs on " + folder.string());
        return mount;
    }
    mount.path_ = folder;
    return mount;
}

ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : path_(std::move(other.path_))
    , failure_(std::move(other.failure_))
{
    other.path_.clear();
}

ScopedMount::~ScopedMount()
{
    if (!path_.empty())
        ::umount2(path_.c_str(), MNT_DETACH);
}

} // namespace fermisim::test
