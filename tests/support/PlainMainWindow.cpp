#include "support/PlainMainWindow.h"

#include "ui/widgets/RadioGroup.h"

namespace fermisim {

namespace {

// Items of the doping-mode group.
constexpr int DopingModeItems = 3;

} // namespace

PlainMainWindow::PlainMainWindow()
{
    for (Box box : AllBoxes())
        editTexts_[BoxIndex(box)] = DesignText(box);
}

int PlainMainWindow::DopingModeIndex() const
{
    return dopingModeIndex_;
}

void PlainMainWindow::SetDopingModeIndex(int index)
{
    dopingModeIndex_ = ClampRadioIndex(index, DopingModeItems);
}

std::string PlainMainWindow::EditText(Box box) const
{
    return editTexts_[BoxIndex(box)];
}

void PlainMainWindow::SetEditText(Box box, const std::string& text)
{
    editTexts_[BoxIndex(box)] = text;
}

void PlainMainWindow::SetMode(int mode, const std::vector<std::string>& texts)
{
    SetDopingModeIndex(mode);
    for (const auto& [box, text] : ParameterBoxTexts(mode, texts))
        SetEditText(box, text);
}

} // namespace fermisim
