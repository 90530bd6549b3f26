#pragma once
// Error types raised by conversions, floating-point faults and file operations.
// what() is always the exact message the user sees in the error box.

#include <stdexcept>
#include <string>

namespace fermisim {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number: "'abc' は浮動小数点数ではありません" or "'abc' は整数ではありません".
class ConversionError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A value beyond the range of a double.
class OverflowError : public PlatformError {
public:
    OverflowError() : PlatformError("浮動小数点演算でオーバーフローしました") {}
};

// A floating-point division by zero.
class ZeroDivideError : public PlatformError {
public:
    ZeroDivideError() : PlatformError("0 による浮動小数点数除算") {}
};

// A file that could not be read or written; the message names the file and the cause.
class FileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

} // namespace fermisim
