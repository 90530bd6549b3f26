#include "support/CaseNames.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace fermisim::test {

namespace {

constexpr std::size_t LongestName = 40;

} // namespace

std::string ReadableName(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '_') {
            name += c;
            continue;
        }
        switch (c) {
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        case '.': name += "Dot"; break;
        case ',': name += "Comma"; break;
        case ' ': name += "Space"; break;
        case '\t': name += "Tab"; break;
        case '\r': name += "Cr"; break;
        case '\n': name += "Lf"; break;
        default: {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", byte);
            name += hex;
        }
        }
    }
    // A long text is named by its start and its length.
    if (name.size() > LongestName)
        name = name.substr(0, LongestName) + "Etc" + std::to_string(text.size());
    return name;
}

std::string DescriptionName(std::string_view words)
{
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name.empty() ? "Empty" : name;
}

std::string NumberName(int value)
{
    return ReadableName(std::to_string(value));
}

std::string NumberName(double value)
{
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return ReadableName(std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data())));
}

} // namespace fermisim::test
