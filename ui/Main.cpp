#include "ui/Main.h"

#include "ui/Step.h"
#include "ui_Main.h"

#include "files/Datac.h"
#include "platform/MessageBoxes.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/HandlerGuard.h"

#include <QLabel>
#include <QLayout>

#include <stdexcept>

namespace fermisim {

namespace {

// Top-left corner of the window on the screen, px.
constexpr QPoint ScreenPosition{223, 217};

constexpr const char* VersionSuffix = "Ver1.0.0";

} // namespace

TForm1::TForm1(Fermi& fermi, Datecontorole& datecontorole, MessageBoxes& messages)
    : ui(std::make_unique<Ui::TForm1>()), fermi_(fermi), datecontorole_(datecontorole), messages_(messages)
{
    setFont(CommonFont());
    ui->setupUi(this);
    setWindowTitle(QString::fromUtf8(ProgramTitle) + QLatin1String(VersionSuffix));
    // A fixed border: the window keeps the size of its menu bar and 801 x 529 px client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(ScreenPosition);
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();

    edits_ = {ui->Edit1,  ui->Edit2,  ui->Edit3,  ui->Edit4,  ui->Edit5,  ui->Edit6,  ui->Edit7,
              ui->Edit8,  ui->Edit9,  ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13, ui->Edit14,
              ui->Edit15, ui->Edit16, ui->Edit17, ui->Edit18, ui->Edit19};

    ConnectGuarded(ui->RadioGroup2, &RadioGroup::Click, this, &TForm1::RadioGroup2Click, messages_);
}

TForm1::~TForm1() = default;

void TForm1::AttachWindows(TAboutBox& aboutBox, TForm3& form3, TForm4& form4, TForm5& form5, TForm6& form6)
{
    AboutBox = &aboutBox;
    Form3 = &form3;
    Form4 = &form4;
    Form5 = &form5;
    Form6 = &form6;
}

int TForm1::DopingModeIndex() const
{
    return ui->RadioGroup2->ItemIndex();
}

void TForm1::SetDopingModeIndex(int index)
{
    ui->RadioGroup2->SetItemIndex(index);
}

std::string TForm1::EditText(int number) const
{
    return Edit(number)->text().toStdString();
}

void TForm1::SetEditText(int number, const std::string& text)
{
    Edit(number)->setText(QString::fromStdString(text));
}

int TForm1::StartModeIndex() const
{
    return ui->RadioGroup1->ItemIndex();
}

void TForm1::SetStartModeIndex(int index)
{
    ui->RadioGroup1->SetItemIndex(index);
}

int TForm1::AutoDrawIndex() const
{
    return ui->RadioGroup3->ItemIndex();
}

void TForm1::SetAutoDrawIndex(int index)
{
    ui->RadioGroup3->SetItemIndex(index);
}

bool TForm1::IsChecked(int checkBox) const
{
    return CheckBox(checkBox)->isChecked();
}

void TForm1::SetChecked(int checkBox, bool checked)
{
    CheckBox(checkBox)->setChecked(checked);
}

void TForm1::RepaintNow()
{
    repaint();
}

MessageBoxes& TForm1::Messages()
{
    return messages_;
}

MainWindowView& TForm1::View()
{
    return *this;
}

std::filesystem::path TForm1::WorkingFolder() const
{
    return datecontorole_.WorkingFolder;
}

void TForm1::SetEnabled(bool enabled)
{
    setEnabled(enabled);
}

void TForm1::SaveResults()
{
    datecontorole_.SaveData(*this);
}

void TForm1::LoadFromDialog()
{
    throw std::logic_error("TForm1::LoadFromDialog: loading into the main window is not connected yet");
}

void TForm1::ShowProgress(double v)
{
    const double a = v * 10 / 9990 * 100;
    Form3->SetProgress(static_cast<int>(a));
}

// Shows the parameter box of the selected doping mode; with no selection the boxes stay.
void TForm1::RadioGroup2Click()
{
    const int mode = ui->RadioGroup2->ItemIndex();
    if (mode < 0 || mode > 2)
        return;
    ui->GroupBox1->setVisible(mode == 0);
    ui->GroupBox2->setVisible(mode == 1);
    ui->GroupBox3->setVisible(mode == 2);
}

QLineEdit* TForm1::Edit(int number) const
{
    if (number < 1 || number > static_cast<int>(edits_.size()))
        throw std::out_of_range("no Edit" + std::to_string(number));
    return edits_[number - 1];
}

QCheckBox* TForm1::CheckBox(int number) const
{
    switch (number) {
    case 1:
        return ui->CheckBox1;
    case 2:
        return ui->CheckBox2;
    }
    throw std::out_of_range("no CheckBox" + std::to_string(number));
}

} // namespace fermisim
