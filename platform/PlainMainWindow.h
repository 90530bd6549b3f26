#pragma once
// The main window over plain fields, starting from the window's design values:
// for tests and the command-line program, where there are no widgets.

#include "platform/MainWindowView.h"

#include <array>
#include <string>

namespace fermisim {

class PlainMainWindow : public MainWindowView {
public:
    static constexpr int EditCount = 19;

    explicit PlainMainWindow(MessageBoxes& messages);

    // The design text of Edit1..Edit19, the same table the desktop window is built with.
    static std::string DesignText(int editNumber);

    int DopingModeIndex() const override;
    void SetDopingModeIndex(int index) override;

    std::string EditText(int number) const override;
    void SetEditText(int number, const std::string& text) override;

    int StartModeIndex() const override;
    void SetStartModeIndex(int index) override;
    int AutoDrawIndex() const override;
    void SetAutoDrawIndex(int index) override;
    bool IsChecked(int checkBox) const override;
    void SetChecked(int checkBox, bool checked) override;

    void RepaintNow() override;

    MessageBoxes& Messages() override;

    int repaintCount = 0;

private:
    MessageBoxes& messages_;
    int dopingModeIndex_ = 0;
    std::array<std::string, EditCount> editTexts_;
    int startModeIndex_ = 0;
    int autoDrawIndex_ = 0;
    std::array<bool, 2> checked_{true, true};
};

} // namespace fermisim
