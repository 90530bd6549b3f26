#pragma once
// Blocking message boxes: an owner window, a text, a caption, a button set, no icon.

#include <string>

class QWidget;

namespace fermisim {

// The program's title; the main window's caption is this followed by "Ver" and the version.
inline constexpr const char* ProgramTitle = "フェルミ準位シミュレータ";

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QWidget* owner = nullptr;   // the window the box is modal to; none: the active window
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and blocks until it is answered; returns the button pressed.
    virtual MessageAnswer show(const MessageRequest& request) = 0;

    // The simple message dialog: one OK button, the program's title as caption.
    void showMessage(const std::string& text) { show({nullptr, text, ProgramTitle, MessageButtons::Ok}); }
};


} // namespace fermisim
