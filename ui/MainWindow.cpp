#include "ui/MainWindow.h"

#include "ui/AboutDialog.h"
#include "ui/ReadmeWindow.h"
#include "ui/ResultCharts.h"
#include "ui/ProgressWindow.h"
#include "ui/FitDialog.h"
#include "ui/LoadDialog.h"
#include "ui/MeasuredImportDialog.h"
#include "ui/SaveDialog.h"
#include "ui/SaveRefusalText.h"
#include "ui/ValidityTexts.h"
#include "ui_MainWindow.h"

#include "calc/Sweep.h"
#include "calc/Validity.h"
#include "files/measured/MeasuredFileScan.h"
#include "files/settings/ModelSetting.h"
#include "files/settings/OptionsFile.h"
#include "files/resultset/ResultStore.h"
#include "base/Errors.h"
#include "ui/widgets/MessageBoxes.h"
#include "base/Version.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/SingleLineValidator.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QLayout>
#include <QPalette>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace fermisim {

namespace {

// Top-left corner of the window on the screen, px.
constexpr QPoint ScreenPosition{223, 217};

// Item of the drawing choice that has a finished run draw its charts at once.
constexpr int AutomaticDrawing = 0;

// Item i of the start mode selects doping mode i.
constexpr int LastDopingMode = 2;

// The crystals in the order of the model tab's items.
constexpr std::array<Crystal, 4> CrystalItems{Crystal::Si, Crystal::Ge, Crystal::GaAs, Crystal::SiReference};

// The label that names a model other than the default one: dark red, as a reminder.
constexpr QColor ModelLabelColour(160, 0, 0);

// How long a window that is shown may take to reach the screen, ms.
constexpr int ExposeWait = 1000;

// Shows the window and lets the window system put it on the screen before the caller's long
// operation starts: until then an immediate repaint is dropped, and the event loop does not
// run again before the operation ends. The window is on the screen once it is mapped, and the
// exposure that maps it paints it; a window hidden a moment ago can still report its old
// exposure, so that is not asked. Input stays queued meanwhile.
void ShowOnScreen(QWidget& window)
{
    if (window.testAttribute(Qt::WA_Mapped)) {
        // Still on the screen: its new texts are painted now.
        window.repaint();
        return;
    }
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.testAttribute(Qt::WA_Mapped) && waited.elapsed() < ExposeWait)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ExposeWait);
}

// The sample a loaded header describes, from its doping mode and parameter texts as a run
// would read them; a text that is no number leaves it without impurities.
SampleParameters SampleOfHeader(const ResultHeader& header)
{
    try {
        return SampleFromTexts(header.dopingMode, header.parameters);
    } catch (const PlatformError&) {
        SampleParameters none;
        none.dopingMode = -1;
        return none;
    }
}

} // namespace

MainWindow::MainWindow(ResultStore& store, MessageBoxes& messages)
    : ui_(std::make_unique<Ui::MainWindow>()), store_(store), messages_(messages)
{
    setFont(CommonFont());
    ui_->setupUi(this);
    setWindowTitle(QString::fromUtf8(ProgramTitle) + QStringLiteral("Ver") + QLatin1String(ProgramVersion));
    // A fixed border: the window keeps the size of its menu bar and 801 x 529 px client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(ScreenPosition);
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
    charts_ = std::make_unique<ResultCharts>(ui_->densityByInverseTemperaturePage, ui_->levelByInverseTemperaturePage,
                                             ui_->densityByTemperaturePage, ui_->levelByTemperaturePage, messages_);
    // The fit is offered in every chart's menu too, with the file menu's item.
    for (Chart* chart : charts_->AllCharts())
        chart->ContextMenu()->addAction(ui_->fitMeasuredAction);

    edits_ = {ui_->oneDonorLevelEdit,     ui_->oneDonorDensityEdit,   ui_->pairDonorLevelEdit,
              ui_->pairDonorDensityEdit,  ui_->pairAcceptorLevelEdit, ui_->pairAcceptorDensityEdit,
              ui_->donor1LevelEdit,       ui_->donor1DensityEdit,     ui_->donor2LevelEdit,
              ui_->donor2DensityEdit,     ui_->acceptor1LevelEdit,    ui_->acceptor1DensityEdit,
              ui_->acceptor2LevelEdit,    ui_->acceptor2DensityEdit,  ui_->conductionTypeEdit,
              ui_->sampleNameEdit,        ui_->sampleNumberEdit,      ui_->commentEdit,
              ui_->materialEdit};
    KeepEditsSingleLine(this);

    ConnectGuarded(ui_->dopingModeGroup, &RadioGroup::SelectionChanged, this, &MainWindow::ShowParametersOfMode, messages_);
    ConnectCommands();

    const OptionsReading options = ReadOptionsFile(store_.workingFolder);
    if (options.problem) {
        const bool number = options.problem->kind == OptionsProblem::Kind::NotANumber;
        messages_.show({this, options.problem->text, number ? ProgramTitle : "エラー", MessageButtons::Ok});
    }
    ShowOptions(options.options);
    ApplyOptions();
    model_ = ReadModelSetting();
    ShowModel(model_);
    QFont modelFont = ui_->modelLabel->font();
    modelFont.setBold(true);
    ui_->modelLabel->setFont(modelFont);
    QPalette modelColours = ui_->modelLabel->palette();
    modelColours.setColor(QPalette::WindowText, ModelLabelColour);
    ui_->modelLabel->setPalette(modelColours);
    ShowModelInForce();
}

