#pragma once
// Message boxes of the command-line program: nobody is there to answer, so the text goes
// to the error stream and the box is answered as if confirmed.

#include "ui/widgets/MessageBoxes.h"

#include <ostream>

namespace fermisim {

class StreamMessageBoxes : public MessageBoxes {
public:
    explicit StreamMessageBoxes(std::ostream& err) : err_(err) {}

    // Writes the text and answers Ok (OK and OK/Cancel boxes) or Yes (Yes/No boxes).
    MessageAnswer show(const MessageRequest& request) override
    {
        err_ << request.text << '\n';
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }

private:
    std::ostream& err_;
};

} // namespace fermisim
