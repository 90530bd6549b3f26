// fermisim: the desktop program. It takes nothing from the command line or the
// environment; results and options are kept below the working folder.

#include "calc/Fermi.h"
#include "files/Datac.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtMessageBoxes.h"
#include "ui/ProgramWindows.h"

#include <QApplication>

namespace {

// The calculation object and the file object of the program: they exist before the first
// window and are destroyed after the last one, the file object first.
fermisim::Fermi Fermi1;
fermisim::Datecontorole Datecontorole1;

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    fermisim::SetUpApplicationFonts();
    fermisim::QtMessageBoxes messages;
    return fermisim::RunProgram(Fermi1, Datecontorole1, messages);
}