MainWindow::~MainWindow() = default;

// Every command of the window with the buttons and menu items that give it.
void MainWindow::ConnectCommands()
{
    struct Command {
        void (MainWindow::*run)();
        std::vector<QObject*> controls;
    };
    const std::vector<Command> commands{
        {&MainWindow::RunCalculation, {ui_->runButton}},
        {&MainWindow::DrawCharts, {ui_->drawButton}},
        {&MainWindow::ConfirmClearCharts, {ui_->clearButton}},
        {&MainWindow::OpenSaveDialog, {ui_->saveButton, ui_->saveAction}},
        {&MainWindow::OpenLoadDialog, {ui_->loadButton, ui_->loadAction}},
        {&MainWindow::ConfirmExit, {ui_->exitButton, ui_->exitAction}},
        {&MainWindow::OpenOptionsPage, {ui_->optionsAction}},
        {&MainWindow::ImportMeasuredData, {ui_->importMeasuredAction}},
        {&MainWindow::OpenFitDialog, {ui_->fitMeasuredAction}},
        {&MainWindow::SaveOptionsAndClosePage, {ui_->applyStartupButton, ui_->applySampleSettingsButton}},
        {&MainWindow::CloseOptionsPage, {ui_->cancelStartupButton, ui_->cancelSampleSettingsButton}},
        {&MainWindow::ApplyModelAndClosePage, {ui_->applyModelButton}},
        {&MainWindow::CancelModelAndClosePage, {ui_->cancelModelButton}},
        {&MainWindow::ShowAboutDialog, {ui_->versionAction}},
        {&MainWindow::ShowReadme, {ui_->readmeAction}},
    };
    for (const Command& command : commands) {
        for (QObject* control : command.controls) {
            if (auto* action = qobject_cast<QAction*>(control))
                ConnectGuarded(action, &QAction::triggered, this, command.run, messages_);
            else
                ConnectGuarded(qobject_cast<QPushButton*>(control), &QPushButton::clicked, this, command.run, messages_);
        }
    }
}

void MainWindow::AttachWindows(AboutDialog& about, ProgressWindow& progress, SaveDialog& save, LoadDialog& load,
                               ReadmeWindow& readme)
{
    aboutDialog_ = &about;
    progressWindow_ = &progress;
    saveDialog_ = &save;
    loadDialog_ = &load;
    readmeWindow_ = &readme;
    connect(saveDialog_, &SaveDialog::IdentificationConfirmed, this, &MainWindow::ShowConfirmedIdentification);
    const auto takeInput = [this] { setEnabled(true); };
    connect(saveDialog_, &SaveDialog::Closed, this, takeInput);
    connect(loadDialog_, &LoadDialog::Closed, this, takeInput);
}

int MainWindow::DopingModeIndex() const
{
    return ui_->dopingModeGroup->SelectedIndex();
}

void MainWindow::SetDopingModeIndex(int index)
{
    ui_->dopingModeGroup->Select(index);
}

std::string MainWindow::EditText(Box box) const
{
    return Edit(box)->text().toStdString();
}

