// The messages of both conversions for texts with NUL bytes: each shows as \x00, so the
// message no longer ends at the first one when what() is read; every other character,
// control characters included, stands as it is.

#include "support/CaseNames.h"

#include "base/Conversions.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace fermisim {
namespace {

struct MessageRow {
    const char* name;
    std::string text;
    std::string quoted;  // the text as both messages quote it, quotes included
};

// The message of the conversion's error, read through what() as a message box reads it.
template <typename Convert>
std::string MessageOf(Convert convert, const std::string& text)
{
    try {
        convert(text);
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "no ConversionError";
}

class ConversionMessage : public testing::TestWithParam<MessageRow> {};

TEST_P(ConversionMessage, QuotesTheTextReadably)
{
    const MessageRow& row = GetParam();
    EXPECT_EQ(MessageOf(StrToFloat, row.text), row.quoted + " は浮動小数点数ではありません");
    EXPECT_EQ(MessageOf(StrToInt, row.text), row.quoted + " は整数ではありません");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionMessage,
    testing::Values(MessageRow{"Nul", std::string(1, '\0'), "'\\x00'"},
                    MessageRow{"NulsAfterDigits", std::string("12\0\0", 4), "'12\\x00\\x00'"},
                    MessageRow{"NulAmidKanji", std::string("一\0二", 7), "'一\\x00二'"},
                    MessageRow{"OtherControlsAsTheyAre", "1\r\n\x1B\t\x7F", "'1\r\n\x1B\t\x7F'"},
                    MessageRow{"BackslashKept", "\\x00 ", "'\\x00 '"}),
    test::ByName());

} // namespace
} // namespace fermisim
