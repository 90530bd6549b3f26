#include "files/Datac.h"

#include <utility>

namespace fermisim {

Datecontorole::Datecontorole(std::filesystem::path workingFolder)
    : WorkingFolder(std::move(workingFolder))
{
}

} // namespace fermisim
