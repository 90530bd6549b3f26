#pragma once
// The main window: the doping mode, the sample parameters and identification, the
// conduction type, the command buttons, the chart pages, the options page and the menus.
// It holds the current result and runs the program's commands: the calculation run,
// drawing and clearing the charts, saving and loading through the two dialogs, the options
// page and the exit.

#include "calc/CarrierModel.h"
#include "calc/SweepResult.h"
#include "files/resultset/ResultStore.h"
#include "files/settings/OptionsFile.h"
#include "ui/MainWindowView.h"
#include "ui/ResultCharts.h"
#include "ui/SampleInput.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QString;

namespace Ui {
class MainWindow;
}

namespace fermisim {

class MessageBoxes;
class AboutDialog;
class ProgressWindow;
class ReadmeWindow;
class SaveDialog;
struct SetIdentification;
class LoadDialog;

class MainWindow : public QMainWindow, public MainWindowView {
    Q_OBJECT

public:
    // Builds the window with its design values, then reads the options file and applies
    // the start mode, so an options message comes before the window is shown.
    MainWindow(ResultStore& store, MessageBoxes& messages);
    ~MainWindow() override;

    // The secondary windows, created after this one. The save and load dialogs give the
    // window back its input when they go.
    void AttachWindows(AboutDialog& about, ProgressWindow& progress, SaveDialog& save, LoadDialog& load, ReadmeWindow& readme);

    int DopingModeIndex() const override;
    void SetDopingModeIndex(int index) override;
    std::string EditText(Box box) const override;
    void SetEditText(Box box, const std::string& text) override;

    // Reads a file of measured carrier densities: the import dialog shows its columns, and
    // the points chosen there are drawn on the density charts. A file that is no table of
    // numbers is refused with a message.
    void ImportMeasuredFile(const QString& path);

private:
    void ConnectCommands();
    // The options page's controls from the options file's value and back.
    void ShowOptions(const Options& options);
    Options OptionsOnPage() const;
    void ApplyOptions();

    // Moves the progress bar to the fraction of the operation done (1 is 100 %), shown in
    // whole percent rounded down.
    void ShowProgressFraction(double fraction);
    // After `done` points of the sweep: the temperature reached, in tenths of a kelvin,
    // against 9990 (999 K), so the last points up to 1000 K show 100 %.
    void ShowSweepProgress(int done);
    // After `drawn` rows of a drawing: the rows drawn, in whole tens, against 9990 rows.
    void ShowDrawingProgress(int drawn);

    void ClearCharts();
    void DrawCharts();
    void OpenSaveDialog();
    // Writes the current result under the identification the save dialog confirmed, with
    // the parameter texts of the boxes as they stand; the header records them.
    void SaveResult(const SetIdentification& identification, ExistingSet existing);
    void ShowConfirmedIdentification(const SetIdentification& identification);
    void OpenLoadDialog();
    // Shows a set read under the number typed in the load dialog and makes its rows the
    // current result, then draws them.
    void ShowLoadedSet(const std::string& number, const LoadedSet& set);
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
    void ShowModelInForce();
    void ConfirmClearCharts();
    // Asks for a file of measured densities and imports it.
    void ImportMeasuredData();
    // The fit of the sample's parameters to the measured points last imported.
    void OpenFitDialog();
    // The fit is offered while measured points are drawn.
    void EnableFitWhenMeasured();
    void ShowAboutDialog();
    void ShowReadme();

    QLineEdit* Edit(Box box) const;

    std::unique_ptr<Ui::MainWindow> ui_;
    std::unique_ptr<ResultCharts> charts_;
    std::array<QLineEdit*, BoxCount> edits_{};
    ResultStore& store_;
    MessageBoxes& messages_;
    // The carrier model of the next run, as last confirmed on the options page.
    CarrierModel model_;
    // The sample of the runs, kept between them.
    SampleInput sampleInput_;
    // The result of the last run or load, named: what the charts draw and a save writes.
    std::optional<DrawnResult> result_;
    // Runs since the start, which name their results "計算 1", "計算 2", ...
    int runCount_ = 0;
    // The stored rows after a sweep's as the last load read them (none before a load): runs
    // leave them, saves write them back.
    std::vector<ResultRow> rowsAfterSweep_;
    AboutDialog* aboutDialog_ = nullptr;
    ProgressWindow* progressWindow_ = nullptr;
    SaveDialog* saveDialog_ = nullptr;
    LoadDialog* loadDialog_ = nullptr;
    ReadmeWindow* readmeWindow_ = nullptr;
};

} // namespace fermisim
