#pragma once
// The program's six windows: created in the order main window, about dialog, progress
// window, save dialog, load dialog, ReadMe window, connected to each other, and destroyed
// together. Only the main window is shown at start; closing it ends the program even while
// a secondary window is open.

#include <memory>

namespace fermisim {

class ResultStore;
class MessageBoxes;
class AboutDialog;
class MainWindow;
class ProgressWindow;
class SaveDialog;
class LoadDialog;
class ReadmeWindow;

class ProgramWindows {
public:
    ProgramWindows(ResultStore& store, MessageBoxes& messages);
    ~ProgramWindows();

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    MainWindow& Main() const;
    AboutDialog& About() const;
    ProgressWindow& Progress() const;
    SaveDialog& Save() const;
    LoadDialog& Load() const;
    ReadmeWindow& Readme() const;

private:
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<AboutDialog> aboutDialog_;
    std::unique_ptr<ProgressWindow> progressWindow_;
    std::unique_ptr<SaveDialog> saveDialog_;
    std::unique_ptr<LoadDialog> loadDialog_;
    std::unique_ptr<ReadmeWindow> readmeWindow_;
};

// The desktop program once QApplication exists: creates the windows, shows the main window
// and runs the event loop until it is closed. A failure while the windows are built (an
// options file that cannot be applied) is reported in a box and ends the program the same
// way. Always returns the exit code 0.
int RunProgram(ResultStore& store, MessageBoxes& messages);

} // namespace fermisim
