#include "ui/FitDialog.h"

#include "ui_FitDialog.h"

#include "base/Conversions.h"
#include "base/Errors.h"
#include "calc/FitParameter.h"
#include "ui/CarrierNames.h"
#include "ui/FitTexts.h"
#include "ui/widgets/HandlerGuard.h"

#include <QHeaderView>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

namespace fermisim {

namespace {

// The columns of the parameter table.
enum Column { Description, Free, Start, Lower, Upper, Fitted, Error };

// A fit shorter than this shows no progress; the window reads the progress this often.
constexpr int ProgressAfterMs = 400;
constexpr int ProgressEveryMs = 100;

// Runs a reading of one box; a conversion error comes back with the box named before it,
// e.g. "Ed の開始値: 'abc' は浮動小数点数ではありません".
void ReadNamed(const std::string& what, const std::function<void()>& read)
{
    try {
        read();
    } catch (const PlatformError& error) {
        throw ConversionError(what + ": " + error.what());
    }
}

double NumberNamed(const QString& text, const std::string& what)
{
    double value = 0;
    ReadNamed(what, [&] { value = StrToFloat(text.toStdString()); });
    return value;
}

// Temperatures from..to K of two boxes, an empty box leaving that side open; none when both
// are empty.
std::optional<TemperatureRange> ReadRange(const QString& from, const QString& to, const std::string& what)
{
    const QString lower = from.trimmed(), upper = to.trimmed();
    if (lower.isEmpty() && upper.isEmpty())
        return std::nullopt;
    return TemperatureRange{lower.isEmpty() ? 0.0 : NumberNamed(lower, what + "の下限"),
                            upper.isEmpty() ? INFINITY : NumberNamed(upper, what + "の上限")};
}

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Whether the parameter is the level or density of the first impurity of the kind whose
// carriers were measured (donors for electrons, acceptors for holes): the usual first fit.
bool FreeAtFirst(FitParameter parameter, Carrier carrier)
{
    const Impurity impurity = ImpurityOf(parameter);
    return carrier == Carrier::Electrons ? impurity == Impurity::Donor1 : impurity == Impurity::Acceptor1;
}

} // namespace

// What the worker thread and the window share.
struct FitDialog::FitJob {
    std::atomic<bool> stop{false};
    std::atomic<int> start{0};
    std::atomic<int> starts{0};
    std::atomic<int> iteration{0};
    FitResult result;  // written by the worker, read by the window after the thread finished
};

FitDialog::FitDialog(int mode, const std::vector<std::string>& parameterTexts, const CarrierModel& model,
                     MeasuredSeries series, const QString& seriesName, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::FitDialog>()),
      messages_(messages),
      mode_(mode),
      model_(model),
      series_(std::move(series))
{
    ui_->setupUi(this);
    setObjectName(WindowName);
    ui_->modelLabel->setText(QString::fromStdString(ModelDescription(model_)) + "、" + DopingModeDescription(mode_));
    ui_->seriesLabel->setText(
        QString("%1, %2 点（%3）").arg(CarrierName(series_.carrier)).arg(series_.points.size()).arg(seriesName));
    FillParameterTable(parameterTexts);
    PrefillFreezeOutRange();
    ShowFreezeOutSlope();

    ConnectGuarded(ui_->fitButton, &QPushButton::clicked, this, &FitDialog::RunFit, messages_);
    ConnectGuarded(ui_->applyButton, &QPushButton::clicked, this, &FitDialog::ApplyFittedTexts, messages_);
    for (QLineEdit* edit : {ui_->lowFromEdit, ui_->lowToEdit})
        ConnectGuarded(edit, &QLineEdit::textChanged, this, &FitDialog::ShowFreezeOutSlope, messages_);
    connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->cancelFitButton, &QPushButton::clicked, this, &FitDialog::CancelFit);
    progressTimer_.setInterval(ProgressEveryMs);
    connect(&progressTimer_, &QTimer::timeout, this, &FitDialog::ShowProgress);
    ui_->progressRow->hide();
}

FitDialog::~FitDialog()
{
    if (thread_) {
        job_->stop = true;
        thread_->wait();
        delete thread_;
    }
}

bool FitDialog::FitRunning() const
{
    return thread_ != nullptr;
}

void FitDialog::reject()
{
    if (thread_) {
        job_->stop = true;
        thread_->wait();
        FinishFit();
    }
    QDialog::reject();
}

const std::optional<FitResult>& FitDialog::LastResult() const
{
    return lastResult_;
}

const std::optional<FreezeOutSlope>& FitDialog::LastFreezeOutSlope() const
{
    return freezeOutSlope_;
}

