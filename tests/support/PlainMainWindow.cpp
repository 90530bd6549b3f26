#include "support/PlainMainWindow.h"

#include <stdexcept>

namespace fermisim {

namespace {

// Items of the doping-mode group.
constexpr int DopingModeItems = 3;

std::size_t BoxSlot(Box box)
{
    const int number = BoxNumber(box);
    if (number < 1 || number > BoxCount)
        throw std::out_of_range("no box " + std::to_string(number) + " on the main window");
    return static_cast<std::size_t>(number - 1);
}

} // namespace

PlainMainWindow::PlainMainWindow()
{
    for (Box box : AllBoxes())
        editTexts_[BoxSlot(box)] = DesignText(box);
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
    return editTexts_[BoxSlot(box)];
}

void PlainMainWindow::SetEditText(Box box, const std::string& text)
{
    editTexts_[BoxSlot(box)] = text;
}

void PlainMainWindow::SetMode(int mode, const std::vector<std::string>& texts)
{
    SetDopingModeIndex(mode);
    for (const auto& [box, text] : ParameterBoxTexts(mode, texts))
        SetEditText(box, text);
}

} // namespace fermisim
