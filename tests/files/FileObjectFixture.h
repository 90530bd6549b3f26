#pragma once
// Fixture of the result-store tests: a working folder with data/ and option/, the main
// window over plain fields at its design values, and the result store. Every message box
// must have been announced with messages.Expect.

#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include "files/ResultStore.h"
#include "ui/widgets/MessageBoxes.h"
#include "support/PlainMainWindow.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fermisim::test {

class FileObjectTest : public ::testing::Test {
protected:
    FileObjectTest() : files(std::make_unique<ResultStore>(folder.Path()))
    {
        std::filesystem::create_directory(DataFolder());
        std::filesystem::create_directory(OptionFolder());
    }

    void TearDown() override
    {
        for (const std::string& failure : messages.failures)
            ADD_FAILURE() << failure;
        EXPECT_TRUE(messages.AllAnswered()) << "an expected message box was not shown";
    }

    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path OptionFolder() const { return folder.Path() / "option"; }

    void ExpectSaveFinished()
    {
        messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    }

    TemporaryFolder folder;
    ScriptedMessageBoxes messages;
    PlainMainWindow form{messages};
    std::unique_ptr<ResultStore> files;
};

} // namespace fermisim::test
