// fermisim: the desktop program. It takes nothing from the command line or the
// environment; results and options are kept below the working folder.

#include "calc/FermiCalculation.h"
#include "files/ResultStore.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/QtMessageBoxes.h"
#include "ui/widgets/Translations.h"
#include "ui/ProgramWindows.h"

#include <QApplication>

namespace {

// The calculation object and the result store of the program: they exist before the first
// window and are destroyed after the last one, the result store first.
fermisim::FermiCalculation calculation;
fermisim::ResultStore store;

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    fermisim::LoadQtJapanese(application);
    fermisim::SetUpApplicationFonts();
    fermisim::QtMessageBoxes messages;
    return fermisim::RunProgram(calculation, store, messages);
}
