#pragma once
// Shared pieces of the file-object tests: a fresh working folder per test, byte-exact file
// access, fixture files, and a main window over plain fields whose message boxes must all
// have been expected.

#include "files/ResultStore.h"
#include "platform/PlainMainWindow.h"
#include "platform/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fermisim::test {

// A new folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The bytes of a file; fails the test (and gives "") when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The bytes of tests/fixtures/<relative>.
std::string FixtureBytes(std::string_view relative);
std::filesystem::path FixturePath(std::string_view relative);

// Names of the entries of a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// A working folder with data/ and option/, the main window at its design values, and
// the file object. Every message box must have been announced with messages.Expect.
class FileObjectTest : public ::testing::Test {
protected:
    FileObjectTest();
    void TearDown() override;

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path OptionFolder() const { return folder.Path() / "option"; }
    void ExpectSaveFinished();

    TemporaryFolder folder;
    ScriptedMessageBoxes messages;
    PlainMainWindow form{messages};
    std::unique_ptr<ResultStore> files;
};

} // namespace fermisim::test
