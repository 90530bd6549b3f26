#pragma once
// The main window's sample boxes over plain fields, starting from the window's design
// texts: for tests, where there are no widgets.

#include "ui/MainWindowView.h"

#include <array>
#include <string>

namespace fermisim {

class PlainMainWindow : public MainWindowView {
public:
    PlainMainWindow();

    int DopingModeIndex() const override;
    void SetDopingModeIndex(int index) override;

    std::string EditText(Box box) const override;
    void SetEditText(Box box, const std::string& text) override;

    // Sets the doping mode and the texts of its boxes: level and density of each impurity.
    void SetMode(int mode, const std::vector<std::string>& texts);

private:
    int dopingModeIndex_ = 0;
    std::array<std::string, BoxCount> editTexts_;
};

} // namespace fermisim
