#pragma once
// Byte-exact access to files, and the small real files in tests/fixtures.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim::test {

// The bytes of a file; fails the test (and gives "") when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// Replaces the file with exactly these bytes; fails the test when it cannot be written.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Names of the entries of a folder, sorted; empty when the folder does not exist.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// tests/fixtures/<relative> and its bytes.
std::filesystem::path FixturePath(std::string_view relative);
std::string FixtureBytes(std::string_view relative);

} // namespace fermisim::test
