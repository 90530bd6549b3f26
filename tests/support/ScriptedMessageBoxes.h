#pragma once
// Message boxes for tests: each box is answered from a script of expected boxes.
// A box nobody expected, or one that differs from the next expectation, is
// recorded as a failure and answered with Cancel, No or Ok (whichever its
// buttons offer), so the code under test takes its refusing path.

#include "ui/widgets/MessageBoxes.h"

#include <deque>
#include <string>
#include <vector>

namespace fermisim {

class ScriptedMessageBoxes : public MessageBoxes {
public:
    // The next box must show this text, caption and button set (and this owner,
    // unless owner is empty) and is answered with `answer`.
    void Expect(const std::string& text, const std::string& caption, MessageButtons buttons,
                MessageAnswer answer, const std::string& owner = "");

    MessageAnswer show(const MessageRequest& request) override;

    // True when every expected box has been shown.
    bool AllAnswered() const;

    // Every box requested so far, in order.
    const std::vector<MessageRequest>& Shown() const;

    // One description per unexpected or mismatching box, with the texts involved.
    std::vector<std::string> failures;

private:
    struct Expectation {
        MessageRequest request;
        MessageAnswer answer;
    };

    std::deque<Expectation> pending_;
    std::vector<MessageRequest> shown_;
};

// The box as one line of text, for failure messages: owner, caption, buttons and text.
std::string Describe(const MessageRequest& request);

} // namespace fermisim
