#include "ui/Main.h"

#include "ui/About.h"
#include "ui/Readme.h"
#include "ui/ResultCharts.h"
#include "ui/Step.h"
#include "ui_Main.h"

#include "calc/Fermi.h"
#include "files/Datac.h"
#include "platform/Errors.h"
#include "platform/MessageBoxes.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/HandlerGuard.h"
#include "platform/qt/SingleLineValidator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QWindow>

#include <stdexcept>

namespace fermisim {

namespace {

// Top-left corner of the window on the screen, px.
constexpr QPoint ScreenPosition{223, 217};

constexpr const char* VersionSuffix = "Ver1.0.0";

// Rows 0..9900 of a run or a load: 10 K to 1000 K in steps of 0.1 K.
constexpr int ResultRowCount = 9901;

// Item of RadioGroup3 that has a finished run draw its charts at once.
constexpr int AutomaticDrawing = 0;

// Item i of RadioGroup1 selects doping mode i.
constexpr int LastDopingMode = 2;

// How long a window that is shown may take to reach the screen, ms.
constexpr int ExposeWait = 1000;

// Shows the window and lets the window system put it on the screen before the caller's long
// operation starts: until then an immediate repaint is dropped, and the event loop does not
// run again before the operation ends. Input stays queued meanwhile.
void ShowOnScreen(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed() && waited.elapsed() < ExposeWait)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ExposeWait);
    window.repaint();
}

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
    charts_ = std::make_unique<ResultCharts>(ui->TabSheet2, ui->TabSheet3, ui->TabSheet1, ui->TabSheet6);

    edits_ = {ui->Edit1,  ui->Edit2,  ui->Edit3,  ui->Edit4,  ui->Edit5,  ui->Edit6,  ui->Edit7,
              ui->Edit8,  ui->Edit9,  ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13, ui->Edit14,
              ui->Edit15, ui->Edit16, ui->Edit17, ui->Edit18, ui->Edit19};
    KeepEditsSingleLine(this);

    ConnectGuarded(ui->RadioGroup2, &RadioGroup::Click, this, &TForm1::RadioGroup2Click, messages_);
    ConnectGuarded(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click, messages_);
    ConnectGuarded(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click, messages_);
    ConnectGuarded(ui->N2, &QAction::triggered, this, &TForm1::N2Click, messages_);
    ConnectGuarded(ui->N7, &QAction::triggered, this, &TForm1::N7Click, messages_);
    ConnectGuarded(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click, messages_);
    ConnectGuarded(ui->Button6, &QPushButton::clicked, this, &TForm1::Button4Click, messages_);
    ConnectGuarded(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click, messages_);
    ConnectGuarded(ui->Button11, &QPushButton::clicked, this, &TForm1::Button11Click, messages_);
    ConnectGuarded(ui->Button10, &QPushButton::clicked, this, &TForm1::Button10Click, messages_);
    ConnectGuarded(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click, messages_);
    ConnectGuarded(ui->Button8, &QPushButton::clicked, this, &TForm1::Button8Click, messages_);
    ConnectGuarded(ui->Save1, &QAction::triggered, this, &TForm1::Save1Click, messages_);
    ConnectGuarded(ui->Button9, &QPushButton::clicked, this, &TForm1::Button9Click, messages_);
    ConnectGuarded(ui->N3, &QAction::triggered, this, &TForm1::N3Click, messages_);
    ConnectGuarded(ui->N8, &QAction::triggered, this, &TForm1::N8Click, messages_);
    ConnectGuarded(ui->ReadMe1, &QAction::triggered, this, &TForm1::ReadMe1Click, messages_);

    datecontorole_.ReadOptions(*this);
    ApplyOptions();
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
    LoadResults();
}

void TForm1::ShowProgress(double v)
{
    const double a = v * 10 / 9990 * 100;
    Form3->SetProgress(static_cast<int>(a));
}

// The start mode of the options page becomes the doping mode; with no start mode selected
// the window stays in mode 0.
void TForm1::ApplyOptions()
{
    const int mode = ui->RadioGroup1->ItemIndex();
    if (mode >= 0 && mode <= LastDopingMode)
        ui->RadioGroup2->SetItemIndex(mode);
}

void TForm1::ClearCharts()
{
    charts_->ClearCharts();
}

void TForm1::DrawCharts()
{
    ShowOperation(QStringLiteral("グラフを作図中です。"));
    charts_->DrawCharts(fermi_, [this](double v) { ShowProgress(v); });
    Form3->hide();
}

void TForm1::OpenSaveDialog()
{
    Form4->Open();
    SetEnabled(false);
}