void MainWindow::SetEditText(Box box, const std::string& text)
{
    Edit(box)->setText(QString::fromStdString(text));
}

void MainWindow::SaveResult(const SetIdentification& identification, ExistingSet existing)
{
    ResultHeader header = HeaderOfBoxes(*this, result_->model);
    header.numberText = identification.number;
    header.sampleName = identification.sampleName;
    header.material = identification.material;
    header.comment = identification.comment;
    try {
        store_.SaveData(header, result_->rows, existing, rowsAfterSweep_);
    } catch (const HeaderTextRefused& refusal) {
        throw FileError(SaveRefusalText(refusal, header.dopingMode));
    }
    messages_.showMessage("saveが終了しました");
}

void MainWindow::ShowConfirmedIdentification(const SetIdentification& identification)
{
    SetEditText(Box::SampleNumber, identification.number);
    SetEditText(Box::SampleName, identification.sampleName);
    SetEditText(Box::Material, identification.material);
    SetEditText(Box::Comment, identification.comment);
}

// The number goes into the sample-number box, the header into the boxes, then the set's
// rows become the current result and are drawn. A file of another kind changes nothing
// else; a header whose mode line is no number gives its identification texts and its
// conversion error.
void MainWindow::ShowLoadedSet(const std::string& number, const LoadedSet& set)
{
    SetEditText(Box::SampleNumber, number);
    if (set.headerFault) {
        if (set.reading == HeaderReading::Read)
            ShowIdentification(*this, set.header);
        std::rethrow_exception(set.headerFault);
    }
    if (set.reading == HeaderReading::NotAHeader) {
        messages_.show({this, NotAHeaderWarning, "警告", MessageButtons::Ok});
        return;
    }
    ShowHeader(*this, set.header);
    rowsAfterSweep_ = set.rowsAfterSweep;
    repaint();
    if (const std::string warning = set.Warning(); !warning.empty())
        messages_.show({this, warning, "警告", MessageButtons::Ok});

    // A set whose rows start at 0 K (its first data file read as zeros, or one saved before
    // any run) holds nothing to draw or save: it leaves no result. Any row at 0 K stops the
    // load, since 1000/T has no value there; the rows become the result all the same, named
    // after the loaded set, so that a later drawing shows them by their name.
    if (set.rows.empty() || set.rows.front().temperature == 0) {
        result_.reset();
    } else {
        result_ = DrawnLoadedSet({SampleOfHeader(set.header), set.header.model,
                                  ConductionTypeFromText(set.header.conductionType), set.rows, {},
                                  DegenerateRows(set.rows, set.header.model)},
                                 set.header.numberText, set.header.sampleName);
    }
    RequireInverseTemperatures(set.rows);
    messages_.showMessage("Loadが完了しました。");
    DrawCharts();
}

void MainWindow::ShowProgressFraction(double fraction)
{
    progressWindow_->SetPercent(static_cast<int>(fraction * 100));
}

void MainWindow::ShowSweepProgress(int done)
{
    ShowProgressFraction(PassedTemperature(done - 1) * 10 / 9990);
}

void MainWindow::ShowDrawingProgress(int drawn)
{
    ShowProgressFraction(static_cast<double>(drawn / 10) * 10 / 9990);
}

void MainWindow::ShowOptions(const Options& options)
{
    ui_->startModeGroup->Select(options.startMode);
    ui_->autoDrawGroup->Select(options.autoDraw);
    ui_->allowNumberAndNameChangeCheck->setChecked(options.changeSampleNumberAndName);
    ui_->allowCommentCheck->setChecked(options.writeComment);
}

Options MainWindow::OptionsOnPage() const
{
    return {ui_->startModeGroup->SelectedIndex(), ui_->autoDrawGroup->SelectedIndex(), ui_->allowNumberAndNameChangeCheck->isChecked(),
            ui_->allowCommentCheck->isChecked()};
}

// The start mode of the options page becomes the doping mode; with no start mode selected
// the window stays in mode 0.
void MainWindow::ApplyOptions()
{
    const int mode = ui_->startModeGroup->SelectedIndex();
    if (mode >= 0 && mode <= LastDopingMode)
        ui_->dopingModeGroup->Select(mode);
}

void MainWindow::ClearCharts()
{
    charts_->ClearCharts();
}

