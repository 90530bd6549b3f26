#pragma once
// Message boxes shown with QMessageBox: modal to their owner window, no icon, Japanese
// button texts, blocking until answered.

#include "ui/widgets/MessageBoxes.h"

namespace fermisim {

class QtMessageBoxes : public MessageBoxes {
public:
    // The owner is request.owner, or the active window when there is none.
    MessageAnswer show(const MessageRequest& request) override;
};

} // namespace fermisim
