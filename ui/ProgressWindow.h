#pragma once
// The progress window: which long operation runs (Label1) and how far it has got
// (ProgressBar1 and the percentage text Label2). The main window writes it, shows it before
// the operation and hides it afterwards; the window itself only keeps its repaints to what
// the screen can show.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <chrono>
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

    // Label1: the name of the running operation; the label takes the width of its text. The
    // first percentage after a new status is painted at once.
    void SetStatus(const QString& text);

    // The whole percentage 0..100 reached, shown on the bar and in Label2 ("37 %　完了") with an
    // immediate repaint of those two, since the event loop does not run during the operation.
    // A screen takes a new picture only once per refresh, so a percentage reached sooner than
    // that after the last repaint is held: the next percentage that is due, the event loop or
    // hiding the window puts it on the bar and the label. Repeating the percentage held costs
    // nothing. The first percentage after the window is shown is painted at once.
    void SetProgress(int percent);

    // Shortest time between two repaints of a new percentage; until set, one refresh period
    // of the window's screen.
    void SetRepaintInterval(std::chrono::nanoseconds interval);

    // What the bar and Label2 show, the held percentage not included.
    QString StatusText() const;
    QString PercentText() const;
    int ProgressValue() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::chrono::nanoseconds RepaintInterval() const;
    // Puts the percentage reached on the bar and Label2; the caller or the event loop paints them.
    void ShowHeldPercent();

    std::unique_ptr<Ui::ProgressWindow> ui_;
    // The percentage last reached; none before the first SetProgress.
    std::optional<int> percent_;
    // The event loop is asked to show the held percentage.
    bool percentQueued_ = false;
    std::optional<std::chrono::nanoseconds> repaintInterval_;
    // Since the last repaint of a percentage; invalid until one after the window is shown.
    QElapsedTimer sinceRepaint_;
};

} // namespace fermisim
