#include "ui/ProgramWindows.h"

#include "ui/About.h"
#include "ui/Loadf.h"
#include "ui/Main.h"
#include "ui/Readme.h"
#include "ui/Savef.h"
#include "ui/Step.h"

#include "platform/MessageBoxes.h"

#include <QApplication>

#include <exception>
#include <initializer_list>

namespace fermisim {

ProgramWindows::ProgramWindows(Fermi& fermi, Datecontorole& datecontorole, MessageBoxes& messages)
    : form1_(std::make_unique<TForm1>(fermi, datecontorole, messages)),
      aboutBox_(std::make_unique<TAboutBox>()),
      form3_(std::make_unique<TForm3>()),
      form4_(std::make_unique<TForm4>(*form1_, messages)),
      form5_(std::make_unique<TForm5>(*form1_, messages)),
      form6_(std::make_unique<TForm6>())
{
    for (QWidget* secondary : std::initializer_list<QWidget*>{aboutBox_.get(), form3_.get(), form4_.get(),
                                                              form5_.get(), form6_.get()})
        secondary->setAttribute(Qt::WA_QuitOnClose, false);
    form1_->AttachWindows(*aboutBox_, *form3_, *form4_, *form5_, *form6_);
}

ProgramWindows::~ProgramWindows() = default;

TForm1& ProgramWindows::Form1() const
{
    return *form1_;
}

TAboutBox& ProgramWindows::AboutBox() const
{
    return *aboutBox_;
}

TForm3& ProgramWindows::Form3() const
{
    return *form3_;
}

TForm4& ProgramWindows::Form4() const
{
    return *form4_;
}

TForm5& ProgramWindows::Form5() const
{
    return *form5_;
}

TForm6& ProgramWindows::Form6() const
{
    return *form6_;
}

int RunProgram(Fermi& fermi, Datecontorole& datecontorole, MessageBoxes& messages)
{
    try {
        const ProgramWindows windows(fermi, datecontorole, messages);
        windows.Form1().show();
        QApplication::exec();
    } catch (const std::exception& error) {
        messages.show({"", error.what(), ProgramTitle, MessageButtons::Ok});
    }
    return 0;
}

} // namespace fermisim