// One row per parameter of the mode, named as the batch names it, the start values from the
// main window's boxes; the table as high as its rows.
void FitDialog::FillParameterTable(const std::vector<std::string>& parameterTexts)
{
    QTableWidget& table = *ui_->parameterTable;
    const std::vector<FitParameter> parameters = FitParametersOf(mode_);
    table.setRowCount(static_cast<int>(parameters.size()));
    QStringList names;
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const FitParameter parameter = parameters[index];
        const int row = static_cast<int>(index);
        names << QString::fromStdString(std::string(FitParameterName(mode_, parameter)));
        table.setItem(row, Description, ReadOnlyItem(ParameterDescription(mode_, parameter)));
        QTableWidgetItem* free = ReadOnlyItem({});
        free->setFlags(free->flags() | Qt::ItemIsUserCheckable);
        free->setCheckState(FreeAtFirst(parameter, series_.carrier) ? Qt::Checked : Qt::Unchecked);
        table.setItem(row, Free, free);
        const std::string start = index < parameterTexts.size() ? parameterTexts[index] : std::string();
        table.setItem(row, Start, new QTableWidgetItem(QString::fromStdString(start)));
        table.setItem(row, Lower, new QTableWidgetItem);
        table.setItem(row, Upper, new QTableWidgetItem);
        table.setItem(row, Fitted, ReadOnlyItem({}));
        table.setItem(row, Error, ReadOnlyItem({}));
    }
    table.setVerticalHeaderLabels(names);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (const Column fitted : {Description, Free})
        table.horizontalHeader()->setSectionResizeMode(fitted, QHeaderView::ResizeToContents);
    table.resizeRowsToContents();
    int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
    for (int row = 0; row < table.rowCount(); ++row)
        height += table.rowHeight(row);
    table.setFixedHeight(height);
}

// The lowest third of the measured temperatures (at least three points), where a shallow
// impurity freezes out.
void FitDialog::PrefillFreezeOutRange()
{
    if (series_.points.empty())
        return;
    // Freeze-out holds while the carriers are a small part of the impurities: the points from
    // the lowest temperature up to the first whose density reaches a tenth of the largest
    // measured one. Where fewer than three points lie there, the lowest third is offered.
    std::vector<MeasuredPoint> points = series_.points;
    std::ranges::sort(points, {}, &MeasuredPoint::temperature);
    const double largest = std::ranges::max(points, {}, &MeasuredPoint::density).density;
    std::size_t count = static_cast<std::size_t>(
        std::ranges::find_if(points, [largest](const MeasuredPoint& point) { return point.density >= largest / 10; })
        - points.begin());
    if (count < 3)
        count = std::min(points.size(), std::max<std::size_t>(3, (points.size() + 2) / 3));
    ui_->lowFromEdit->setText(QString::fromStdString(FormatGeneral(points.front().temperature)));
    ui_->lowToEdit->setText(QString::fromStdString(FormatGeneral(points[count - 1].temperature)));
}

// The request the boxes describe. A box that does not read as a number throws, naming it.
FitRequest FitDialog::ReadRequest() const
{
    const QTableWidget& table = *ui_->parameterTable;
    FitRequest request;
    request.start.dopingMode = mode_;
    request.model = model_;
    request.series = series_;
    const std::vector<FitParameter> parameters = FitParametersOf(mode_);
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const FitParameter parameter = parameters[index];
        const int row = static_cast<int>(index);
        const std::string name(FitParameterName(mode_, parameter));
        const std::string start = table.item(row, Start)->text().toStdString();
        ReadNamed(name + " の開始値", [&] { SetFitValue(request.start, parameter, StrToFloat(start)); });
        if (table.item(row, Free)->checkState() != Qt::Checked)
            continue;
        FreeParameter free{parameter};
        const QString lower = table.item(row, Lower)->text().trimmed();
        const QString upper = table.item(row, Upper)->text().trimmed();
        if (lower.isEmpty() != upper.isEmpty())
            throw ConversionError(name + " の下限と上限は、両方入れるか両方とも空けてください");
        if (!lower.isEmpty())
            free.bounds = FitBounds{NumberNamed(lower, name + " の下限"), NumberNamed(upper, name + " の上限")};
        request.free.push_back(free);
    }
    request.range = ReadRange(ui_->rangeFromEdit->text(), ui_->rangeToEdit->text(), "フィットする温度範囲");
    return request;
}

void FitDialog::RunFit()
{
    if (thread_)
        return;
    const FitRequest request = ReadRequest();
    runningStartTexts_.clear();
    for (int row = 0; row < ui_->parameterTable->rowCount(); ++row)
        runningStartTexts_.push_back(ui_->parameterTable->item(row, Start)->text().toStdString());
    job_ = std::make_shared<FitJob>();
    thread_ = QThread::create([job = job_, request] {
        job->result = FitSample(request, [&job](const FitProgress& progress) {
            job->start = progress.start;
            job->starts = progress.starts;
            job->iteration = progress.iteration;
            return !job->stop;
        });
    });
    // Emitted on the worker thread, taken on the window's.
    connect(thread_, &QThread::finished, this, &FitDialog::FinishFit, Qt::QueuedConnection);
    SetRunning(true);
    thread_->start();
}

