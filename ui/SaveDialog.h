#pragma once
// The save dialog: the file number (0..10), sample name, material and comment of a result
// set. It copies them into the main window, asks before an existing result set is replaced
// and has the main window write the set. A borderless window, hidden until a save is asked
// for; the main window stays disabled while it is shown.

#include <QWidget>

#include <filesystem>
#include <memory>

namespace Ui {
class SaveDialog;
}

namespace fermisim {

class MainWindowView;
class MessageBoxes;

// What the dialog needs of the main window.
class SaveTarget {
public:
    virtual ~SaveTarget() = default;

    // The main window's boxes: the dialog is filled from Edit16..Edit19 and writes them back.
    virtual MainWindowView& View() = 0;
    // The folder whose data/ holds the result sets, where SaveData writes them.
    virtual std::filesystem::path WorkingFolder() const = 0;
    // Writes the result set named by Edit17; throws FileError when it cannot.
    virtual void SaveResults() = 0;
    // Enables or disables the main window for the user.
    virtual void SetEnabled(bool enabled) = 0;
};

class SaveDialog : public QWidget {
    Q_OBJECT

public:
    SaveDialog(SaveTarget& target, MessageBoxes& messages, QWidget* parent = nullptr);
    ~SaveDialog() override;

    // Fills the dialog from the main window's Edit17 (number), Edit16 (sample name), Edit19
    // (material) and Edit18 (comment), shows it and brings it to the front. Disabling the
    // main window is the caller's part.
    void Open();

    // The answer to the last overwrite question; false after a cancel.
    bool overwriteConfirmed = false;

private:
    void ConfirmSave();
    void Cancel();

    std::unique_ptr<Ui::SaveDialog> ui_;
    SaveTarget& target_;
    MessageBoxes& messages_;
};

} // namespace fermisim
