// Every header text the save accepts loads back identical (the characters input methods
// type as their full-width forms); every text it refuses is refused naming its line and the
// problem, and so is a sample name too long to be a name. Texts are generated from a fixed
// seed over characters of every kind a one-line text can hold.

#include "files/FileObjectFixture.h"

#include "files/resultset/HeaderText.h"
#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

#include <random>

namespace fermisim::test {
namespace {

enum class Kind { Kept, Mapped, NoShiftJis, FileBreaking };

struct Character {
    std::string text;
    Kind kind;
    std::string loaded;  // what loads back, for Kept and Mapped
};

const std::vector<Character>& Characters()
{
    static const std::vector<Character> characters{
        {"a", Kind::Kept, "a"},       {"Z", Kind::Kept, "Z"},       {"7", Kind::Kept, "7"},
        {" ", Kind::Kept, " "},       {"\t", Kind::Kept, "\t"},     {std::string(1, '\0'), Kind::Kept, std::string(1, '\0')},
        {"\x1C", Kind::Kept, "\x1C"}, {"\x7F", Kind::Kept, "\x7F"}, {"\x01", Kind::Kept, "\x01"},
        {"~", Kind::Kept, "~"},       {"\\", Kind::Kept, "\\"},     {"%", Kind::Kept, "%"},
        {"ｱ", Kind::Kept, "ｱ"},       {"ﾟ", Kind::Kept, "ﾟ"},       {"①", Kind::Kept, "①"},
        {"漢", Kind::Kept, "漢"},     {"髙", Kind::Kept, "髙"},     {"あ", Kind::Kept, "あ"},
        {"ー", Kind::Kept, "ー"},     {"＼", Kind::Kept, "＼"},     {"～", Kind::Kept, "～"},
        {"〜", Kind::Mapped, "～"},   {"−", Kind::Mapped, "－"},    {"‖", Kind::Mapped, "∥"},
        {"¬", Kind::Mapped, "￢"},    {"—", Kind::Mapped, "―"},     {"¢", Kind::Mapped, "￠"},
        {"£", Kind::Mapped, "￡"},    {"😀", Kind::NoShiftJis, ""}, {"é", Kind::NoShiftJis, ""},
        {"〰", Kind::NoShiftJis, ""}, {"한", Kind::NoShiftJis, ""}, {"\uFEFF", Kind::NoShiftJis, ""}, {"\r", Kind::FileBreaking, ""},
        {"\n", Kind::FileBreaking, ""}, {"\x1A", Kind::FileBreaking, ""},
    };
    return characters;
}

struct LineOfMode {
    HeaderLine line;
    Impurity impurity;
    int mode;
};

const LineOfMode Lines[] = {
    {HeaderLine::SampleName, Impurity::Donor1, 0},  {HeaderLine::Material, Impurity::Donor1, 0},
    {HeaderLine::Comment, Impurity::Donor1, 0},     {HeaderLine::Level, Impurity::Donor1, 0},
    {HeaderLine::Density, Impurity::Acceptor2, 2},  {HeaderLine::ConductionType, Impurity::Donor1, 1},
};

struct GeneratedText {
    std::string text;
    std::string loaded;
    std::optional<TextProblem> refusal;
};

// Mostly short texts, some of up to 300 characters (600 bytes of kanji in a comment).
GeneratedText Generate(std::mt19937& random, Kind rarest)
{
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, random() % 4 == 0 ? 300 : 12)(random);
    GeneratedText generated;
    std::optional<std::string> firstNoShiftJis;
    std::optional<char> firstBreaking;
    for (std::size_t i = 0; i < length; ++i) {
        const Character& c = Characters()[random() % Characters().size()];
        // Refused characters are rare, so that most texts are saved.
        if (c.kind >= Kind::NoShiftJis && (c.kind != rarest || random() % 8 != 0))
            continue;
        generated.text += c.text;
        generated.loaded += c.loaded;
        if (c.kind == Kind::NoShiftJis && !firstNoShiftJis)
            firstNoShiftJis = c.text;
        if (c.kind == Kind::FileBreaking && !firstBreaking)
            firstBreaking = c.text[0];
    }
    if (firstBreaking)
        generated.refusal = TextProblem{TextProblem::Kind::ControlCharacter, std::string(1, *firstBreaking)};
    else if (firstNoShiftJis)
        generated.refusal = TextProblem{TextProblem::Kind::NoShiftJisForm, *firstNoShiftJis};
    return generated;
}

// Characters of a UTF-8 text.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The refusal of a sample name too long to be a name; the other lines take any length
// that fits the line.
std::optional<TextProblem> LengthRefusal(HeaderLine line, const std::string& text)
{
    if (line != HeaderLine::SampleName || CharacterCount(text) <= SampleNameCharacterLimit)
        return std::nullopt;
    return TextProblem{TextProblem::Kind::TooManyCharacters, {}, SampleNameCharacterLimit};
}

// What a header file made of one text gave: the text read back, or the save's refusal.
struct RoundTrip {
    std::string loaded;
    std::optional<TextProblem> refusal;
};

class HeaderTextRoundTripTest : public ::testing::Test {
protected:
    HeaderTextRoundTripTest() { std::filesystem::create_directory(folder.Path() / "data"); }

