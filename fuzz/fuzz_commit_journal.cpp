// libFuzzer target for the commit journal. The input is the bytes of data/data0.journal
// beside a whole set 0; the next read of the set puts the commit right as the journal
// says. Whatever the bytes, only set 0's own files and the temporaries and backups the
// writer names after them may change: a file of another set, another file in data/ and a
// file outside data/ must keep their bytes, and a journal read as a record names nothing
// but bare names of set 0. Of set 0's own files, one may be removed only when the journal
// records the very contents it holds as what its save wrote, and a backup the user kept
// beside them may be put back or removed only when the journal records it as the old file
// its save moved aside. Anything else (or a sanitizer report) is a finding.

#include "FuzzSupport.h"
#include "files/resultset/CommitJournal.h"
#include "files/resultset/FileSetWriter.h"
#include "files/resultset/ResultFiles.h"

#include <algorithm>
#include <sys/stat.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace fermisim;
using fermisim::fuzz::Require;

namespace {

// A working folder of this process, with data/ of its own.
const std::filesystem::path& WorkingFolder()
{
    static const std::filesystem::path folder = fuzz::MakeWorkingFolder("fermisim-fuzz-journal", "data");
    return folder;
}

void Write(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files that no journal of set 0 may touch, with their bytes.
std::vector<std::pair<std::filesystem::path, std::string>> Bystanders()
{
    const std::filesystem::path& folder = WorkingFolder();
    return {
        {folder / "victim", "outside the data folder"},
        {folder / "data" / "data1_1.dat", "another set's file"},
        {folder / "data" / "data1_1.dat.old-1", "another set's backup"},
        {folder / "data" / "notes.txt", "another file in data"},
    };
}

// A backup of set 0's first data file that no save of this run made: the user keeps it.
const std::string KeptBackup = "data0_1.dat.old-1";
const std::string KeptBackupBytes = "a backup the user kept";

// Set 0 whole, each file with its own name as its bytes, the kept backup, and nothing
// else of it in data/.
void LaySetZero(const std::vector<std::string>& names)
{
    const std::filesystem::path data = WorkingFolder() / "data";
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("data0"))
            std::filesystem::remove_all(entry.path());
    }
    for (const std::string& name : names)
        Write(data / name, name);
    Write(data / KeptBackup, KeptBackupBytes);
    for (const auto& [path, bytes] : Bystanders())
        Write(path, bytes);
}

void CheckRecord(const ParsedJournal& parsed, const std::vector<std::string>& names)
{
    if (parsed.kind != ParsedJournal::Kind::Record)
        return;
    Require(!parsed.record.entries.empty());
    for (const CommitEntry& entry : parsed.record.entries) {
        Require(std::find(names.begin(), names.end(), entry.target) != names.end());
        Require(!TemporarySuffix(entry.temporary, entry.target).empty());
        Require(entry.backup.empty() || !BackupSuffix(entry.backup, entry.target).empty());
        for (const std::string& name : {entry.target, entry.temporary, entry.backup})
            Require(name.find('/') == std::string::npos);
    }
}

FileIdentity IdentityOf(const std::filesystem::path& path)
{
    struct stat info {};
    Require(::lstat(path.c_str(), &info) == 0);
    const std::int64_t modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), static_cast<std::uint64_t>(modified)};
}

// The entry of a record for a target, or nullptr.
const CommitEntry* EntryFor(const ParsedJournal& parsed, const std::string& target)
{
    if (parsed.kind != ParsedJournal::Kind::Record)
        return nullptr;
    for (const CommitEntry& entry : parsed.record.entries) {
        if (entry.target == target)
            return &entry;
    }
    return nullptr;
}

// Set 0's files and the kept backup after the recovery: each as laid, or changed as the
// journal allowed.
void CheckSetZero(const ParsedJournal& parsed, const std::vector<std::string>& names, const FileIdentity& kept)
{
    const std::filesystem::path data = WorkingFolder() / "data";
    const bool keptMovedAside = [&] {
        if (parsed.kind != ParsedJournal::Kind::Record)
            return false;
        return std::any_of(parsed.record.entries.begin(), parsed.record.entries.end(), [&](const CommitEntry& entry) {
            return entry.backup == KeptBackup && entry.old == kept;
        });
    }();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(data / KeptBackup, error)) || Read(data / KeptBackup) != KeptBackupBytes)
        Require(keptMovedAside);
    for (const std::string& name : names) {
        if (std::filesystem::exists(std::filesystem::symlink_status(data / name, error)) && Read(data / name) == name)
            continue;
        if (name == "data0_1.dat" && keptMovedAside && Read(data / name) == KeptBackupBytes)
            continue;
        const CommitEntry* entry = EntryFor(parsed, name);
        Require(entry != nullptr && entry->written
                && *entry->written == WrittenContents{name.size(), ContentChecksum(name)});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path header = HeaderFilePath(WorkingFolder(), "0");
    static const std::vector<std::string> names = SetFileNames(header);
    // Only a journal read as a record may move the set's files: the set is laid anew after one.
    static bool setMoved = true;
    if (setMoved)
        LaySetZero(names);
    const FileIdentity kept = IdentityOf(WorkingFolder() / "data" / KeptBackup);
    const std::filesystem::path journal = SetJournalPath(header);
    Write(journal, bytes);

    const ParsedJournal parsed = ParseJournal(bytes, names, std::filesystem::absolute(journal.parent_path()));
    CheckRecord(parsed, names);
    setMoved = parsed.kind == ParsedJournal::Kind::Record;
    const Recovery recovery = RecoverCommit(journal, names);
    Require(recovery.outcome == Recovery::Outcome::Finished || !recovery.problem.empty());
    for (const auto& [path, expected] : Bystanders())
        Require(Read(path) == expected);
    CheckSetZero(parsed, names, kept);
    return 0;
}