void TForm1::OpenLoadDialog()
{
    if (messages_.show({WindowName, "データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo})
        != MessageAnswer::Yes)
        return;
    Form5->Open();
    SetEnabled(false);
}

// A refused header has changed nothing, so there is nothing to copy or draw. Otherwise the
// stored rows replace rows 0..9900 of the result arrays; 1000/T is computed again, as the
// files do not hold it.
void TForm1::LoadResults()
{
    if (!datecontorole_.LoadData(*this))
        return;
    for (int i = 0; i < ResultRowCount; ++i) {
        fermi_.Temperatures[i] = datecontorole_.Temperatures[i];
        fermi_.FermiLevels[i] = datecontorole_.FermiLevels[i];
        fermi_.ElectronDensities[i] = datecontorole_.ElectronDensities[i];
        fermi_.HoleDensities[i] = datecontorole_.HoleDensities[i];
        // A set saved before any run holds temperatures of 0 K.
        if (fermi_.Temperatures[i] == 0)
            throw ZeroDivideError();
        fermi_.InverseTemperatures[i] = 1000 / fermi_.Temperatures[i];
    }
    messages_.showMessage("Loadが完了しました。");
    DrawCharts();
}

void TForm1::ConfirmExit()
{
    if (messages_.show({WindowName, "  終了します。よろしいですか？", "お知らせ", MessageButtons::OkCancel})
        == MessageAnswer::Ok)
        close();
}

void TForm1::ShowOperation(const QString& status)
{
    Form3->SetStatus(status);
    ShowOnScreen(*Form3);
}

// Shows the parameter box of the selected doping mode; with no selection the boxes stay.
void TForm1::RadioGroup2Click()
{
    const int mode = ui->RadioGroup2->ItemIndex();
    if (mode < 0 || mode > LastDopingMode)
        return;
    ui->GroupBox1->setVisible(mode == 0);
    ui->GroupBox2->setVisible(mode == 1);
    ui->GroupBox3->setVisible(mode == 2);
}

// The calculation run: the sweep from 10 K to 1000 K, the copy into the stored table, the
// offer to save and, with automatic drawing, the charts. A parameter that is no number
// stops it at the first point with the progress window still showing the sweep.
void TForm1::BitBtn1Click()
{
    ClearCharts();
    ui->Edit15->setText(QStringLiteral("不 明"));
    ShowOperation(QStringLiteral("ただいま計算中"));
    Sweep(fermi_, *this, [this](double T) { ShowProgress(T); });
    Form3->SetStatus(QStringLiteral("計算完了"));
    Form3->hide();

    for (int i = 0; i < ResultRowCount; ++i) {
        datecontorole_.Temperatures[i] = fermi_.Temperatures[i];
        datecontorole_.FermiLevels[i] = fermi_.FermiLevels[i];
        datecontorole_.ElectronDensities[i] = fermi_.ElectronDensities[i];
        datecontorole_.HoleDensities[i] = fermi_.HoleDensities[i];
    }

    if (messages_.show({WindowName, "計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo})
        == MessageAnswer::Yes)
        OpenSaveDialog();
    if (ui->RadioGroup3->ItemIndex() == AutomaticDrawing)
        DrawCharts();
}

void TForm1::Button3Click()
{
    ConfirmExit();
}

void TForm1::N2Click()
{
    ConfirmExit();
}

// The options page in front of the command buttons, on the tab that was in front last.
void TForm1::N7Click()
{
    ui->PageControl2->show();
    ui->PageControl2->raise();
}

// Both "変更する" buttons: the page goes away and the four settings reach the options file.
void TForm1::Button4Click()
{
    ui->PageControl2->hide();
    datecontorole_.WriteOptions(*this);
}

// Cancel keeps whatever was changed on the page in force; only the file stays as it was.
void TForm1::Button5Click()
{
    ui->PageControl2->hide();
}

void TForm1::Button11Click()
{
    ui->PageControl2->hide();
}

// The results stay in Fermi1 and the stored table, so "グラフ化" draws them again.
void TForm1::Button10Click()
{
    if (messages_.show({WindowName, "グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo})
        == MessageAnswer::Yes)
        ClearCharts();
}

void TForm1::Button7Click()
{
    DrawCharts();
}

void TForm1::Button8Click()
{
    OpenSaveDialog();
}

void TForm1::Save1Click()
{
    OpenSaveDialog();
}

void TForm1::Button9Click()
{
    OpenLoadDialog();
}

void TForm1::N3Click()
{
    OpenLoadDialog();
}

void TForm1::N8Click()
{
    AboutBox->ShowAndRaise();
}

void TForm1::ReadMe1Click()
{
    Form6->ShowAndRaise();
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
