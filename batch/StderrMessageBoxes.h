#pragma once
// Message boxes of the command-line program: nobody is there to answer, so the text goes
// to the standard error stream and the box is answered as if confirmed.

#include "platform/MessageBoxes.h"

#include <iostream>

namespace fermisim {

class StderrMessageBoxes : public MessageBoxes {
public:
    // Writes the text and answers Ok (OK and OK/Cancel boxes) or Yes (Yes/No boxes).
    MessageAnswer show(const MessageRequest& request) override
    {
        std::cerr << request.text << '\n';
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
};

} // namespace fermisim