// While a fit runs its inputs are closed and the progress row waits for its moment.
void FitDialog::SetRunning(bool running)
{
    for (QWidget* input : std::initializer_list<QWidget*>{ui_->parameterTable, ui_->rangeFromEdit,
                                                          ui_->rangeToEdit, ui_->fitButton})
        input->setEnabled(!running);
    ui_->applyButton->setEnabled(!running && lastResult_ && lastResult_->converged);
    ui_->cancelFitButton->setEnabled(true);
    ui_->fitProgressLabel->setText("フィットしています…");
    ui_->progressRow->hide();
    if (running) {
        runningFor_.start();
        progressTimer_.start();
    } else {
        progressTimer_.stop();
    }
}

void FitDialog::ShowProgress()
{
    if (!thread_ || runningFor_.elapsed() < ProgressAfterMs)
        return;
    ui_->progressRow->show();
    const int starts = job_->starts, start = job_->start;
    if (starts == 0 || !ui_->cancelFitButton->isEnabled())
        return;
    ui_->fitProgressBar->setRange(0, starts);
    ui_->fitProgressBar->setValue(start - 1);
    ui_->fitProgressLabel->setText(
        QString("出発点 %1 / %2、反復 %3 回").arg(start).arg(starts).arg(job_->iteration.load()));
}

void FitDialog::CancelFit()
{
    if (!thread_)
        return;
    job_->stop = true;
    ui_->cancelFitButton->setEnabled(false);
    ui_->fitProgressLabel->setText("中止しています…");
}

void FitDialog::FinishFit()
{
    if (!thread_)
        return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    lastResult_ = std::move(job_->result);
    job_.reset();
    fittedStartTexts_ = std::move(runningStartTexts_);
    SetRunning(false);
    ShowResult();
}

void FitDialog::ShowResult()
{
    const FitResult& result = *lastResult_;
    ui_->summaryLabel->setText(FitSummary(result, mode_, series_.carrier));

    QTableWidget& table = *ui_->parameterTable;
    for (int row = 0; row < table.rowCount(); ++row) {
        table.item(row, Fitted)->setText({});
        table.item(row, Error)->setText({});
    }
    const std::vector<FitParameter> parameters = FitParametersOf(mode_);
    for (const FittedParameter& fitted : result.parameters) {
        const int row = static_cast<int>(std::ranges::find(parameters, fitted.parameter) - parameters.begin());
        table.item(row, Fitted)->setText(FittedValueText(fitted));
        table.item(row, Error)->setText(StandardErrorText(fitted));
    }

    QTableWidget& residuals = *ui_->residualTable;
    residuals.setRowCount(static_cast<int>(result.residuals.size()));
    for (std::size_t index = 0; index < result.residuals.size(); ++index) {
        const FitResidual& residual = result.residuals[index];
        const int row = static_cast<int>(index);
        residuals.setItem(row, 0, new QTableWidgetItem(QString::fromStdString(FormatGeneral(residual.temperature))));
        residuals.setItem(row, 1, new QTableWidgetItem(QString::fromStdString(SignificantText(residual.lnResidual, 3))));
    }
    residuals.resizeColumnsToContents();

    ui_->applyButton->setEnabled(result.converged);
}

void FitDialog::ShowFreezeOutSlope()
{
    freezeOutSlope_.reset();
    try {
        const std::optional<TemperatureRange> range =
            ReadRange(ui_->lowFromEdit->text(), ui_->lowToEdit->text(), "低温範囲");
        const TemperatureRange low = range.value_or(TemperatureRange{0.0, INFINITY});
        freezeOutSlope_ = FitFreezeOutSlope(series_, low.from, low.to);
    } catch (const PlatformError&) {
        ui_->freezeOutLabel->setText("低温範囲の温度を数で入れてください。");
        return;
    }
    ui_->freezeOutLabel->setText(freezeOutSlope_ ? FreezeOutText(*freezeOutSlope_, series_.carrier)
                                                 : QString("この範囲では傾きを求められません（3 つ以上の温度の測定点が要ります）。"));
}

void FitDialog::ApplyFittedTexts()
{
    std::vector<std::string> texts = fittedStartTexts_;
    const std::vector<FitParameter> parameters = FitParametersOf(mode_);
    // An undetermined parameter leaves its box as it was.
    for (const FittedParameter& fitted : lastResult_->parameters) {
        const auto row = static_cast<std::size_t>(std::ranges::find(parameters, fitted.parameter) - parameters.begin());
        if (fitted.Determined())
            texts[row] = SignificantText(fitted.value, 6);
    }
    emit FittedTextsApplied(texts);
}

} // namespace fermisim
