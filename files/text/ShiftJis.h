#pragma once
// Shift-JIS (Windows code page 932) at the file boundary. Texts in memory are UTF-8;
// result and options files hold Shift-JIS bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fermisim {

// The Shift-JIS bytes of a UTF-8 text; nullopt when a character has no Shift-JIS form.
// Bytes 0x00..0x7F stand for U+0000..U+007F one to one. Seven characters that input
// methods type (U+301C, U+2212, U+2016, U+00AC, U+2014, U+00A2, U+00A3) are written as
// the full-width forms code page 932 holds (～ － ∥ ￢ ― ￠ ￡) and read back as those.
std::optional<std::string> EncodeShiftJis(std::string_view text);

// The first character of a UTF-8 text that has no Shift-JIS form, as UTF-8; empty when
// every character has one.
std::string FirstCharacterWithoutShiftJis(std::string_view text);

// The UTF-8 text of Shift-JIS bytes. A byte sequence that is not Shift-JIS, a double-byte
// character cut at the end included, becomes U+FFFD; the bytes after it decode as usual.
std::string DecodeShiftJis(std::string_view bytes);

// Drops the first byteCount bytes of a raw line (nothing is left of a shorter line) and
// decodes the rest. Keys are cut by their length in bytes, not compared.
std::string DecodeAfterBytes(std::string_view rawLine, std::size_t byteCount);

} // namespace fermisim
