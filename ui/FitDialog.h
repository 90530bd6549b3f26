#pragma once
// The fit of the model's impurity parameters to a measured series: one row per parameter of
// the doping mode (free or fixed, start value, optional bounds, fitted value and standard
// error), an optional temperature range, the fit's summary and residuals, and the freeze-out
// slope over a low-temperature range as a teaching aid. "入力欄に反映" hands the fitted values
// on as the texts of the mode's boxes. Enter runs the fit, Escape closes.
//
// The fit runs on a worker thread, which touches no widget: it shares with the window only a
// stop flag, how far it has come (atomics the window reads on a timer) and its result, taken
// once the thread has finished. A fit that lasts longer than a moment shows its progress and
// a "中止" button; closing the dialog stops the fit and waits for it.

#include "calc/CarrierModel.h"
#include "calc/FreezeOutSlope.h"
#include "calc/MeasuredPoint.h"
#include "calc/SampleFit.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class FitDialog;
}

namespace fermisim {

class MessageBoxes;

class FitDialog : public QDialog {
    Q_OBJECT

public:
    // Owner of the dialog's message boxes.
    static constexpr const char* WindowName = "fitDialog";

    // `parameterTexts`: the mode's box texts in ParameterBoxTexts order (level in meV,
    // density in cm^-3 of each impurity), the start values. `seriesName` names the series,
    // e.g. its file name.
    FitDialog(int mode, const std::vector<std::string>& parameterTexts, const CarrierModel& model,
              MeasuredSeries series, const QString& seriesName, MessageBoxes& messages, QWidget* parent = nullptr);
    ~FitDialog() override;

    // The last fit that ended, none before the first.
    const std::optional<FitResult>& LastResult() const;

    // Whether a fit is running on the worker thread.
    bool FitRunning() const;

    // Stops a running fit and waits for it before the dialog closes.
    void reject() override;

    // The freeze-out slope over the low-temperature range as the boxes stand; none where the
    // range is unreadable or holds too few points.
    const std::optional<FreezeOutSlope>& LastFreezeOutSlope() const;

signals:
    // "入力欄に反映" after a converged fit: the mode's box texts in ParameterBoxTexts order, each
    // determined free parameter at its fitted value (six significant digits), the others as
    // in the fit.
    void FittedTextsApplied(const std::vector<std::string>& texts);

private:
    void FillParameterTable(const std::vector<std::string>& parameterTexts);
    void PrefillFreezeOutRange();
    FitRequest ReadRequest() const;
    void RunFit();
    void SetRunning(bool running);
    void ShowProgress();
    void CancelFit();
    // Takes the finished thread's result into the dialog; nothing when no fit runs.
    void FinishFit();
    void ShowResult();
    void ShowFreezeOutSlope();
    void ApplyFittedTexts();

    std::unique_ptr<Ui::FitDialog> ui_;
    MessageBoxes& messages_;
    int mode_;
    CarrierModel model_;
    MeasuredSeries series_;
    std::optional<FitResult> lastResult_;
    // The start texts the last fit read, in the table's order, and those of the running one.
    std::vector<std::string> fittedStartTexts_;
    std::vector<std::string> runningStartTexts_;
    struct FitJob;
    std::shared_ptr<FitJob> job_;
    QThread* thread_ = nullptr;
    QTimer progressTimer_;
    QElapsedTimer runningFor_;
    std::optional<FreezeOutSlope> freezeOutSlope_;
};

} // namespace fermisim
