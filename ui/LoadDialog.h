#pragma once
// The load dialog: picks a result set by its file number (0..10), previews the sample
// name, material and comment stored in its header file, and has the main window load it.
// It is shown modeless while the main window is disabled, and hidden, never destroyed.

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class LoadDialog;
}

namespace fermisim {

class MainWindowView;
class MessageBoxes;

// What the load dialog needs of the main window.
class LoadTarget {
public:
    virtual ~LoadTarget() = default;

    // The main window's boxes; the dialog writes the file number into Edit17.
    virtual MainWindowView& View() = 0;
    // Loads the result set whose number stands in Edit17.
    virtual void LoadFromDialog() = 0;
    // The main window is disabled while the dialog is open.
    virtual void SetEnabled(bool enabled) = 0;
    // The folder below which data/ holds the result sets.
    virtual std::filesystem::path WorkingFolder() const = 0;
};

class LoadDialog : public QWidget {
    Q_OBJECT

public:
    // Owner of the dialog's message boxes.
    static constexpr const char* WindowName = "Form5";

    LoadDialog(LoadTarget& target, MessageBoxes& messages, QWidget* parent = nullptr);
    ~LoadDialog() override;

    // Shows the dialog in front, with whatever its boxes held when it was last closed.
    void Open();

private:
    void EchoNumber();
    void Preview();
    void LoadSelected();

    // Edit1 as an integer, after an empty box has become "0"; nullopt (after the range
    // message) when it lies outside 0..10. A text that is no integer throws ConversionError.
    std::optional<int> FileNumberInRange();
    void ShowWarning(const std::string& text);
    void Close();

    std::unique_ptr<Ui::LoadDialog> ui_;
    LoadTarget& target_;
    MessageBoxes& messages_;
};

} // namespace fermisim
