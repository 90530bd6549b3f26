#pragma once
// The progress window: which long operation runs (the status label) and how far it has got
// (the progress bar and the percentage text). It has no logic of its own; the main
// window writes it, shows it before the operation and hides it afterwards.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace Ui {
class ProgressWindow;
}

namespace fermisim {

class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // The status label: the name of the running operation; the label takes the width of its
    // text. A text too wide for its designed place stands centred in the frame, and one wider
    // than the frame widens the window, the frame and the bar by what it lacks.
    void SetStatus(const QString& text);

    // Bar position and the percentage text ("37 %　完了") for a whole percentage 0..100, then an immediate
    // repaint of the bar and the label, since the event loop does not run during the
    // operation. A percentage that is already shown changes and repaints nothing.
    void SetPercent(int percent);

    QString StatusText() const;
    QString PercentText() const;
    int ProgressValue() const;

private:
    static constexpr int MaxPercent = 100;

    // The percentage text takes the size of its text; the size of each percentage's text is measured the
    // first time it is shown, since measuring a text costs as much as painting it.
    void FitPercentLabel(int percent);
    // The window, frame, bar and labels placed for the status label's width.
    void FitStatus();

    std::unique_ptr<Ui::ProgressWindow> ui_;
    std::array<QSize, MaxPercent + 1> percentLabelSizes_;
    // The designed geometry that FitStatus widens from.
    QSize designedSize_;
    QRect designedGroup_;
    QRect designedBar_;
    QPoint designedStatus_;
    QPoint designedPercent_;
    // The percentage the bar and its text show; none before the first SetPercent.
    std::optional<int> shownPercent_;
};

} // namespace fermisim
