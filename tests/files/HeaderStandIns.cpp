#include "HeaderStandIns.h"

#include "support/FileBytes.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fermisim::test {

namespace {

// The capabilities that let root read and search past permission bits.
constexpr unsigned PermissionOverrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

// This thread's capabilities (the first 32 are in data[0]); false when they cannot be read.
bool Capabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool Readable(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

} // namespace

const std::vector<HeaderStandInCase>& HeaderStandInCases()
{
    static const std::vector<HeaderStandInCase> cases{
        {"Folder", HeaderStandInKind::Folder, "同じ名前のフォルダがあります"},
        {"Unreadable", HeaderStandInKind::Unreadable, "読み込みが許可されていません"},
        {"Empty", HeaderStandInKind::Empty, "ファイルが空です"},
        {"EndOfFileByteFirst", HeaderStandInKind::EndOfFileByteFirst,
         "最初の行の前にファイルの終わりを示す文字（U+001A）があります"},
        {"Fifo", HeaderStandInKind::Fifo, "通常のファイルではありません"},
    };
    return cases;
}

HeaderStandIn::HeaderStandIn(HeaderStandInKind kind, const std::filesystem::path& header)
{
    switch (kind) {
    case HeaderStandInKind::Folder:
        std::filesystem::create_directory(header);
        return;
    case HeaderStandInKind::Empty:
        WriteBytes(header, "");
        return;
    case HeaderStandInKind::EndOfFileByteFirst:
        WriteBytes(header, "\x1A%CODE:2456\r\n");
        return;
    case HeaderStandInKind::Fifo:
        if (::mkfifo(header.c_str(), 0644) != 0)
            failure_ = std::string("mkfifo: ") + std::strerror(errno);
        return;
    case HeaderStandInKind::Unreadable:
        break;
    }
    WriteBytes(header, "%CODE:2456\r\n");
    std::filesystem::permissions(header, std::filesystem::perms::none);
    __user_cap_data_struct data[2]{};
    if (Capabilities(data)) {
        savedEffective_ = data[0].effective;
        data[0].effective &= ~PermissionOverrides;
        capabilitiesSetAside_ = SetCapabilities(data);
    }
    if (Readable(header))
        failure_ = "this process reads a file of mode 000";
}

HeaderStandIn::~HeaderStandIn()
{
    __user_cap_data_struct data[2]{};
    if (capabilitiesSetAside_ && Capabilities(data)) {
        data[0].effective = savedEffective_;
        SetCapabilities(data);
    }
}

} // namespace fermisim::test
