#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include "files/text/TextFile.h"

#include <gtest/gtest.h>

namespace fermisim::test {
namespace {

struct Split {
    std::string_view text;
    std::vector<std::string_view> lines;
};

TEST(SplitLinesTest, SplitsAtLineFeedsOnly)
{
    const Split rows[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {" a \t\n", {" a \t"}},
    };
    for (const Split& row : rows)
        EXPECT_EQ(SplitLines(row.text), row.lines) << '"' << row.text << '"';
}

// The text of a file as read, nullopt when it could not be read.
std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    TextFile file = ReadTextFile(path, 1 << 20);
    return file.status == TextFile::Status::Read ? std::optional<std::string>(std::move(file.text)) : std::nullopt;
}

struct TextMode {
    std::string_view bytes;
    std::string_view text;
};

TEST(ReadTextFileTest, DropsCarriageReturnsAndEndsAtSub)
{
    const TextMode rows[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\n", "ab\n"},
        {"a\nb\x1A" "c\r\nd", "a\nb"},
        {"\x1A" "a", ""},
        {"\r\n", "\n"},
    };
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "text.dat";
    for (const TextMode& row : rows) {
        WriteBytes(path, row.bytes);
        EXPECT_EQ(ReadText(path), std::optional<std::string>(row.text));
    }
}

TEST(ReadTextFileTest, MissingFileAndFolderCannotBeRead)
{
    TemporaryFolder folder;
    EXPECT_EQ(ReadText(folder.Path() / "missing.dat"), std::nullopt);
    EXPECT_EQ(ReadText(folder.Path()), std::nullopt);
}

} // namespace
} // namespace fermisim::test
