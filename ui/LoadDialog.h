#pragma once
// The load dialog: picks a result set by its file number (0..10), previews the sample
// name, material and comment stored in its header file, and has the main window load it.
// It is shown modeless while the main window is disabled, and hidden, never destroyed.
// Enter loads, Escape cancels.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class LoadDialog;
}

namespace fermisim {

class MessageBoxes;
class ResultSetHost;

class LoadDialog : public QWidget {
    Q_OBJECT

public:
    // Owner of the dialog's message boxes.
    static constexpr const char* WindowName = "Form5";

    LoadDialog(ResultSetHost& host, MessageBoxes& messages, QWidget* parent = nullptr);
    ~LoadDialog() override;

    // Shows the dialog in front, with whatever its boxes held when it was last closed.
    void Open();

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
    ResultSetHost& host_;
    MessageBoxes& messages_;
};

} // namespace fermisim
