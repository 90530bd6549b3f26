#include "ui/widgets/HandlerGuard.h"

#include <exception>

namespace fermisim {

void RunGuarded(MessageBoxes& messages, QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        messages.show({owner, error.what(), ProgramTitle, MessageButtons::Ok});
    }
}

} // namespace fermisim
