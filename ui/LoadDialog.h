#pragma once
// The load dialog: picks a result set by its file number (0..10), previews the sample
// name, material and comment stored in its header file, reads the set and hands it on.
// It is shown modeless while the main window is disabled, and hidden, never destroyed.
// Enter loads, Escape cancels.

#include "files/resultset/ResultStore.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class LoadDialog;
}

namespace fermisim {

class MessageBoxes;

class LoadDialog : public QWidget {
    Q_OBJECT

public:
    // Takes a set just read under the number as typed: shows it and makes it the current
    // result. What it throws is reported with the dialog left open.
    using SetTaker = std::function<void(const std::string& number, const LoadedSet& set)>;

    // Sets are read from the store's working folder.
    LoadDialog(const ResultStore& store, MessageBoxes& messages, QWidget* parent = nullptr);
    ~LoadDialog() override;

    // Shows the dialog in front, with whatever its boxes held when it was last closed; a
    // set that is loaded goes to `take`.
    void Open(SetTaker take);

signals:
    // The dialog went away, after a load or a cancel.
    void Closed();

private:
    void EchoNumber();
    void Preview();
    void LoadSelected();

    // The number box's text, after an empty box has become "0"; nullopt (after the range
    // message) when it lies outside 0..10. A text that is no integer throws ConversionError.
    std::optional<std::string> NumberInRange();
    void ShowWarning(const std::string& text);
    void Close();

    std::unique_ptr<Ui::LoadDialog> ui_;
    const ResultStore& store_;
    MessageBoxes& messages_;
    SetTaker take_;
};

} // namespace fermisim
