// fermisim: the desktop program. It takes nothing from the command line or the
// environment; results and options are kept below the working folder.

#include "files/resultset/ResultStore.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/QtMessageBoxes.h"
#include "ui/widgets/Translations.h"
#include "ui/ProgramWindows.h"

#include <QApplication>

namespace {

// The result store of the program: it exists before the first window and is destroyed after
// the last one.
fermisim::ResultStore store;

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    fermisim::LoadQtJapanese(application);
    fermisim::SetUpApplicationFonts();
    fermisim::QtMessageBoxes messages;
    return fermisim::RunProgram(store, messages);
}
