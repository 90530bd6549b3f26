#pragma once
// The main window over plain fields, starting from the window's design values:
// for tests and the command-line program, where there are no widgets.

#include "ui/MainWindowView.h"

#include <array>
#include <string>

namespace fermisim {

class PlainMainWindow : public MainWindowView {
public:
    explicit PlainMainWindow(MessageBoxes& messages);

    // The text a box holds when the window opens, the same table the desktop window is built with.
    static std::string DesignText(Box box);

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

    int repaintCount = 0;

private:
    MessageBoxes& messages_;
    int dopingModeIndex_ = 0;
    std::array<std::string, BoxCount> editTexts_;
    int startModeIndex_ = 0;
    int autoDrawIndex_ = 0;
    std::array<bool, 2> checked_{true, true};
};

} // namespace fermisim
