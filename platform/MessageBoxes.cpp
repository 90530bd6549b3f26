/*
 * Wraps show for a bare text under ProgramTitle with only an Ok button.
 */
#include "platform/MessageBoxes.h"

namespace fermisim {

void MessageBoxes::showMessage(const std::string& text)
{
    show({"", text, ProgramTitle, MessageButtons::Ok});
}

} // namespace fermisim
