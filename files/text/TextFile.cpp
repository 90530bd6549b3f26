/*
 * Reads bounded regular files into memory. ReadFileBytes opens without blocking, rejects anything
 * but a regular file, and reads up to one byte past the limit. ReadTextFile applies text-mode
 * rules to those bytes. SplitLines cuts the result into views that borrow from the text, so the
 * text must outlive them.
 */
#include "files/text/TextFile.h"

#include "files/resultset/Descriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fermisim {

// At most byteLimit bytes (one more is read to tell a longer file).
TextFile ReadFileBytes(const std::filesystem::path& path, std::size_t byteLimit)
{
    TextFile file;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked below
    // before a single byte is read.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // Only a missing path is Missing; any other open failure, permission included, is
        // Unreadable.
        file.status = errno == ENOENT ? TextFile::Status::Missing : TextFile::Status::Unreadable;
        return file;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        file.status = TextFile::Status::Unreadable;
        return file;
    }
    // A folder can be opened read-only, so it is caught here and reported Unreadable, not
    // NotRegular.
    if (S_ISDIR(info.st_mode)) {
        file.status = TextFile::Status::Unreadable;
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status = TextFile::Status::NotRegular;
        return file;
    }

    std::array<char, 1 << 16> buffer;
    while (file.text.size() <= byteLimit) {
        // Each read asks only for what would bring the text to byteLimit + 1 bytes. For example,
        // with a limit of 10 and 8 bytes held, it asks for 3. Reaching limit + 1 ends the loop.
        const std::size_t wanted = std::min(buffer.size(), byteLimit + 1 - file.text.size());
        const ssize_t count = ::read(fd.Get(), buffer.data(), wanted);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            file.status = TextFile::Status::Unreadable;
            file.text.clear();
            return file;
        }
        file.text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    if (file.text.size() > byteLimit) {
        file.text.resize(byteLimit);
        file.longerThanLimit = true;
    }
    file.status = TextFile::Status::Read;
    return file;
}

TextFile ReadTextFile(const std::filesystem::path& path, std::size_t byteLimit)
{
    TextFile file = ReadFileBytes(path, byteLimit);
    std::string& text = file.text;
    const std::size_t endOfFile = text.find('\x1A');
    if (endOfFile != std::string::npos)
        text.resize(endOfFile);
    // A carriage return with no line feed anywhere means lone-CR line ends, which become line
    // feeds; otherwise every CR is dropped, so CRLF becomes LF.
    if (text.find('\r') != std::string::npos && text.find('\n') == std::string::npos) {
        file.carriageReturnLineEnds = true;
        std::replace(text.begin(), text.end(), '\r', '\n');
    } else {
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    }
    return file;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // For example, "a\n\nb\n" gives "a", "" and "b".
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace fermisim
