// Every box text the save accepts loads back identical (the characters input methods
// type as their full-width forms); every text it refuses is refused with a message
// naming the box, and so is a sample name too long to be a name. Texts are generated from a fixed seed over characters of every kind
// the boxes can hold.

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

struct BoxOfMode {
    Box box;
    int mode;
    std::string caption;
};

const BoxOfMode Boxes[] = {
    {Box::SampleName, 0, "試料名"},
    {Box::Material, 0, "素材名"},
    {Box::Comment, 0, "コメント"},
    {Box::OneDonorLevel, 0, "ドナー準位（meV）"},
    {Box::Acceptor2Density, 2, "アクセプタ２濃度（1/ｃm＾3）"},
    {Box::ConductionType, 1, "ｐｎ 判定"},
};

struct GeneratedText {
    std::string text;
    std::string loaded;
    std::optional<std::string> refusal;  // the part of the message after the caption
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
    static constexpr char digits[] = "0123456789ABCDEF";
    if (firstBreaking) {
        const auto code = static_cast<unsigned char>(*firstBreaking);
        generated.refusal = std::string("に保存できない制御文字（U+00") + digits[code >> 4] + digits[code & 0xF] + "）があります";
    } else if (firstNoShiftJis) {
        generated.refusal = "に Shift-JIS で保存できない文字「" + *firstNoShiftJis + "」があります";
    }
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

// The refusal of a sample name too long to be a name; the other boxes take any length
// that fits the line.
std::optional<std::string> LengthRefusal(Box box, const std::string& text)
{
    if (box != Box::SampleName || CharacterCount(text) <= SampleNameCharacterLimit)
        return std::nullopt;
    return "が長すぎます（" + std::to_string(SampleNameCharacterLimit) + " 文字まで）";
}

class BoxTextRoundTripTest : public ::testing::Test {
protected:
    BoxTextRoundTripTest() { std::filesystem::create_directory(folder.Path() / "data"); }

    // The header written with the box's text and read back through the file: the box's
    // text after the read, or the message of the refusal.
    std::string HeaderRoundTrip(const BoxOfMode& entry, const std::string& text, bool& refused)
    {
        ResultHeader header = DesignHeader(entry.mode);
        BoxText(header, entry.box) = text;
        std::string bytes;
        try {
            bytes = HeaderFileBytes(header);
        } catch (const FileError& error) {
            refused = true;
            return error.what();
        }
        refused = false;
        const std::filesystem::path path = HeaderFilePath(folder.Path(), "1");
        // A new file each time: ext4 flushes a file rewritten in place when it is closed.
        std::filesystem::remove(path);
        WriteBytes(path, bytes);
        const std::optional<HeaderFileLines> lines = ReadHeaderFileLines(path, HeaderLineCount);
        ResultHeader loaded;
        EXPECT_TRUE(lines && ReadHeader(lines->lines, loaded) == HeaderReading::Read);
        EXPECT_EQ(loaded.dopingMode, entry.mode);
        EXPECT_EQ(loaded.parameters.size(), header.parameters.size());
        return BoxText(loaded, entry.box);
    }

    TemporaryFolder folder;
};

TEST_F(BoxTextRoundTripTest, GeneratedTextsLoadBackOrAreRefusedNamingTheBox)
{
    std::mt19937 random(20261217);
    int saved = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const BoxOfMode& entry = Boxes[random() % std::size(Boxes)];
        GeneratedText generated = Generate(random, round % 2 == 0 ? Kind::NoShiftJis : Kind::FileBreaking);
        if (!generated.refusal)
            generated.refusal = LengthRefusal(entry.box, generated.text);
        bool wasRefused = false;
        const std::string result = HeaderRoundTrip(entry, generated.text, wasRefused);
        if (generated.refusal) {
            EXPECT_EQ(result, entry.caption + *generated.refusal + "。保存を中止しました") << "round " << round;
            ++refused;
        } else {
            EXPECT_FALSE(wasRefused) << "round " << round << ": " << result;
            EXPECT_EQ(result, generated.loaded) << "round " << round << " in " << entry.caption;
            ++saved;
        }
    }
    EXPECT_GT(saved, 1000) << "the generator should mostly make texts that can be saved";
    EXPECT_GT(refused, 100);
}

TEST_F(BoxTextRoundTripTest, TextsUpToTheLineLimitAreSavedAndLongerOnesRefused)
{
    const std::size_t room = HeaderLineByteLimit - KeyByteLength(HeaderKey::Comment);
    std::string fits;
    while (fits.size() + 3 <= room / 2 * 3)
        fits += "長";  // 3 bytes of UTF-8, 2 of Shift-JIS
    bool refused = false;

    EXPECT_EQ(HeaderRoundTrip(Boxes[2], fits, refused), fits);
    EXPECT_EQ(HeaderRoundTrip(Boxes[2], fits + "長", refused),
              "コメントが長すぎます（Shift-JIS で " + std::to_string(room) + " バイトまで）。保存を中止しました");
    EXPECT_TRUE(refused);
}

// The sample name is a name: up to SampleNameCharacterLimit characters, kanji or not, then
// refused; the comment beside it takes far more.
TEST_F(BoxTextRoundTripTest, SampleNamesUpToTheirLimitAreSavedAndLongerOnesRefused)
{
    const std::string refusal = "試料名が長すぎます（" + std::to_string(SampleNameCharacterLimit) + " 文字まで）。保存を中止しました";
    std::string kanji;
    for (std::size_t i = 0; i < SampleNameCharacterLimit; ++i)
        kanji += "試";
    const std::string latin(SampleNameCharacterLimit, 'x');
    bool refused = false;

    for (const std::string& fits : {kanji, latin}) {
        EXPECT_EQ(HeaderRoundTrip(Boxes[0], fits, refused), fits);
        EXPECT_FALSE(refused);
        EXPECT_EQ(HeaderRoundTrip(Boxes[0], fits + "x", refused), refusal);
        EXPECT_TRUE(refused);
    }
    const std::string comment = kanji + kanji + kanji;
    EXPECT_EQ(HeaderRoundTrip(Boxes[2], comment, refused), comment);
    EXPECT_FALSE(refused);
}

TEST_F(BoxTextRoundTripTest, WholeSetsSavedWithGeneratedTextsLoadBackTheSameTexts)
{
    std::mt19937 random(17);
    for (int round = 0; round < 12; ++round) {
        ResultHeader header = DesignHeader(2, "05");
        std::vector<std::pair<Box, std::string>> expected;
        for (const Box box : {Box::SampleName, Box::Comment, Box::Material, Box::Donor1Level, Box::Acceptor2Density,
                              Box::ConductionType}) {
            GeneratedText generated;
            do
                generated = Generate(random, Kind::Kept);
            while (generated.refusal || LengthRefusal(box, generated.text));
            BoxText(header, box) = generated.text;
            expected.emplace_back(box, generated.loaded);
        }
        ResultStore(folder.Path()).SaveData(header, {});

        const LoadedSet loaded = ResultStore(folder.Path()).LoadData("05");
        ASSERT_EQ(loaded.reading, HeaderReading::Read) << "round " << round;
        for (const auto& [box, text] : expected)
            EXPECT_EQ(BoxText(loaded.header, box), text) << "round " << round << ", box " << BoxNumber(box);
        EXPECT_EQ(loaded.header.numberText, "05");
        EXPECT_EQ(loaded.header.dopingMode, 2);
        EXPECT_EQ(loaded.Warning(), "") << "round " << round;
    }
}

} // namespace
} // namespace fermisim::test
