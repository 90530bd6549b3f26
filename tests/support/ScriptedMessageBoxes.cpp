#include "support/ScriptedMessageBoxes.h"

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

bool Matches(const MessageRequest& expected, const MessageRequest& actual)
{
    return expected.text == actual.text && expected.caption == actual.caption
        && expected.buttons == actual.buttons && (expected.owner.empty() || expected.owner == actual.owner);
}

} // namespace

std::string Describe(const MessageRequest& request)
{
    return "[owner '" + request.owner + "', caption '" + request.caption + "', buttons "
        + ButtonsName(request.buttons) + ", text '" + request.text + "']";
}

void ScriptedMessageBoxes::Expect(const std::string& text, const std::string& caption, MessageButtons buttons,
                                  MessageAnswer answer, const std::string& owner)
{
    pending_.push_back({{owner, text, caption, buttons}, answer});
}

MessageAnswer ScriptedMessageBoxes::show(const MessageRequest& request)
{
    shown_.push_back(request);
    if (pending_.empty()) {
        failures.push_back("unexpected message box " + Describe(request));
        return RefusingAnswer(request.buttons);
    }
    const Expectation next = pending_.front();
    pending_.pop_front();
    if (!Matches(next.request, request)) {
        failures.push_back("message box " + Describe(request) + " where " + Describe(next.request)
                           + " was expected");
        return RefusingAnswer(request.buttons);
    }
    return next.answer;
}

bool ScriptedMessageBoxes::AllAnswered() const
{
    return pending_.empty();
}

const std::vector<MessageRequest>& ScriptedMessageBoxes::Shown() const
{
    return shown_;
}

} // namespace fermisim