void MainWindow::DrawCharts()
{
    ShowOperation(QStringLiteral("グラフを作図中です。"));
    static const DrawnResult none;
    charts_->Draw(result_ ? *result_ : none, [this](int drawn, int) { ShowDrawingProgress(drawn); });
    progressWindow_->hide();
}

// Without a run or a load there is nothing to save: no dialog is offered then.
void MainWindow::OpenSaveDialog()
{
    if (!result_) {
        messages_.show({this, "保存する結果がありません。計算を実行するか、結果を読み込んでから保存してください。",
                        "警告", MessageButtons::Ok});
        return;
    }
    const SetIdentification shown{EditText(Box::SampleNumber), EditText(Box::SampleName), EditText(Box::Material),
                                  EditText(Box::Comment)};
    saveDialog_->Open(shown, [this](const SetIdentification& identification, ExistingSet existing) {
        SaveResult(identification, existing);
    });
    setEnabled(false);
}

void MainWindow::OpenLoadDialog()
{
    if (messages_.show({this, "データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo})
        != MessageAnswer::Yes)
        return;
    loadDialog_->Open([this](const std::string& number, const LoadedSet& set) { ShowLoadedSet(number, set); });
    setEnabled(false);
}

void MainWindow::ConfirmExit()
{
    if (messages_.show({this, "  終了します。よろしいですか？", "お知らせ", MessageButtons::OkCancel})
        == MessageAnswer::Ok)
        close();
}

void MainWindow::ShowOperation(const QString& status)
{
    progressWindow_->SetStatus(status);
    ShowOnScreen(*progressWindow_);
}

// Shows the parameter box of the selected doping mode; with no selection the boxes stay.
void MainWindow::ShowParametersOfMode()
{
    const int mode = ui_->dopingModeGroup->SelectedIndex();
    if (mode < 0 || mode > LastDopingMode)
        return;
    ui_->oneDonorGroup->setVisible(mode == 0);
    ui_->donorAcceptorGroup->setVisible(mode == 1);
    ui_->twoDonorsTwoAcceptorsGroup->setVisible(mode == 2);
}

// The calculation run: the sweep from 10 K to 1000 K, its verdict into the conduction-type
// box, a warning when rows break charge neutrality, the offer to save and, with automatic
// drawing, the charts. A parameter that is no
// number stops it before the sweep with the progress window already showing it; the
// current result then stays as it was.
void MainWindow::RunCalculation()
{
    ClearCharts();
    SetEditText(Box::ConductionType, std::string(ConductionTypeText(ConductionType::Undetermined)));
    ShowOperation(model_.IsDefault() ? QStringLiteral("ただいま計算中")
                                     : QStringLiteral("ただいま計算中（%1）").arg(QString::fromStdString(ModelDescription(model_))));
    const SampleParameters& sample = sampleInput_.ReadForRun(*this);
    SweepResult result = Sweep(sample, model_, [this](int done, int) { ShowSweepProgress(done); });
    SetEditText(Box::ConductionType, std::string(ConductionTypeText(result.conductionType)));
    progressWindow_->SetStatus(QStringLiteral("計算完了"));
    progressWindow_->hide();
    // Rows that break charge neutrality stay as solved; the warning names their temperatures.
    const std::string warning = NeutralityWarning(result);
    result_ = DrawnRun(std::move(result), ++runCount_);
    if (!warning.empty())
        messages_.show({this, warning, "警告", MessageButtons::Ok});

    if (messages_.show({this, "計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo})
        == MessageAnswer::Yes)
        OpenSaveDialog();
    if (ui_->autoDrawGroup->SelectedIndex() == AutomaticDrawing)
        DrawCharts();
}

// The options page in front of the command buttons, on the tab that was in front last.
void MainWindow::OpenOptionsPage()
{
    ui_->optionsPages->show();
    ui_->optionsPages->raise();
}

// Both "変更する" buttons: the page goes away and the four settings reach the options file.
void MainWindow::SaveOptionsAndClosePage()
{
    ui_->optionsPages->hide();
    WriteOptionsFile(store_.workingFolder, OptionsOnPage());
}

// Cancel keeps whatever was changed on the page in force; only the file stays as it was.
void MainWindow::CloseOptionsPage()
{
    ui_->optionsPages->hide();
}

// The model tab: the choice holds from the next run and is remembered for the next start.
void MainWindow::ApplyModelAndClosePage()
{
    model_.statistics = ui_->statisticsGroup->SelectedIndex() == 1 ? Statistics::FermiDirac : Statistics::Boltzmann;
    const int item = ui_->crystalGroup->SelectedIndex();
    model_.crystal = item >= 0 && item < static_cast<int>(CrystalItems.size()) ? CrystalItems[static_cast<std::size_t>(item)]
                                                                             : Crystal::Si;
    WriteModelSetting(model_);
    ShowModelInForce();
    ui_->optionsPages->hide();
}

// Cancel on the model tab puts back the model in force.
void MainWindow::CancelModelAndClosePage()
{
    ShowModel(model_);
    ui_->optionsPages->hide();
}

void MainWindow::ShowModel(const CarrierModel& model)
{
    ui_->statisticsGroup->Select(model.statistics == Statistics::FermiDirac ? 1 : 0);
    const auto item = std::ranges::find(CrystalItems, model.crystal);
    ui_->crystalGroup->Select(static_cast<int>(item - CrystalItems.begin()));
}

// Below the parameters, since the material box does not change with the model: a model
// other than the default one is named there; the default one leaves the place empty.
void MainWindow::ShowModelInForce()
{
    ui_->modelLabel->setText(model_.IsDefault() ? QString()
                                                : QStringLiteral("計算モデル：\n%1").arg(QString::fromStdString(ModelDescription(model_))));
    ui_->modelLabel->adjustSize();
    ui_->modelLabel->setVisible(!model_.IsDefault());
}

// The current result stays, so "グラフ化" draws it again.
void MainWindow::ConfirmClearCharts()
{
    if (messages_.show({this, "グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo})
        == MessageAnswer::Yes) {
        ClearCharts();
        charts_->RemoveMeasured();
        EnableFitWhenMeasured();
    }
}

void MainWindow::ImportMeasuredData()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("測定データを読み込む"), QString(),
        QStringLiteral("測定データ (*.csv *.txt *.dat *.tsv);;すべてのファイル (*)"));
    if (!path.isEmpty())
        ImportMeasuredFile(path);
}

void MainWindow::ImportMeasuredFile(const QString& path)
{
    std::optional<MeasuredFileScan> scan;
    try {
        scan = ScanMeasuredFile(path.toStdString());
    } catch (const FileError& error) {
        messages_.show({this, error.what(), "エラー", MessageButtons::Ok});
        return;
    }
    MeasuredImportDialog dialog(std::move(*scan), messages_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const MeasuredSeries& series : dialog.Series())
        charts_->AddMeasured(QFileInfo(path).fileName(), series);
    EnableFitWhenMeasured();
}

void MainWindow::EnableFitWhenMeasured()
{
    ui_->fitMeasuredAction->setEnabled(!charts_->Measurements().empty());
}

void MainWindow::OpenFitDialog()
{
    const std::vector<NamedMeasurement>& measured = charts_->Measurements();
    if (measured.empty())
        return;
    const int mode = DopingModeIndex();
    if (ImpurityBoxesOfMode(mode).empty()) {
        messages_.show({this, "ドナーとアクセプタの数を選んでください", "警告", MessageButtons::Ok});
        return;
    }
    // The boxes of the mode as typed are the start values; the last points imported are fitted
    // with the model of the next run.
    const NamedMeasurement& last = measured.back();
    FitDialog dialog(mode, ParameterTextsOfBoxes(*this, mode), model_, last.series, QString::fromStdString(last.name), messages_, this);
    connect(&dialog, &FitDialog::FittedTextsApplied, this, [this, mode](const std::vector<std::string>& fitted) {
        for (const auto& [box, text] : ParameterBoxTexts(mode, fitted))
            SetEditText(box, text);
    });
    dialog.exec();
}

void MainWindow::ShowAboutDialog()
{
    aboutDialog_->ShowAndRaise();
}

void MainWindow::ShowReadme()
{
    readmeWindow_->ShowAndRaise();
}

QLineEdit* MainWindow::Edit(Box box) const
{
    const int number = BoxNumber(box);
    if (number < 1 || number > BoxCount)
        throw std::out_of_range("no box " + std::to_string(number) + " on the main window");
    return edits_[static_cast<std::size_t>(number - 1)];
}

} // namespace fermisim
