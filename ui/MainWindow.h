#pragma once
// The main window: the doping mode, the sample parameters and identification, the
// conduction type, the command buttons, the chart pages, the options page and the menus.
// It is the working state the calculation and the file object read and write, through
// MainWindowView, and it runs the program's commands: the calculation run, drawing and
// clearing the charts, saving and loading through the two dialogs, the options page and
// the exit.

#include "calc/CarrierModel.h"
#include "ui/MainWindowView.h"
#include "ui/ResultSetHost.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QString;

namespace Ui {
class MainWindow;
}

namespace fermisim {

class ResultStore;
class FermiCalculation;
class MessageBoxes;
class ResultCharts;
class AboutDialog;
class ProgressWindow;
class ReadmeWindow;
class SaveDialog;
class LoadDialog;

class MainWindow : public QMainWindow, public MainWindowView, public ResultSetHost {
    Q_OBJECT

public:
    // Owner of the window's message boxes.
    static constexpr const char* WindowName = "Form1";

    // Builds the window with its design values, then reads the options file and applies
    // the start mode, so an options message comes before the window is shown.
    MainWindow(FermiCalculation& fermi, ResultStore& store, MessageBoxes& messages);
    ~MainWindow() override;

    // The secondary windows, created after this one.
    void AttachWindows(AboutDialog& about, ProgressWindow& progress, SaveDialog& save, LoadDialog& load, ReadmeWindow& readme);

    int DopingModeIndex() const override;
    void SetDopingModeIndex(int index) override;
    std::string EditText(Box box) const override;
    void SetEditText(Box box, const std::string& text) override;
    int StartModeIndex() const override;
    void SetStartModeIndex(int index) override;
    int AutoDrawIndex() const override;
    void SetAutoDrawIndex(int index) override;
    bool IsChecked(Permission tick) const override;
    void SetChecked(Permission tick, bool checked) override;
    void RepaintNow() override;
    MessageBoxes& Messages() override;

    // What the save and load dialogs need of the main window.
    MainWindowView& View() override;
    std::filesystem::path WorkingFolder() const override;
    void SaveResults(ExistingSet existing) override;
    void LoadResults() override;
    void DialogClosing() override;

    // Moves the progress bar for one step: v is a sweep temperature (K, 10..1000) or a
    // tenth of a drawn row count, so 1000 means 100 %.
    void ShowProgress(double v);

private:
    void ApplyOptions();

    void ClearCharts();
    void DrawCharts();
    void OpenSaveDialog();
    void OpenLoadDialog();
    void ConfirmExit();
    // Shows the progress window with the name of the operation that starts.
    void ShowOperation(const QString& status);

    void ShowParametersOfMode();
    void RunCalculation();
    void OpenOptionsPage();
    void SaveOptionsAndClosePage();
    void CloseOptionsPage();
    void ApplyModelAndClosePage();
    void CancelModelAndClosePage();
    void ShowModel(const CarrierModel& model);
    void ConfirmClearCharts();
    void ShowAboutDialog();
    void ShowReadme();

    QLineEdit* Edit(Box box) const;
    QCheckBox* Tick(Permission tick) const;

    std::unique_ptr<Ui::MainWindow> ui_;
    std::unique_ptr<ResultCharts> charts_;
    std::array<QLineEdit*, BoxCount> edits_{};
    FermiCalculation& calculation_;
    ResultStore& store_;
    MessageBoxes& messages_;
    // The carrier model of the next run, as last confirmed on the options page.
    CarrierModel model_;
    AboutDialog* aboutDialog_ = nullptr;
    ProgressWindow* progressWindow_ = nullptr;
    SaveDialog* saveDialog_ = nullptr;
    LoadDialog* loadDialog_ = nullptr;
    ReadmeWindow* readmeWindow_ = nullptr;
};

} // namespace fermisim
