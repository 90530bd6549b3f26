#pragma once
// The version window: the program's picture, title, version and maker's lines. A fixed
// dialog, hidden until the version command shows it; OK or the close box hides it again.

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

namespace fermisim {

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Shows the window without blocking; one already open is brought to the front.
    void ShowAndRaise();

private:
    void OKButtonClick();

    std::unique_ptr<Ui::TAboutBox> ui;
};

} // namespace fermisim
