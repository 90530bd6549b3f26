#pragma once
// The program's six windows: created in the order Form1, AboutBox, Form3, Form4, Form5,
// Form6, connected to each other, and destroyed together. Only Form1 is shown at start;
// closing it ends the program even while a secondary window is open.

#include <memory>

namespace fermisim {

class Datecontorole;
class Fermi;
class MessageBoxes;
class TAboutBox;
class TForm1;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

class ProgramWindows {
public:
    ProgramWindows(Fermi& fermi, Datecontorole& datecontorole, MessageBoxes& messages);
    ~ProgramWindows();

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm1& Form1() const;
    TAboutBox& AboutBox() const;
    TForm3& Form3() const;
    TForm4& Form4() const;
    TForm5& Form5() const;
    TForm6& Form6() const;

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm6> form6_;
};

// The desktop program once QApplication exists: creates the windows, shows the main window
// and runs the event loop until it is closed. A failure while the windows are built (an
// options file that cannot be applied) is reported in a box and ends the program the same
// way. Always returns the exit code 0.
int RunProgram(Fermi& fermi, Datecontorole& datecontorole, MessageBoxes& messages);

} // namespace fermisim
