#pragma once
// Names for the rows of parameterised suites. gtest accepts only letters, digits and '_' in
// a test name; these turn a row's text or number into such a name, so that every test has a
// readable name that stays the same from run to run.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fermisim::test {

// Letters, digits and '_' kept; signs, points and blanks spelled as words (Minus, Dot,
// Space, ...); any other byte as x and two hex digits; "Empty" for no text. A name longer
// than 40 characters is cut there and followed by "Etc" and the length of the text.
std::string ReadableName(std::string_view text);

// A description in words as one CamelCase name: "a 600-character first line" →
// "A600CharacterFirstLine".
std::string DescriptionName(std::string_view words);

// The shortest text that reads back as the same double, made readable: 0.1 → "0Dot1",
// -2.5e-07 → "Minus2Dot5eMinus07".
std::string NumberName(double value);

// A whole number: 7 → "7", -5 → "Minus5".
std::string NumberName(int value);

// Names each row of a suite by its `name` member.
struct ByName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return std::string(row.param.name);
    }
};

} // namespace fermisim::test
