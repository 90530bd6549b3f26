#pragma once
// The save dialog: the file number (0..10), sample name, material and comment of a result
// set. It copies them into the main window, asks before an existing result set is replaced
// and has the main window write the set. A borderless window, hidden until a save is asked
// for; the main window stays disabled while it is shown. Enter confirms, Escape cancels.

#include <QWidget>

#include <memory>

namespace Ui {
class SaveDialog;
}

namespace fermisim {

class MessageBoxes;
class ResultSetHost;

class SaveDialog : public QWidget {
    Q_OBJECT

public:
    SaveDialog(ResultSetHost& host, MessageBoxes& messages, QWidget* parent = nullptr);
    ~SaveDialog() override;

    // Fills the dialog from the main window's sample number, sample name, material and
    // comment, shows it and brings it to the front. Disabling the
    // main window is the caller's part.
    void Open();

    // The answer to the last overwrite question, asked before the save or when the save found
    // a set that appeared meanwhile; false after a cancel.
    bool overwriteConfirmed = false;

private:
    void ConfirmSave();
    void ReplaceIfConfirmed();
    void Cancel();

    std::unique_ptr<Ui::SaveDialog> ui_;
    ResultSetHost& host_;
    MessageBoxes& messages_;
};

} // namespace fermisim
