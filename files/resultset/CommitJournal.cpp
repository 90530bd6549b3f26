/*
 * Forms and reads the journal of a file-group commit. JournalBytes writes a marker, then for each
 * entry NUL-terminated fields (three names, the written size and checksum, and four identity
 * numbers of the old file), then an end marker. ParseJournal reads any of the three formats back
 * through FieldReader. NameCheck turns each name into a bare name and accepts only group files
 * named once, whose temporaries and backups all share one suffix. Bytes that stop before the end
 * marker read as Cut, bytes that fit no writer read as Damaged, and the done mark after the end
 * marker sets the record done.
 */
#include "files/resultset/CommitJournal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace fermisim {

namespace {

// The first format named files by absolute paths; the second by bare names; the third
// adds what identifies the files of each entry.
constexpr std::string_view Marker = "fermisim commit journal 3";
constexpr std::string_view SecondFormatMarker = "fermisim commit journal 2";
constexpr std::string_view FirstFormatMarker = "fermisim commit journal 1";
// Fields of an entry: target, temporary, backup; then in the third format the size and
// checksum written, and the device, inode, size and time of the old file (empty without
// a backup).
constexpr std::size_t NameFieldCount = 3;
constexpr std::size_t FieldCount = 9;
constexpr std::string_view EndMarker = "end";
constexpr std::string_view TemporaryInfix = ".tmp-";
constexpr std::string_view BackupInfix = ".old-";
// Longer than any suffix the writer forms (pid, counter and a random number).
constexpr std::size_t SuffixLimit = 64;

// Every field is followed by a NUL, so a field must itself hold none for FieldReader to find its
// end again.
void AppendField(std::string& bytes, std::string_view field)
{
    bytes += field;
    bytes += '\0';
}

std::string Number(std::uint64_t value)
{
    return std::to_string(value);
}

// A field of decimal digits that fits 64 bits, as Number writes it.
std::optional<std::uint64_t> ParseNumber(std::string_view field)
{
    // Leading zeros and more than 20 digits (UINT64_MAX has 20) are refused, so only the one text
    // Number writes for a value is accepted; "007", for example, is refused.
    if (field.empty() || field.size() > 20 || (field.size() > 1 && field.front() == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Checked before multiplying: for "18446744073709551616" the value before the last digit
        // is 1844674407370955161, which is above (UINT64_MAX - 6) / 10 = 1844674407370955160, so
        // the text is refused.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string_view SuffixAfter(std::string_view name, std::string_view target, std::string_view infix)
{
    // The name must be longer than target plus infix, so the suffix is never empty;
    // "a.dat.tmp-12-3-45" with target "a.dat" leaves "12-3-45".
    if (name.size() <= target.size() + infix.size() || !name.starts_with(target)
        || name.substr(target.size(), infix.size()) != infix)
        return {};
    const std::string_view suffix = name.substr(target.size() + infix.size());
    return IsCommitSuffix(suffix) ? suffix : std::string_view();
}

// Reads one field after another; a field is complete when its NUL byte follows.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

    // The next complete field, or nullopt at a field the bytes end inside of.
    std::optional<std::string_view> Next()
    {
        const std::size_t end = rest_.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view field = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return field;
    }

    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// Checks the names of one journal, entry by entry, against the group's own files.
class NameCheck {
public:
    NameCheck(std::span<const std::string> groupFiles, const std::filesystem::path& folder, bool absolutePaths)
        : groupFiles_(groupFiles), folder_(folder.lexically_normal()), absolutePaths_(absolutePaths)
    {
    }

    // The bare name of a field: the field itself, or in the first format the file name of
    // an absolute path in the journal's folder. nullopt for anything else.
    std::optional<std::string> BareName(std::string_view field) const
    {
        if (!absolutePaths_)
            return field.find('/') == std::string_view::npos ? std::optional<std::string>(field) : std::nullopt;
        const std::filesystem::path path(field);
        // A path that lexical normalization would change, such as one containing "..", is refused
        // before its parent is compared with the normalized folder.
        if (!path.is_absolute() || path.lexically_normal() != path || path.parent_path() != folder_)
            return std::nullopt;
        return path.filename().string();
    }

    // The problem with an entry, or nothing when the writer could have written it.
    std::optional<std::string> Problem(const CommitEntry& entry)
    {
        // A target must be one of this group's files and may appear at most once; seen_ keeps the
        // targets of the entries checked so far.
        if (std::find(groupFiles_.begin(), groupFiles_.end(), entry.target) == groupFiles_.end())
            return "この番号の結果ファイルでないもの「" + entry.target + "」を指しています";
        if (std::find(seen_.begin(), seen_.end(), entry.target) != seen_.end())
            return "「" + entry.target + "」を二度指しています";
        seen_.push_back(entry.target);
        const std::string_view temporarySuffix = TemporarySuffix(entry.temporary, entry.target);
        const std::string_view backupSuffix = entry.backup.empty() ? temporarySuffix : BackupSuffix(entry.backup, entry.target);
        // suffix_ holds the first entry's suffix, and each later entry must share it. An entry
        // without a backup compares its temporary's suffix with itself, so only the temporary's
        // name decides.
        if (temporarySuffix.empty() || backupSuffix != temporarySuffix || (!suffix_.empty() && temporarySuffix != suffix_))
            return "「" + entry.target + "」の一時ファイルか控えの名前が保存のときの形ではありません";
        suffix_ = temporarySuffix;
        return std::nullopt;
    }

private:
    std::span<const std::string> groupFiles_;
    std::filesystem::path folder_;
    bool absolutePaths_;
    std::vector<std::string> seen_;
    std::string suffix_;
};

ParsedJournal Damaged(std::string problem)
{
    return {ParsedJournal::Kind::Damaged, {}, std::move(problem)};
}

ParsedJournal Cut()
{
    return {ParsedJournal::Kind::Cut, {}, {}};
}

} // namespace

bool IsCommitSuffix(std::string_view suffix)
{
    // Only digits and dashes, at most SuffixLimit of them, such as "4711-0-123456"; a suffix with
    // a dot or a slash is refused.
    return !suffix.empty() && suffix.size() <= SuffixLimit
        && std::all_of(suffix.begin(), suffix.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::string TemporaryName(std::string_view target, std::string_view suffix)
{
    return std::string(target) + std::string(TemporaryInfix) + std::string(suffix);
}

std::string BackupName(std::string_view target, std::string_view suffix)
{
    return std::string(target) + std::string(BackupInfix) + std::string(suffix);
}

std::string_view TemporarySuffix(std::string_view name, std::string_view target)
{
    return SuffixAfter(name, target, TemporaryInfix);
}

std::string_view BackupSuffix(std::string_view name, std::string_view target)
{
    return SuffixAfter(name, target, BackupInfix);
}

bool IsLeftoverTemporary(std::string_view name, std::string_view target)
{
    // The first case is exactly "<target>.tmp", e.g. "a.dat.tmp" for "a.dat", which is 5 + 4
    // characters; the second is a temporary with a well-formed suffix.
    return (name.size() == target.size() + 4 && name.starts_with(target) && name.ends_with(".tmp"))
        || !TemporarySuffix(name, target).empty();
}

std::uint64_t ContentChecksum(std::string_view bytes, std::uint64_t checksum)
{
    for (const char c : bytes) {
        // The byte is XORed in first and then multiplied by the prime; going through unsigned char
        // stops bytes above 0x7F from sign-extending. Since the state is carried in checksum, "ab"
        // in one call gives the same value as "a" and then "b".
        checksum ^= static_cast<unsigned char>(c);
        checksum *= 0x100000001b3u;
    }
    return checksum;
}

std::string JournalBytes(const std::vector<CommitEntry>& entries)
{
    std::string bytes;
    AppendField(bytes, Marker);
    for (const CommitEntry& entry : entries) {
        // A backup must come with its old file's identity, and an entry without a backup must have
        // no identity; a mismatch, or missing written contents, is refused.
        if (!entry.written || entry.backup.empty() == entry.old.has_value())
            throw std::logic_error("a commit entry without the identity of its files");
        AppendField(bytes, entry.target);
        AppendField(bytes, entry.temporary);
        AppendField(bytes, entry.backup);
        AppendField(bytes, Number(entry.written->size));
        AppendField(bytes, Number(entry.written->checksum));
        // Member pointers fix the order device, inode, size, modified, which is the order
        // ParseJournal reads into old[0..3]; without an old file the four fields are empty.
        for (std::uint64_t FileIdentity::*const value : {&FileIdentity::device, &FileIdentity::inode, &FileIdentity::size, &FileIdentity::modified})
            AppendField(bytes, entry.old ? Number((*entry.old).*value) : std::string());
    }
    AppendField(bytes, EndMarker);
    return bytes;
}

ParsedJournal ParseJournal(std::string_view bytes, std::span<const std::string> groupFiles,
                           const std::filesystem::path& folder)
{
    FieldReader fields(bytes);
    const std::optional<std::string_view> marker = fields.Next();
    if (!marker) {
        // Cut inside its first field: a journal whose writing had only begun.
        if (Marker.starts_with(bytes) || SecondFormatMarker.starts_with(bytes) || FirstFormatMarker.starts_with(bytes))
            return Cut();
        return Damaged("保存の記録の形ではありません");
    }
    if (*marker != Marker && *marker != SecondFormatMarker && *marker != FirstFormatMarker)
        return Damaged("保存の記録の形ではありません");
    const bool identities = *marker == Marker;

    NameCheck names(groupFiles, folder, *marker == FirstFormatMarker);
    ParsedJournal journal{ParsedJournal::Kind::Record, {}, {}};
    while (true) {
        const std::optional<std::string_view> target = fields.Next();
        // Running out of NULs before the end marker means the writing stopped, and Cut drops the
        // entries read so far.
        if (!target)
            return Cut();
        if (*target == EndMarker)
            break;
        std::array<std::string_view, FieldCount> field{*target};
        for (std::size_t i = 1; i < (identities ? FieldCount : NameFieldCount); ++i) {
            const std::optional<std::string_view> next = fields.Next();
            if (!next)
                return Cut();
            field[i] = *next;
        }
        const std::optional<std::string> targetName = names.BareName(field[0]);
        const std::optional<std::string> temporaryName = names.BareName(field[1]);
        const std::optional<std::string> backupName = field[2].empty() ? std::optional<std::string>("") : names.BareName(field[2]);
        if (!targetName || !temporaryName || !backupName)
            return Damaged("この記録のフォルダの外のファイルを指しています");
        CommitEntry entry{*targetName, *temporaryName, *backupName, std::nullopt, std::nullopt};
        if (const std::optional<std::string> problem = names.Problem(entry))
            return Damaged(*problem);
        if (identities) {
            const std::optional<std::uint64_t> size = ParseNumber(field[3]);
            const std::optional<std::uint64_t> checksum = ParseNumber(field[4]);
            std::array<std::optional<std::uint64_t>, 4> old;
            for (std::size_t i = 0; i < old.size(); ++i)
                old[i] = ParseNumber(field[5 + i]);
            // Any non-empty old field must match the entry having a backup, and then all four
            // fields must parse; a backup with an empty inode field, for example, is damaged.
            const bool oldNamed = std::any_of(field.begin() + 5, field.end(), [](std::string_view f) { return !f.empty(); });
            const bool oldWhole = std::all_of(old.begin(), old.end(), [](const auto& value) { return value.has_value(); });
            if (!size || !checksum || oldNamed != !entry.backup.empty() || (oldNamed && !oldWhole))
                return Damaged("「" + entry.target + "」のファイルを見分ける値が保存のときの形ではありません");
            entry.written = WrittenContents{*size, *checksum};
            if (oldNamed)
                entry.old = FileIdentity{*old[0], *old[1], *old[2], *old[3]};
        }
        journal.record.entries.push_back(std::move(entry));
    }
    if (journal.record.entries.empty())
        return Damaged("ファイルを一つも指していません");
    const std::string_view mark = fields.Rest();
    // After the end marker, exactly "done\0" means done. Nothing at all, or only a start such as
    // "do", is a mark cut while it was being written and leaves the commit not done. Anything else
    // is damaged.
    if (mark == JournalDoneMark)
        journal.record.done = true;
    else if (!JournalDoneMark.starts_with(mark))
        return Damaged("終わりの印の後に余計なものがあります");
    return journal;
}

} // namespace fermisim
