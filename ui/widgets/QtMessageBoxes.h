#pragma once
// Message boxes shown with QMessageBox: modal to their owner window, no icon, Japanese
// button texts, blocking until answered.

#include "ui/widgets/MessageBoxes.h"

namespace fermisim {

class QtMessageBoxes : public MessageBoxes {
public:
    // The owner is the top-level window whose object name is request.owner, or the
    // active window when the name is empty or no such window exists.
    MessageAnswer show(const MessageRequest& request) override;
};

} // namespace fermisim
