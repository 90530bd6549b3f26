#pragma once
// Mounts seen only by this test process, for save failures that permissions cannot cause
// when the tests run as root: a write-protected file (a read-only bind mount of it) and a
// full disk (a small tmpfs). They vanish at the latest when the process ends.

#include <filesystem>
#include <string>

namespace fermisim::test {

class ScopedMount {
public:
    // A read-only bind mount of a file or folder over itself.
    static ScopedMount ReadOnly(const std::filesystem::path& path);
    // An empty tmpfs of the given size over a folder.
    static ScopedMount Tmpfs(const std::filesystem::path& folder, std::size_t bytes);

    ScopedMount(ScopedMount&& other) noexcept;
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount();

    // Empty when the mount is in place, otherwise why it could not be made.
    const std::string& Failure() const { return failure_; }

private:
    ScopedMount() = default;

    std::filesystem::path path_;
    std::string failure_;
};

} // namespace fermisim::test
