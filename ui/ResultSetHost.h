#pragma once
// What the save and load dialogs need of the main window: its boxes, the folder of the
// result sets, the save and the load themselves, and word that the dialog is closing.

#include "files/resultset/ResultStore.h"

#include <filesystem>

namespace fermisim {

class MainWindowView;

class ResultSetHost {
public:
    virtual ~ResultSetHost() = default;

    // The main window's boxes: the dialogs read and write the sample identification there.
    virtual MainWindowView& View() = 0;
    // The folder whose data/ holds the result sets.
    virtual std::filesystem::path WorkingFolder() const = 0;
    // Writes the result set named by the sample-number box; throws FileError when it cannot,
    // and ResultSetExists when it was to keep an existing set and one stands there.
    virtual void SaveResults(ExistingSet existing) = 0;
    // Loads the result set named by the sample-number box and draws it.
    virtual void LoadResults() = 0;
    // The dialog is going: the main window, disabled while it was open, takes input again.
    virtual void DialogClosing() = 0;
};

} // namespace fermisim
