#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"

#include <gtest/gtest.h>

namespace fermisim {
namespace {

std::string Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

struct KeyLength {
    std::string_view key;
    std::size_t bytes;
};

// Lengths of the header keys in Shift-JIS bytes, as readers cut them.
constexpr KeyLength KeyLengths[] = {
    {HeaderKey::Code, 10},
    {HeaderKey::FileNo, 8},
    {HeaderKey::SampleName, 7},
    {HeaderKey::Material, 7},
    {HeaderKey::Comment, 12},
    {HeaderKey::DopingMode, 6},
    {HeaderKey::DonorLevel, 14},
    {HeaderKey::DonorDensity, 17},
    {HeaderKey::AcceptorLevelNoUnit, 16},
    {HeaderKey::AcceptorDensityNoUnit, 16},
    {HeaderKey::Donor2Level, 16},
    {HeaderKey::Donor2Density, 19},
    {HeaderKey::AcceptorLevel, 18},
    {HeaderKey::AcceptorDensity, 21},
    {HeaderKey::Acceptor2Level, 20},
    {HeaderKey::Acceptor2Density, 23},
    {HeaderKey::ConductionType, 10},
};

TEST(ShiftJisTest, HeaderKeysHaveTheirByteLengths)
{
    for (const KeyLength& row : KeyLengths) {
        const std::optional<std::string> bytes = EncodeShiftJis(row.key);
        ASSERT_TRUE(bytes.has_value()) << row.key;
        EXPECT_EQ(bytes->size(), row.bytes) << row.key << " encodes as " << Hex(*bytes);
        EXPECT_EQ(KeyByteLength(row.key), row.bytes) << row.key;
        EXPECT_EQ(bytes->front(), '%') << row.key;
    }
}

struct Encoding {
    std::string_view text;
    std::string_view bytes;
};

// Code page 932: the NEC and IBM extensions, the wave dash of Windows, half-width katakana,
// and the ASCII backslash and tilde kept as they are.
constexpr Encoding Encodings[] = {
    {"Si＿No０と呼ぶ", "Si\x81QNo\x82O\x82\xC6\x8C\xC4\x82\xD4"},
    {"%コメント： ", "%\x83R\x83\x81\x83\x93\x83g\x81\x46 "},
    {"ｎ 型", "\x82\x8E \x8C^"},
    {"～", "\x81\x60"},
    {"①", "\x87\x40"},
    {"ｱ", "\xB1"},
    {"a\\b~", "a\\b~"},
    {"", ""},
};

TEST(ShiftJisTest, EncodesWithTheCodePage932Table)
{
    for (const Encoding& row : Encodings) {
        const std::optional<std::string> bytes = EncodeShiftJis(row.text);
        ASSERT_TRUE(bytes.has_value()) << row.text;
        EXPECT_EQ(Hex(*bytes), Hex(row.bytes)) << row.text;
        EXPECT_EQ(DecodeShiftJis(row.bytes), row.text) << Hex(row.bytes);
    }
}

struct Unencodable {
    std::string_view text;
    std::string_view firstBadCharacter;
};

constexpr Unencodable UnencodableTexts[] = {
    {"試料😀", "😀"},
    {"波〰線", "〰"},  // U+3030 wavy dash: no form in code page 932
    {"café", "é"},
    {"a\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    {"bad \xFF utf-8", "\xEF\xBF\xBD"},
};

TEST(ShiftJisTest, RefusesCharactersWithoutAShiftJisForm)
{
    for (const Unencodable& row : UnencodableTexts) {
        EXPECT_FALSE(EncodeShiftJis(row.text).has_value()) << row.text;
        EXPECT_EQ(FirstCharacterWithoutShiftJis(row.text), row.firstBadCharacter) << row.text;
    }
    EXPECT_EQ(FirstCharacterWithoutShiftJis("Si＿No０と呼ぶ"), "");
}

struct Decoding {
    std::string_view bytes;
    std::string_view text;
};

constexpr Decoding Decodings[] = {
    {"AB\x82", "AB\uFFFD"},             // a double-byte character cut after its lead byte
    {"S\xFFi", "S\uFFFDi"},             // a byte that is no character at all
    {"\x82 x", "\uFFFD x"},             // a lead byte followed by a blank: the blank survives
    {"\x83\x65\x83\x58\x83", "テス\uFFFD"},
    {"a\x1A" "b", "a\x1A" "b"},         // a real SUB byte is no substitution
    {"\x82\xA0", "あ"},
};

TEST(ShiftJisTest, DecodesDamageAsReplacementCharacterAndKeepsTheRest)
{
    for (const Decoding& row : Decodings)
        EXPECT_EQ(DecodeShiftJis(row.bytes), row.text) << Hex(row.bytes);
}

TEST(ShiftJisTest, CutsKeysByBytesBeforeDecoding)
{
    const std::string line = EncodeShiftJis("%試料名ゲルマ").value();
    EXPECT_EQ(DecodeAfterBytes(line, 7), "ゲルマ");
    EXPECT_EQ(DecodeAfterBytes(line, line.size()), "");
    EXPECT_EQ(DecodeAfterBytes("%試", 7), "");
    EXPECT_EQ(HeaderValue(EncodeShiftJis("%アクセプタ２密度cm^-3 1e14").value(), HeaderKey::Acceptor2Density), "1e14");
}

} // namespace
} // namespace fermisim
