#pragma once
// Fixture of the result-store tests: a working folder with data/ and option/, and the
// result store over it.

#include "ResultValues.h"

#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include "files/resultset/ResultStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fermisim::test {

class FileObjectTest : public ::testing::Test {
protected:
    FileObjectTest()
    {
        std::filesystem::create_directory(DataFolder());
        std::filesystem::create_directory(OptionFolder());
    }

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path OptionFolder() const { return folder.Path() / "option"; }

    TemporaryFolder folder;
    ResultStore files{folder.Path()};
};

} // namespace fermisim::test
