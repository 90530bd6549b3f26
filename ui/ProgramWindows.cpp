#include "ui/ProgramWindows.h"

#include "ui/AboutDialog.h"
#include "ui/LoadDialog.h"
#include "ui/MainWindow.h"
#include "ui/ReadmeWindow.h"
#include "ui/SaveDialog.h"
#include "ui/ProgressWindow.h"

#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QWindow>

#include <exception>
#include <initializer_list>

namespace fermisim {

ProgramWindows::ProgramWindows(ResultStore& store, MessageBoxes& messages)
    : mainWindow_(std::make_unique<MainWindow>(store, messages)),
      aboutDialog_(std::make_unique<AboutDialog>()),
      progressWindow_(std::make_unique<ProgressWindow>()),
      saveDialog_(std::make_unique<SaveDialog>(store.workingFolder, messages)),
      loadDialog_(std::make_unique<LoadDialog>(store, messages)),
      readmeWindow_(std::make_unique<ReadmeWindow>())
{
    for (QWidget* secondary : std::initializer_list<QWidget*>{aboutDialog_.get(), progressWindow_.get(), saveDialog_.get(),
                                                              loadDialog_.get(), readmeWindow_.get()})
        secondary->setAttribute(Qt::WA_QuitOnClose, false);
    // The save and load dialogs and the progress window stand for the main window while it
    // is disabled: dialogs transient for it (WM_TRANSIENT_FOR on X11, which Qt sets for
    // dialog windows only), so the window manager keeps them above it and a click on the
    // greyed main window never hides them. A widget parent would be disabled with the main
    // window. The type is set before the native windows exist; the other flags stay.
    mainWindow_->winId();
    for (QWidget* owned : std::initializer_list<QWidget*>{progressWindow_.get(), saveDialog_.get(), loadDialog_.get()}) {
        owned->setWindowFlags((owned->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        owned->winId();
        owned->windowHandle()->setTransientParent(mainWindow_->windowHandle());
    }
    mainWindow_->AttachWindows(*aboutDialog_, *progressWindow_, *saveDialog_, *loadDialog_, *readmeWindow_);
}

ProgramWindows::~ProgramWindows() = default;

MainWindow& ProgramWindows::Main() const
{
    return *mainWindow_;
}

AboutDialog& ProgramWindows::About() const
{
    return *aboutDialog_;
}

ProgressWindow& ProgramWindows::Progress() const
{
    return *progressWindow_;
}

SaveDialog& ProgramWindows::Save() const
{
    return *saveDialog_;
}

LoadDialog& ProgramWindows::Load() const
{
    return *loadDialog_;
}

ReadmeWindow& ProgramWindows::Readme() const
{
    return *readmeWindow_;
}

int RunProgram(ResultStore& store, MessageBoxes& messages)
{
    try {
        const ProgramWindows windows(store, messages);
        windows.Main().show();
        QApplication::exec();
    } catch (const std::exception& error) {
        messages.show({nullptr, error.what(), ProgramTitle, MessageButtons::Ok});
    }
    return 0;
}

} // namespace fermisim
