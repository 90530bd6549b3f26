#pragma once
// The ReadMe window: four pages of help (introduction, operation, options errors, change
// history) in memos the user may type into; nothing typed is stored. Hidden until the
// ReadMe command shows it; closing only hides it, so the chosen page stays in front.

#include <QWidget>

#include <memory>

namespace Ui {
class ReadmeWindow;
}

namespace fermisim {

class ReadmeWindow : public QWidget {
    Q_OBJECT

public:
    explicit ReadmeWindow(QWidget* parent = nullptr);
    ~ReadmeWindow() override;

    // Shows the window without blocking; one already open is brought to the front.
    void ShowAndRaise();

private:
    std::unique_ptr<Ui::ReadmeWindow> ui_;
};

} // namespace fermisim
