#include "support/ScriptedMessageBoxes.h"

#include <QWidget>

namespace fermisim {

namespace {

const char* ButtonsName(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return "Ok";
    case MessageButtons::OkCancel:
        return "OkCancel";
    case MessageButtons::YesNo:
        return "YesNo";
    }
    return "?";
}

MessageAnswer RefusingAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

bool Matches(const ShownBox& expected, const ShownBox& actual)
{
    return expected.text == actual.text && expected.caption == actual.caption
        && expected.buttons == actual.buttons && (expected.owner.empty() || expected.owner == actual.owner);
}

} // namespace

std::string OwnerName(const MessageRequest& request)
{
    return request.owner != nullptr ? request.owner->objectName().toStdString() : std::string();
}

std::string Describe(const ShownBox& box)
{
    return "[owner '" + box.owner + "', caption '" + box.caption + "', buttons " + ButtonsName(box.buttons)
        + ", text '" + box.text + "']";
}

void ScriptedMessageBoxes::Expect(const std::string& text, const std::string& caption, MessageButtons buttons,
                                  MessageAnswer answer, const std::string& owner)
{
    pending_.push_back({{owner, text, caption, buttons}, answer});
}

MessageAnswer ScriptedMessageBoxes::show(const MessageRequest& request)
{
    const ShownBox box{OwnerName(request), request.text, request.caption, request.buttons};
    shown_.push_back(box);
    if (pending_.empty()) {
        failures.push_back("unexpected message box " + Describe(box));
        return RefusingAnswer(request.buttons);
    }
    const Expectation next = pending_.front();
    pending_.pop_front();
    if (!Matches(next.box, box)) {
        failures.push_back("message box " + Describe(box) + " where " + Describe(next.box)
                           + " was expected");
        return RefusingAnswer(request.buttons);
    }
    return next.answer;
}

bool ScriptedMessageBoxes::AllAnswered() const
{
    return pending_.empty();
}

const std::vector<ShownBox>& ScriptedMessageBoxes::Shown() const
{
    return shown_;
}

} // namespace fermisim