    // The header written with the line's text and read back through the file. A refusal
    // must name the line it was given for.
    RoundTrip HeaderRoundTrip(const LineOfMode& entry, const std::string& text)
    {
        ResultHeader header = DesignHeader(entry.mode);
        LineText(header, entry.line, entry.impurity) = text;
        std::string bytes;
        try {
            bytes = HeaderFileBytes(header);
        } catch (const HeaderTextRefused& refusal) {
            EXPECT_EQ(refusal.field.line, entry.line);
            EXPECT_EQ(refusal.field.impurity, entry.impurity);
            return {{}, refusal.problem};
        }
        const std::filesystem::path path = HeaderFilePath(folder.Path(), "1");
        // A new file each time: ext4 flushes a file rewritten in place when it is closed.
        std::filesystem::remove(path);
        WriteBytes(path, bytes);
        const std::optional<HeaderFileLines> lines = ReadHeaderFileLines(path, HeaderLineCount);
        ResultHeader loaded;
        EXPECT_TRUE(lines && ReadHeader(lines->lines, loaded) == HeaderReading::Read);
        EXPECT_EQ(loaded.dopingMode, entry.mode);
        EXPECT_EQ(loaded.parameters.size(), header.parameters.size());
        return {LineText(loaded, entry.line, entry.impurity), std::nullopt};
    }

    TemporaryFolder folder;
};

TEST_F(HeaderTextRoundTripTest, GeneratedTextsLoadBackOrAreRefusedNamingTheLine)
{
    std::mt19937 random(20261217);
    int saved = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const LineOfMode& entry = Lines[random() % std::size(Lines)];
        GeneratedText generated = Generate(random, round % 2 == 0 ? Kind::NoShiftJis : Kind::FileBreaking);
        if (!generated.refusal)
            generated.refusal = LengthRefusal(entry.line, generated.text);
        const RoundTrip result = HeaderRoundTrip(entry, generated.text);
        EXPECT_EQ(result.refusal, generated.refusal) << "round " << round;
        if (generated.refusal) {
            ++refused;
        } else {
            EXPECT_EQ(result.loaded, generated.loaded) << "round " << round;
            ++saved;
        }
    }
    EXPECT_GT(saved, 1000) << "the generator should mostly make texts that can be saved";
    EXPECT_GT(refused, 100);
}

TEST_F(HeaderTextRoundTripTest, TextsUpToTheLineLimitAreSavedAndLongerOnesRefused)
{
    const LineOfMode& comment = Lines[2];
    const std::size_t room = HeaderLineByteLimit - KeyByteLength(HeaderKey::Comment);
    std::string fits;
    while (fits.size() + 3 <= room / 2 * 3)
        fits += "長";  // 3 bytes of UTF-8, 2 of Shift-JIS

    const RoundTrip kept = HeaderRoundTrip(comment, fits);
    EXPECT_FALSE(kept.refusal);
    EXPECT_EQ(kept.loaded, fits);
    EXPECT_EQ(HeaderRoundTrip(comment, fits + "長").refusal, (TextProblem{TextProblem::Kind::TooManyBytes, {}, room}));
}

