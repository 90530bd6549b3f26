#pragma once
// Fixture for window tests: every test runs in its own temporary working folder with
// data/ and option/ (the options file holding the design values), answers message boxes
// from a script, and fails on any box it did not expect. A real modal window (a Qt message
// box, a file dialog) fails the test at once and is dismissed. The windows are built on
// first use, so a test can prepare the folder and the script before the main window exists.

#include "support/FileBytes.h"
#include "support/ModalWindowGuard.h"
#include "support/WidgetLookup.h"

#include "files/resultset/ResultStore.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

namespace fermisim {

// Scripted message boxes that also let a test look at the windows at the moment a box
// comes up, before it is answered: what the user sees behind the box.
class WatchedMessageBoxes : public ScriptedMessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override
    {
        if (atEveryBox)
            atEveryBox(request);
        return ScriptedMessageBoxes::show(request);
    }

    std::function<void(const MessageRequest&)> atEveryBox;
};

class UiFixture : public ::testing::Test {
protected:
    // The options file as the program writes it for the design values: mode 0, automatic
    // drawing, both permissions ticked; text mode, so CR LF line ends.
    static constexpr std::string_view DesignOptions = "//12345\r\n0\r\n0\r\n\\\r\n\\\r\n";

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        std::filesystem::create_directory(WorkingFolder() / "data");
        std::filesystem::create_directory(WorkingFolder() / "option");
        WriteOptionsFile(DesignOptions);
        // The user's settings of this test live in its own folder, never in the real ones.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        store_ = std::make_unique<ResultStore>(WorkingFolder());
    }

    void TearDown() override
    {
        messages.atEveryBox = nullptr;
        windows_.reset();
        QDir::setCurrent(previousFolder_);
        for (const std::string& failure : messages.failures)
            ADD_FAILURE() << failure;
        EXPECT_TRUE(messages.AllAnswered()) << "an expected message box was never shown";
    }

    std::filesystem::path WorkingFolder() const
    {
        return std::filesystem::path(folder_.path().toStdString());
    }

    // Replaces option/option.DAT with these bytes.
    void WriteOptionsFile(std::string_view bytes) const
    {
        std::ofstream file(WorkingFolder() / "option" / "option.DAT", std::ios::binary | std::ios::trunc);
        file << bytes;
    }

    ProgramWindows& Windows()
    {
        if (!windows_)
            windows_ = std::make_unique<ProgramWindows>(*store_, messages);
        return *windows_;
    }

    MainWindow& Main() { return Windows().Main(); }
    // The result store of the test's working folder, the one the windows use: sets written
    // or read here are the sets the dialogs find.
    ResultStore& Store() { return *store_; }

    WatchedMessageBoxes messages;

protected:
    // Fails a test at any modal window it does not allow itself.
    test::ModalWindowGuard modalWindowGuard_;

private:
    QTemporaryDir folder_;
    QString previousFolder_;
    std::unique_ptr<ResultStore> store_;
    std::unique_ptr<ProgramWindows> windows_;
};

} // namespace fermisim
