// The journal reader accepts what the writer writes, in either format, and tells a
// journal cut while it was written (nothing moved yet) and a done mark cut while it was
// written (the commit point not reached) from a whole one.

#include "files/resultset/CommitJournal.h"

#include <gtest/gtest.h>

#include <array>

namespace fermisim::test {
namespace {

const std::array<std::string, 3> Group{"data5_00.dat", "data5_1.dat", "data5_2.dat"};
// A first-format journal holds absolute paths, and they are accepted only when they lie in this
// folder.
const std::filesystem::path Folder = "/results/data";

// The first entry's checksum is the largest 64-bit value, next to the "beyond 64 bits" case; the
// second entry has no backup, zero contents and no old-file identity.
const std::vector<CommitEntry> Entries{
    {"data5_00.dat", "data5_00.dat.tmp-12-0-7", "data5_00.dat.old-12-0-7", WrittenContents{415, 18446744073709551615u},
     FileIdentity{2049, 1234567, 415, 1765000000123456789u}},
    {"data5_1.dat", "data5_1.dat.tmp-12-0-7", "", WrittenContents{0, 0}, std::nullopt},
};

struct ReadCase {
    std::string name;
    std::string bytes;
    ParsedJournal::Kind kind;
    bool done;
};

// A journal of the formats before files were identified: names alone, absolute paths
// (format 1) or bare names (format 2).
std::string NamesOnlyBytes(int format)
{
    // The marker names the format and ends with a NUL, like every field after it.
    std::string bytes = "fermisim commit journal " + std::to_string(format) + '\0';
    for (const CommitEntry& entry : Entries) {
        for (const std::string& name : {entry.target, entry.temporary, entry.backup})
            bytes += (name.empty() || format == 2 ? name : (Folder / name).string()) + '\0';
    }
    return bytes + "end" + '\0';
}

// A whole journal with one field of its first entry replaced (0 the target .. 8 the old
// file's time).
std::string WithField(std::size_t index, const std::string& text)
{
    const std::string whole = JournalBytes(Entries);
    // Skipping the first NUL passes over the marker, so field 0 starts right after it.
    std::size_t start = whole.find('\0') + 1;
    for (std::size_t i = 0; i < index; ++i)
        start = whole.find('\0', start) + 1;
    // Only the text up to the field's own NUL is replaced, so the NUL separators stay where they
    // were.
    return whole.substr(0, start) + text + whole.substr(whole.find('\0', start));
}

TEST(CommitJournalTest, ReadsWhatTheWriterWritesAndTellsCutJournalsAndCutMarks)
{
    const std::string whole = JournalBytes(Entries);
    const std::string done = whole + std::string(JournalDoneMark);
    // From the case names, field 2 is the backup, 3 the size, 4 the checksum, 6 the inode and 8
    // the time. The "no entries" journal is given its length, 30, so its NULs are kept.
    const std::vector<ReadCase> cases{
        {"whole, not done", whole, ParsedJournal::Kind::Record, false},
        {"whole, done", done, ParsedJournal::Kind::Record, true},
        {"done mark cut after two bytes", whole + "do", ParsedJournal::Kind::Record, false},
        {"first format in its own folder", NamesOnlyBytes(1), ParsedJournal::Kind::Record, false},
        {"first format, done", NamesOnlyBytes(1) + std::string(JournalDoneMark), ParsedJournal::Kind::Record, true},
        {"second format", NamesOnlyBytes(2), ParsedJournal::Kind::Record, false},
        {"size not a number", WithField(3, "4x5"), ParsedJournal::Kind::Damaged, false},
        {"size with a leading zero", WithField(3, "0415"), ParsedJournal::Kind::Damaged, false},
        {"checksum beyond 64 bits", WithField(4, "18446744073709551616"), ParsedJournal::Kind::Damaged, false},
        {"backup without the old file's inode", WithField(6, ""), ParsedJournal::Kind::Damaged, false},
        {"backup without the old file's time", WithField(8, ""), ParsedJournal::Kind::Damaged, false},
        {"old file's device without a backup", WithField(2, ""), ParsedJournal::Kind::Damaged, false},
        {"empty", "", ParsedJournal::Kind::Cut, false},
        {"cut inside the marker", whole.substr(0, 10), ParsedJournal::Kind::Cut, false},
        {"cut inside an entry", whole.substr(0, whole.find("data5_1.dat") + 4), ParsedJournal::Kind::Cut, false},
        {"cut before the end marker", whole.substr(0, whole.size() - 4), ParsedJournal::Kind::Cut, false},
        {"done mark and more", done + "x", ParsedJournal::Kind::Damaged, false},
        {"no entries", std::string("fermisim commit journal 2\0end\0", 30), ParsedJournal::Kind::Damaged, false},
    };
    for (const ReadCase& row : cases) {
        const ParsedJournal parsed = ParseJournal(row.bytes, Group, Folder);
        EXPECT_EQ(parsed.kind, row.kind) << row.name << ": " << parsed.problem;
        // Only a Record has entries to compare; Cut and Damaged journals are checked by kind
        // alone.
        if (parsed.kind != ParsedJournal::Kind::Record)
            continue;
        EXPECT_EQ(parsed.record.done, row.done) << row.name;
        ASSERT_EQ(parsed.record.entries.size(), Entries.size()) << row.name;
        // Only format 3 records contents and identities, so the older formats must read them back
        // as nullopt.
        const bool identified = row.bytes.starts_with("fermisim commit journal 3");
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            EXPECT_EQ(parsed.record.entries[i].target, Entries[i].target) << row.name;
            EXPECT_EQ(parsed.record.entries[i].temporary, Entries[i].temporary) << row.name;
            EXPECT_EQ(parsed.record.entries[i].backup, Entries[i].backup) << row.name;
            EXPECT_EQ(parsed.record.entries[i].written, identified ? Entries[i].written : std::nullopt) << row.name;
            EXPECT_EQ(parsed.record.entries[i].old, identified ? Entries[i].old : std::nullopt) << row.name;
        }
    }
    // The same bytes that read as a Record under Folder become Damaged when the folder differs.
    EXPECT_EQ(ParseJournal(NamesOnlyBytes(1), Group, "/elsewhere/data").kind, ParsedJournal::Kind::Damaged)
        << "a first-format journal of another folder";
}

} // namespace
} // namespace fermisim::test
