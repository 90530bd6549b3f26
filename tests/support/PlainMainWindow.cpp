#include "support/PlainMainWindow.h"

#include <stdexcept>

namespace fermisim {

namespace {

// Items of the start-mode and doping-mode groups (doping modes) and of the drawing choice.
constexpr int DopingModeItems = 3;
constexpr int AutoDrawItems = 2;

// Design texts of the boxes in number order: energies in meV, densities in cm⁻³, then the
// conduction type, sample name, file number, comment and material.
constexpr std::array<const char*, BoxCount> DesignTexts{
    "39",  "1e16", "39", "1e16", "45",  "1e15", "39", "2e15", "100", "2e15",
    "45",  "1e15", "100", "1e15", "不 明", "Si＿No０と呼ぶ", "0", "コメント：とりあえずの試料です", "Si",
};

std::size_t BoxSlot(Box box)
{
    const int number = BoxNumber(box);
    if (number < 1 || number > BoxCount)
        throw std::out_of_range("no box " + std::to_string(number) + " on the main window");
    return static_cast<std::size_t>(number - 1);
}

std::size_t TickSlot(Permission tick)
{
    const int number = static_cast<int>(tick);
    if (number < 1 || number > 2)
        throw std::out_of_range("no tick " + std::to_string(number) + " on the main window");
    return static_cast<std::size_t>(number - 1);
}

} // namespace

PlainMainWindow::PlainMainWindow(MessageBoxes& messages)
    : messages_(messages)
{
    for (Box box : AllBoxes())
        editTexts_[BoxSlot(box)] = DesignText(box);
}

std::string PlainMainWindow::DesignText(Box box)
{
    return DesignTexts[BoxSlot(box)];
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

int PlainMainWindow::StartModeIndex() const
{
    return startModeIndex_;
}

void PlainMainWindow::SetStartModeIndex(int index)
{
    startModeIndex_ = ClampRadioIndex(index, DopingModeItems);
}

int PlainMainWindow::AutoDrawIndex() const
{
    return autoDrawIndex_;
}

void PlainMainWindow::SetAutoDrawIndex(int index)
{
    autoDrawIndex_ = ClampRadioIndex(index, AutoDrawItems);
}

bool PlainMainWindow::IsChecked(Permission tick) const
{
    return checked_[TickSlot(tick)];
}

void PlainMainWindow::SetChecked(Permission tick, bool checked)
{
    checked_[TickSlot(tick)] = checked;
}

void PlainMainWindow::RepaintNow()
{
    ++repaintCount;
}

MessageBoxes& PlainMainWindow::Messages()
{
    return messages_;
}

} // namespace fermisim
