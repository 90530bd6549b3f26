// libFuzzer target for the commit journal. The input is the bytes of data/data0.journal
// beside a whole set 0; the next read of the set puts the commit right as the journal
// says. Whatever the bytes, only set 0's own files and the temporaries and backups the
// writer names after them may change: a file of another set, another file in data/ and a
// file outside data/ must keep their bytes, and a journal read as a record names nothing
// but bare names of set 0. Anything else (or a sanitizer report) is a finding.

#include "FuzzSupport.h"
#include "files/CommitJournal.h"
#include "files/FileSetWriter.h"
#include "files/ResultFiles.h"

#include <algorithm>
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

// Set 0 whole, each file with its own bytes, and nothing else of it in data/.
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
    const std::filesystem::path journal = SetJournalPath(header);
    Write(journal, bytes);

    const ParsedJournal parsed = ParseJournal(bytes, names, std::filesystem::absolute(journal.parent_path()));
    CheckRecord(parsed, names);
    setMoved = parsed.kind == ParsedJournal::Kind::Record;
    const Recovery recovery = RecoverCommit(journal, names);
    Require(recovery.outcome == Recovery::Outcome::Finished || !recovery.problem.empty());
    for (const auto& [path, expected] : Bystanders())
        Require(Read(path) == expected);
    return 0;
}
