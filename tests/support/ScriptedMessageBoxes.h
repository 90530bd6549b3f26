#pragma once
// Message boxes for tests: each box is answered from a script of expected boxes.
// A box nobody expected, or one that differs from the next expectation, is
// recorded as a failure and answered with Cancel, No or Ok (whichever its
// buttons offer), so the code under test takes its refusing path. A box's owner is
// recorded and matched by the object name of its window (a role name such as
// "mainWindow"), taken when the box is shown.

#include "ui/widgets/MessageBoxes.h"

#include <deque>
#include <string>
#include <vector>

namespace fermisim {

// A box as the script sees it: the object name of its owner ("" for none), text, caption
// and button set.
struct ShownBox {
    std::string owner;
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
};

// The object name of the box's owner window; empty when it has none.
std::string OwnerName(const MessageRequest& request);

class ScriptedMessageBoxes : public MessageBoxes {
public:
    // The next box must show this text, caption and button set (and be owned by the window
    // of this object name, unless owner is empty) and is answered with `answer`.
    void Expect(const std::string& text, const std::string& caption, MessageButtons buttons,
                MessageAnswer answer, const std::string& owner = "");

    MessageAnswer show(const MessageRequest& request) override;

    // True when every expected box has been shown.
    bool AllAnswered() const;

    // Every box requested so far, in order.
    const std::vector<ShownBox>& Shown() const;

    // One description per unexpected or mismatching box, with the texts involved.
    std::vector<std::string> failures;

private:
    struct Expectation {
        ShownBox box;
        MessageAnswer answer;
    };

    std::deque<Expectation> pending_;
    std::vector<ShownBox> shown_;
};

// The box as one line of text, for failure messages: owner, caption, buttons and text.
std::string Describe(const ShownBox& box);

} // namespace fermisim
