#include "files/CommitJournal.h"

namespace fermisim {

namespace {

constexpr std::string_view Marker = "fermisim commit journal 1";
constexpr std::string_view EndMarker = "end";
constexpr std::string_view TemporaryInfix = ".tmp-";
constexpr std::string_view BackupInfix = ".old-";

void AppendField(std::string& bytes, std::string_view field)
{
    bytes += field;
    bytes += '\0';
}

bool NamedAfter(const std::string& name, const std::string& target, std::string_view infix)
{
    return name.size() > target.size() + infix.size() && name.starts_with(target)
        && std::string_view(name).substr(target.size(), infix.size()) == infix;
}

std::filesystem::path NameWith(const std::filesystem::path& target, std::string_view infix, const std::string& suffix)
{
    return target.string() + std::string(infix) + suffix;
}

} // namespace

std::string JournalBytes(const std::vector<CommitEntry>& entries)
{
    std::string bytes;
    AppendField(bytes, Marker);
    for (const CommitEntry& entry : entries) {
        AppendField(bytes, entry.target.string());
        AppendField(bytes, entry.temporary.string());
        AppendField(bytes, entry.backup.string());
    }
    AppendField(bytes, EndMarker);
    return bytes;
}

std::optional<CommitRecord> ParseJournal(std::string_view bytes)
{
    std::vector<std::string> fields;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        fields.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    CommitRecord record;
    if (!fields.empty() && fields.back() + '\0' == JournalDoneMark) {
        record.done = true;
        fields.pop_back();
    }
    if (fields.size() < 2 || fields.front() != Marker || fields.back() != EndMarker || (fields.size() - 2) % 3 != 0)
        return std::nullopt;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 3) {
        const std::string& target = fields[i];
        const std::string& temporary = fields[i + 1];
        const std::string& backup = fields[i + 2];
        if (target.empty() || !NamedAfter(temporary, target, TemporaryInfix)
            || (!backup.empty() && !NamedAfter(backup, target, BackupInfix)))
            return std::nullopt;
        record.entries.push_back({target, temporary, backup});
    }
    return record;
}

std::filesystem::path TemporaryName(const std::filesystem::path& target, const std::string& suffix)
{
    return NameWith(target, TemporaryInfix, suffix);
}

std::filesystem::path BackupName(const std::filesystem::path& target, const std::string& suffix)
{
    return NameWith(target, BackupInfix, suffix);
}

} // namespace fermisim
