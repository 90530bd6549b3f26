// fermisim: the desktop program. It takes nothing from the command line or the
// environment; results and options are kept below the working folder.

#include "calc/Fermi.h"
#include "files/Datac.h"
#include "platform/MessageBoxes.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtMessageBoxes.h"
#include "ui/Main.h"
#include "ui/ProgramWindows.h"

#include <QApplication>

#include <exception>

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
    // A start-up failure (an options file that holds no numbers) is reported and ends the
    // program normally; the same report serves anything thrown outside an event handler.
    try {
        const fermisim::ProgramWindows windows(Fermi1, Datecontorole1, messages);
        windows.Form1().show();
        QApplication::exec();
    } catch (const std::exception& error) {
        messages.show({"", error.what(), fermisim::ProgramTitle, fermisim::MessageButtons::Ok});
    }
    return 0;
}