// The sample name is a name: up to SampleNameCharacterLimit characters, kanji or not, then
// refused; the comment beside it takes far more.
TEST_F(HeaderTextRoundTripTest, SampleNamesUpToTheirLimitAreSavedAndLongerOnesRefused)
{
    const TextProblem tooLong{TextProblem::Kind::TooManyCharacters, {}, SampleNameCharacterLimit};
    std::string kanji;
    for (std::size_t i = 0; i < SampleNameCharacterLimit; ++i)
        kanji += "試";
    const std::string latin(SampleNameCharacterLimit, 'x');

    for (const std::string& fits : {kanji, latin}) {
        const RoundTrip kept = HeaderRoundTrip(Lines[0], fits);
        EXPECT_FALSE(kept.refusal);
        EXPECT_EQ(kept.loaded, fits);
        EXPECT_EQ(HeaderRoundTrip(Lines[0], fits + "x").refusal, tooLong);
    }
    const std::string comment = kanji + kanji + kanji;
    const RoundTrip kept = HeaderRoundTrip(Lines[2], comment);
    EXPECT_FALSE(kept.refusal);
    EXPECT_EQ(kept.loaded, comment);
}

struct WordsRow {
    const char* name;
    TextProblem::Kind kind;
    const char* character;
    std::size_t limit;
    const char* words;
};

class ProblemWords : public ::testing::TestWithParam<WordsRow> {};

// The words follow the name of the text in a message, the control character by its code.
TEST_P(ProblemWords, NameTheProblemAndItsCharacterOrLimit)
{
    const WordsRow& row = GetParam();
    EXPECT_EQ(TextProblemWords(TextProblem{row.kind, row.character, row.limit}), row.words);
}

const WordsRow WordsRows[] = {
    {"LineFeed", TextProblem::Kind::ControlCharacter, "\n", 0, "に保存できない制御文字（U+000A）があります"},
    {"EndOfFile", TextProblem::Kind::ControlCharacter, "\x1A", 0, "に保存できない制御文字（U+001A）があります"},
    {"NoShiftJis", TextProblem::Kind::NoShiftJisForm, "😀", 0, "に Shift-JIS で保存できない文字「😀」があります"},
    {"NameTooLong", TextProblem::Kind::TooManyCharacters, "", 256, "が長すぎます（256 文字まで）"},
    {"LineTooLong", TextProblem::Kind::TooManyBytes, "", 131060, "が長すぎます（Shift-JIS で 131060 バイトまで）"},
};

INSTANTIATE_TEST_SUITE_P(Problems, ProblemWords, ::testing::ValuesIn(WordsRows),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HeaderTextRoundTripTest, WholeSetsSavedWithGeneratedTextsLoadBackTheSameTexts)
{
    std::mt19937 random(17);
    for (int round = 0; round < 12; ++round) {
        ResultHeader header = DesignHeader(2, "05");
        std::vector<std::pair<LineOfMode, std::string>> expected;
        for (const LineOfMode& entry : Lines) {
            GeneratedText generated;
            do
                generated = Generate(random, Kind::Kept);
            while (generated.refusal || LengthRefusal(entry.line, generated.text));
            LineText(header, entry.line, entry.impurity) = generated.text;
            expected.emplace_back(entry, generated.loaded);
        }
        ResultStore(folder.Path()).SaveData(header, {});

        const LoadedSet loaded = ResultStore(folder.Path()).LoadData("05");
        ASSERT_EQ(loaded.reading, HeaderReading::Read) << "round " << round;
        for (const auto& [entry, text] : expected)
            EXPECT_EQ(LineText(loaded.header, entry.line, entry.impurity), text) << "round " << round;
        EXPECT_EQ(loaded.header.numberText, "05");
        EXPECT_EQ(loaded.header.dopingMode, 2);
        EXPECT_EQ(loaded.Warning(), "") << "round " << round;
    }
}

} // namespace
} // namespace fermisim::test
