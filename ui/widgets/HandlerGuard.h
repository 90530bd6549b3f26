#pragma once
// The one way event handlers are connected. A handler that throws is abandoned at that
// point (what it did before stays done), its message is shown in a box owned by the
// handler's window, and the program goes on: no exception reaches Qt's event loop.

#include "ui/widgets/MessageBoxes.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace fermisim {

// Runs the handler; a std::exception is reported with its what() (OK, caption ProgramTitle,
// owned by `owner`) and swallowed.
void RunGuarded(MessageBoxes& messages, QWidget* owner, const std::function<void()>& handler);

// Connects signal of sender to the member handler of the window (or of a widget inside it)
// through RunGuarded. Arguments of the signal are not passed on: handlers take none.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(), MessageBoxes& messages)
{
    static_assert(std::is_base_of_v<QWidget, Receiver>, "handlers belong to windows");
    return QObject::connect(sender, signal, receiver, [receiver, handler, &messages] {
        RunGuarded(messages, receiver->window(), [receiver, handler] { (receiver->*handler)(); });
    });
}

} // namespace fermisim
