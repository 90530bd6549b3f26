#pragma once
// The save dialog: the file number (0..10), sample name, material and comment of a result
// set. It hands them back as they are confirmed, checks the number, asks before an existing
// result set is replaced and gives them to the writer of the set. A borderless window,
// hidden until a save is asked for; the main window stays disabled while it is shown.
// Enter confirms, Escape cancels.

#include "files/resultset/ResultStore.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Ui {
class SaveDialog;
}

namespace fermisim {

class MessageBoxes;

// Lines 2 to 5 of a result set's header: the file number as typed, the sample name, the
// material and the comment.
struct SetIdentification {
    std::string number;
    std::string sampleName;
    std::string material;
    std::string comment;
};

class SaveDialog : public QWidget {
    Q_OBJECT

public:
    // Writes the result set under the identification; throws FileError when it cannot, and
    // ResultSetExists when it was to keep an existing set and one stands there.
    using SetWriter = std::function<void(const SetIdentification& identification, ExistingSet existing)>;

    // Sets are looked for in data/ below the working folder.
    SaveDialog(std::filesystem::path workingFolder, MessageBoxes& messages, QWidget* parent = nullptr);
    ~SaveDialog() override;

    // Fills the boxes with the identification shown, shows the dialog and brings it to the
    // front; a confirmed save goes to `write`. Disabling the main window is the caller's part.
    void Open(const SetIdentification& shown, SetWriter write);

    // The answer to the last overwrite question, asked before the save or when the save found
    // a set that appeared meanwhile; false after a cancel.
    bool overwriteConfirmed = false;

signals:
    // O K: the four values as typed, before anything is checked.
    void IdentificationConfirmed(const SetIdentification& identification);
    // The dialog went away: after a save, a declined overwrite or a cancel.
    void Closed();

private:
    SetIdentification Typed() const;
    void ConfirmSave();
    void ReplaceIfConfirmed(const SetIdentification& identification);
    void Cancel();
    void Close();

    std::unique_ptr<Ui::SaveDialog> ui_;
    std::filesystem::path workingFolder_;
    MessageBoxes& messages_;
    SetWriter write_;
};

} // namespace fermisim
