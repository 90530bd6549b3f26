#include "files/FileSetWriter.h"

#include "platform/Errors.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fermisim {

namespace {

std::string CauseText(int error)
{
    switch (error) {
    case ENOENT:
        return "保存先のフォルダがありません";
    case ENOTDIR:
        return "保存先のフォルダの代わりに同じ名前のファイルがあります";
    case EACCES:
    case EPERM:
        return "書き込みが許可されていません";
    case EROFS:
        return "読み取り専用の場所です";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空き容量が足りません";
    case EISDIR:
        return "同じ名前のフォルダがあります";
    case EBUSY:
        return "ファイルが使用中です";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EIO:
        return "読み書きの途中でエラーが起きました";
    default:
        return std::string("システムエラー ") + std::to_string(error) + ": " + std::strerror(error);
    }
}

[[noreturn]] void ThrowSaveFailure(const std::filesystem::path& file, const std::string& cause)
{
    throw FileError("ファイル " + file.string() + " を保存できませんでした（" + cause + "）");
}

std::filesystem::path TemporaryPath(const std::filesystem::path& file)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

// A file already in place must be one that a save may replace.
void CheckReplaceable(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
        ThrowSaveFailure(file, CauseText(EISDIR));
    if (!S_ISREG(info.st_mode))
        ThrowSaveFailure(file, "通常のファイルではありません");
    if (::access(file.c_str(), W_OK) != 0)
        ThrowSaveFailure(file, CauseText(errno));
}

// Returns 0, or the errno of the first failing step; the file is closed in every case.
int WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return error;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::close(fd) == 0 ? 0 : errno;
}

// Removes the temporaries that were not renamed into place.
class TemporaryFiles {
public:
    TemporaryFiles() = default;
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;
    ~TemporaryFiles()
    {
        for (const std::filesystem::path& path : paths_)
            ::unlink(path.c_str());
    }

    void Add(const std::filesystem::path& path) { paths_.push_back(path); }
    void Forget() { paths_.clear(); }

private:
    std::vector<std::filesystem::path> paths_;
};

} // namespace

void WriteFileSet(const std::vector<FileContents>& files)
{
    for (const FileContents& file : files)
        CheckReplaceable(file.path);

    TemporaryFiles temporaries;
    for (const FileContents& file : files) {
        const std::filesystem::path temporary = TemporaryPath(file.path);
        // A temporary left behind by an interrupted save is replaced.
        ::unlink(temporary.c_str());
        temporaries.Add(temporary);
        const int error = WriteWholeFile(temporary, file.bytes);
        if (error != 0)
            ThrowSaveFailure(file.path, CauseText(error));
    }

    for (const FileContents& file : files) {
        if (::rename(TemporaryPath(file.path).c_str(), file.path.c_str()) != 0)
            ThrowSaveFailure(file.path, CauseText(errno));
    }
    temporaries.Forget();
}

} // namespace fermisim
