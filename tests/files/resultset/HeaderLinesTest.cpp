/*
 * Tests how result-set files are named and how their header lines are read. Paths are built from
 * the number text exactly as given. Each doping mode lists its parameter fields as a level and
 * density pair for each impurity in turn. Header lines come back decoded or raw, and a header
 * counts as present only when its first line can be read. HeaderLinesTest gives each test a
 * temporary folder, and Place writes the given bytes there as data0_00.dat.
 */
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include "files/resultset/ResultFiles.h"

#include <gtest/gtest.h>

namespace fermisim::test {
namespace {

struct Names {
    std::string number;
    int k;  // 0: the header file
    std::string path;
};

// The number text is never parsed: "05" keeps its zero, and "" and " 7" go into the name
// unchanged. Only the header takes _00, while data files are unpadded, so k 1 gives _1 and k 10
// gives _10.
TEST(ResultFilesTest, NamesFollowTheNumberTextAsItStands)
{
    const Names rows[] = {
        {"3", 0, "w/data/data3_00.dat"},   {"3", 1, "w/data/data3_1.dat"},   {"3", 10, "w/data/data3_10.dat"},
        {"05", 0, "w/data/data05_00.dat"}, {"05", 9, "w/data/data05_9.dat"}, {"", 0, "w/data/data_00.dat"},
        {" 7", 2, "w/data/data 7_2.dat"},
    };
    for (const Names& row : rows) {
        const std::filesystem::path path =
            row.k == 0 ? HeaderFilePath("w", row.number) : DataFilePath("w", row.number, row.k);
        EXPECT_EQ(path.generic_string(), row.path);
    }
}

TEST(ResultFilesTest, ParameterLinesOfEachModeAreLevelAndDensityOfItsImpuritiesInTurn)
{
    using enum Impurity;
    // The index is the mode: mode 0 has one donor, mode 1 a donor and an acceptor, mode 2 two of
    // each.
    const std::vector<std::vector<Impurity>> impurities{
        {Donor1}, {Donor1, Acceptor1}, {Donor1, Donor2, Acceptor1, Acceptor2}};
    for (int mode = 0; mode <= 2; ++mode) {
        std::vector<std::pair<HeaderLine, Impurity>> expected;
        for (const Impurity impurity : impurities[static_cast<std::size_t>(mode)]) {
            expected.emplace_back(HeaderLine::Level, impurity);
            expected.emplace_back(HeaderLine::Density, impurity);
        }
        std::vector<std::pair<HeaderLine, Impurity>> actual;
        for (const HeaderField& field : ParameterFields(mode))
            actual.emplace_back(field.line, field.impurity);
        EXPECT_EQ(actual, expected) << "mode " << mode;
    }
    // Both lines check an acceptor level field, at index 2 in mode 1 (after Donor1's pair) and
    // index 4 in mode 2 (after both donor pairs), and the two modes use different keys for it.
    EXPECT_EQ(ParameterFields(1)[2].key, HeaderKey::AcceptorLevelNoUnit);
    EXPECT_EQ(ParameterFields(2)[4].key, HeaderKey::AcceptorLevel);
    // A mode outside 0..2 yields no fields rather than failing.
    EXPECT_TRUE(ParameterFields(-1).empty());
    EXPECT_TRUE(ParameterFields(3).empty());
}

class HeaderLinesTest : public ::testing::Test {
protected:
    std::filesystem::path Place(std::string_view bytes)
    {
        const std::filesystem::path path = folder.Path() / "data0_00.dat";
        WriteBytes(path, bytes);
        return path;
    }

    TemporaryFolder folder;
};

TEST_F(HeaderLinesTest, ReadsTheFirstLinesDecoded)
{
    const std::filesystem::path path = FixturePath("results/header_mode0_design.dat");

    const auto lines = ReadHeaderLines(path, 5);

    ASSERT_TRUE(lines.has_value());
    const std::vector<std::string> expected{"%CODE:2456", "%FileNo 0", "%試料名Si＿No０と呼ぶ", "%素材名Si",
                                            "%コメント： コメント：とりあえずの試料です"};
    EXPECT_EQ(*lines, expected);
    // The count is a maximum: asking for 100 lines gives only the 9 the fixture holds.
    EXPECT_EQ(ReadHeaderLines(path, 100)->size(), 9u);
}

TEST_F(HeaderLinesTest, RawLinesGiveTheValuesThePreviewShows)
{
    const auto lines = ReadRawHeaderLines(FixturePath("results/header_long_comment.dat"), 5);

    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ(HeaderValue((*lines)[2], HeaderKey::SampleName), "長いコメント");
    EXPECT_EQ(HeaderValue((*lines)[3], HeaderKey::Material), "Si");
    // The raw line holds 12 key bytes plus the comment's 600 bytes, which HeaderValue then gives
    // back as 300 characters.
    EXPECT_EQ((*lines)[4].size(), 12u + 600u) << "a 600-byte comment is read whole";
    std::string comment;
    for (int i = 0; i < 300; ++i)
        comment += "長";
    EXPECT_EQ(HeaderValue((*lines)[4], HeaderKey::Comment), comment);
}

struct Presence {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no file
    std::optional<std::vector<std::string>> lines;
};

TEST_F(HeaderLinesTest, AHeaderIsPresentWhenItsFirstLineCanBeRead)
{
    using Lines = std::vector<std::string>;
    const Presence rows[] = {
        {"missing", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt},
        {"end-of-file byte first", "\x1A%CODE:2456\r\n", std::nullopt},
        {"one empty line", "\r\n", Lines{""}},
        {"no final line end", "%CODE:2456\r\n%FileNo 1", Lines{"%CODE:2456", "%FileNo 1"}},
        {"line feeds alone", "a\nb\n", Lines{"a", "b"}},
    };
    for (const Presence& row : rows) {
        const std::filesystem::path path = folder.Path() / "data0_00.dat";
        // Removing first keeps a file from the previous row from passing as present in a "missing"
        // row.
        std::filesystem::remove(path);
        if (row.bytes)
            Place(*row.bytes);
        EXPECT_EQ(ReadHeaderLines(path, 5), row.lines) << row.name;
    }
    // A folder at the path also reads as no header.
    EXPECT_EQ(ReadHeaderLines(folder.Path(), 5), std::nullopt) << "a folder";
}

} // namespace
} // namespace fermisim::test
