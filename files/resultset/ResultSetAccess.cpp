#include "files/resultset/ResultSetAccess.h"

#include "files/text/FileFailure.h"
#include "files/resultset/FileSetWriter.h"
#include "files/resultset/ResultFiles.h"

#include <sys/stat.h>

namespace fermisim {

namespace {

[[noreturn]] void Refuse(ResultSetAccess::Purpose purpose, const std::filesystem::path& headerFile, std::string_view cause)
{
    if (purpose == ResultSetAccess::Purpose::Save)
        ThrowSaveFailure(headerFile, cause);
    ThrowReadFailure(headerFile, cause);
}

// How the user clears a set whose interrupted commit stands in the way.
std::string ClearingAdvice(const std::filesystem::path& headerFile, const Recovery& recovery)
{
    const std::string check = "fermisim-batch check " + SetNumberText(headerFile);
    if (recovery.outcome != Recovery::Outcome::UndoFailed)
        return "「" + check + "」で調べ、「" + check + " --set-aside」で記録を脇へ移せます";
    return "古い結果と新しい結果が混ざっているかもしれません。「" + check + "」で調べ、原因を取り除いてから「" + check
         + " --recover」で元に戻せます";
}

} // namespace

ResultSetAccess::ResultSetAccess(const std::filesystem::path& headerFile, Purpose purpose)
    : journal_(SetJournalPath(headerFile))
    , lock_(SetLockPath(headerFile), LockWait)
{
    switch (lock_.Result()) {
    case FileLock::Outcome::Locked:
        break;
    case FileLock::Outcome::Busy:
        Refuse(purpose, headerFile, SetBeingWrittenCause);
    case FileLock::Outcome::Unavailable: {
        const std::string cause = lock_.NotRegular()
                                      ? "ロックファイル " + SetLockPath(headerFile).string() + " は" + std::string(NotRegularFileCause)
                                      : CauseText(lock_.Error());
        if (purpose == Purpose::Save)
            Refuse(purpose, headerFile, cause);
        // Without the lock nothing can be put right; a journal is reported, not acted on.
        struct stat info {};
        if (purpose == Purpose::Read && ::lstat(journal_.c_str(), &info) == 0)
            problem_ = "前回途中で終わった保存を確かめられません（" + cause + "）。ファイルを今あるとおりに読みました";
        return;
    }
    }
    if (purpose == Purpose::Inspect)
        return;
    const Recovery recovery = RecoverCommit(journal_, SetFileNames(headerFile));
    switch (recovery.outcome) {
    case Recovery::Outcome::Finished:
        // A read names the files that the recovery left as they stand.
        if (purpose == Purpose::Read && !recovery.problem.empty())
            problem_ = recovery.problem;
        return;
    case Recovery::Outcome::CleanupFailed:
        // The new set is whole: a read has nothing to say; a save cannot record its own commit.
        if (purpose == Purpose::Read)
            return;
        break;
    case Recovery::Outcome::JournalDamaged:
    case Recovery::Outcome::UndoFailed:
    case Recovery::Outcome::Unresolved:
        break;
    }
    if (purpose == Purpose::Save)
        Refuse(purpose, headerFile, recovery.problem + "。何も保存していません。" + ClearingAdvice(headerFile, recovery));
    problem_ = recovery.problem + "。ファイルを今あるとおりに読みました。" + ClearingAdvice(headerFile, recovery);
}

} // namespace fermisim
