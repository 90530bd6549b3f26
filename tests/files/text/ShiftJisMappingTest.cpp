// The single-byte range passes one to one, and characters typed by Japanese input
// methods on Linux are stored as code page 932's full-width forms.

#include "files/text/ShiftJis.h"

#include <gtest/gtest.h>

#include <string>

namespace fermisim {
namespace {

TEST(ShiftJisMappingTest, EveryByteBelow0x80IsItsOwnCharacterBothWays)
{
    for (int code = 0; code < 0x80; ++code) {
        const std::string one(1, static_cast<char>(code));
        const std::string text = "a" + one + "b";
        EXPECT_EQ(EncodeShiftJis(text), text) << "U+" << std::hex << code;
        EXPECT_EQ(DecodeShiftJis(text), text) << "byte 0x" << std::hex << code;
    }
}

TEST(ShiftJisMappingTest, ControlBytesBesideDoubleByteCharactersStayInPlace)
{
    // A control byte right behind a lead byte cuts that character; the rest still decodes.
    EXPECT_EQ(DecodeShiftJis("\x82\xA0\x1C\x82\xA0\x7F"), "あ\x1C" "あ\x7F");
    EXPECT_EQ(DecodeShiftJis("\x82\x1A"), "\uFFFD\x1A");
    EXPECT_EQ(EncodeShiftJis("試\x1A料\x1C\x7F"), EncodeShiftJis("試").value() + "\x1A" + EncodeShiftJis("料").value() + "\x1C\x7F");
}

TEST(ShiftJisMappingTest, AByteOrderMarkAtTheStartIsACharacterWithoutAShiftJisForm)
{
    EXPECT_EQ(EncodeShiftJis("\uFEFFN"), std::nullopt);
    EXPECT_EQ(FirstCharacterWithoutShiftJis("\uFEFFN"), "\uFEFF");
}

struct TypedCharacter {
    std::string typed;
    std::string bytes;
    std::string loaded;
};

TEST(ShiftJisMappingTest, InputMethodCharactersAreStoredAsTheirFullWidthForms)
{
    const TypedCharacter rows[] = {
        {"〜", "\x81\x60", "～"}, {"−", "\x81\x7C", "－"}, {"‖", "\x81\x61", "∥"}, {"¬", "\x81\xCA", "￢"},
        {"—", "\x81\x5C", "―"}, {"¢", "\x81\x91", "￠"}, {"£", "\x81\x92", "￡"},
    };
    for (const TypedCharacter& row : rows) {
        EXPECT_EQ(EncodeShiftJis("x" + row.typed + "y"), "x" + row.bytes + "y") << row.typed;
        EXPECT_EQ(EncodeShiftJis(row.loaded), row.bytes) << row.loaded;
        EXPECT_EQ(DecodeShiftJis(row.bytes), row.loaded) << row.typed;
        EXPECT_EQ(FirstCharacterWithoutShiftJis("波" + row.typed), "") << row.typed;
    }
}

} // namespace
} // namespace fermisim
