#pragma once
// What the libFuzzer targets share: a working folder of the process and the end of a run
// that found a fault.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fermisim::fuzz {

// A finding: libFuzzer reports the input that led here.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A new folder "<name>-<pid>" with the subfolder given, in the temporary folder; scripts/fuzz
// points TMPDIR at a folder it removes afterwards, since libFuzzer ends without running atexit.
inline std::filesystem::path MakeWorkingFolder(std::string_view name, std::string_view subfolder)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / subfolder);
    return path;
}

} // namespace fermisim::fuzz
