#pragma once
// The version window: the program's picture, title, version and maker's lines. A fixed
// dialog, hidden until the version command shows it; OK or the close box hides it again.

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDialog;
}

namespace fermisim {

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // Shows the window without blocking; one already open is brought to the front.
    void ShowAndRaise();

private:
    void CloseWindow();

    std::unique_ptr<Ui::AboutDialog> ui_;
};

} // namespace fermisim
