#include "files/ResultSetAccess.h"

#include "files/FileFailure.h"
#include "files/FileSetWriter.h"
#include "files/ResultFiles.h"

#include <sys/stat.h>

namespace fermisim {

namespace {

[[noreturn]] void Refuse(ResultSetAccess::Purpose purpose, const std::filesystem::path& headerFile, std::string_view cause)
{
    if (purpose == ResultSetAccess::Purpose::Save)
        ThrowSaveFailure(headerFile, cause);
    ThrowReadFailure(headerFile, cause);
}

std::string UnrecoveredCause(int error)
{
    return "前回途中で終わった保存を元に戻せません: " + CauseText(error);
}

} // namespace

ResultSetAccess::ResultSetAccess(const std::filesystem::path& headerFile, Purpose purpose)
    : journal_(SetJournalPath(headerFile))
    , lock_(SetLockPath(headerFile), LockWait)
{
    switch (lock_.Result()) {
    case FileLock::Outcome::Locked:
        if (const int error = RecoverCommit(journal_))
            Refuse(purpose, headerFile, UnrecoveredCause(error));
        return;
    case FileLock::Outcome::Busy:
        Refuse(purpose, headerFile, SetBeingWrittenCause);
    case FileLock::Outcome::Unavailable: {
        struct stat info {};
        if (purpose == Purpose::Save)
            Refuse(purpose, headerFile, CauseText(lock_.Error()));
        if (::lstat(journal_.c_str(), &info) == 0)
            Refuse(purpose, headerFile, UnrecoveredCause(lock_.Error()));
        return;
    }
    }
}

} // namespace fermisim
