/*
 * Implements MainWindowView over plain fields, starting from the window's design values. The
 * constructor fills the nineteen edit texts from DesignTexts, and DesignText serves the same table
 * to callers without a window. Radio setters only store the index after ClampRadioIndex; no
 * parameter box is switched. Edit and check box numbers are 1-based, and a number out of range
 * throws std::out_of_range before any array access. RepaintNow paints nothing and only raises
 * repaintCount.
 */
#include "platform/PlainMainWindow.h"

#include <stdexcept>

namespace fermisim {

namespace {

// Items of RadioGroup1/RadioGroup2 (doping modes) and RadioGroup3 (automatic drawing).
constexpr int DopingModeItems = 3;
// With two items ClampRadioIndex keeps RadioGroup3 within -1..1, so 4 becomes 1.
constexpr int AutoDrawItems = 2;

// Design texts of Edit1..Edit19: energies in meV, densities in cm⁻³, then the
// conduction type, sample name, file number, comment and material.
constexpr std::array<const char*, PlainMainWindow::EditCount> DesignTexts{
    "39",  "1e16", "39", "1e16", "45",  "1e15", "39", "2e15", "100", "2e15",
    "45",  "1e15", "100", "1e15", "不 明", "Si＿No０と呼ぶ", "0", "コメント：とりあえずの試料です", "Si",
};

// Edit numbers 1..19 map to slots 0..18, e.g. Edit19 to 18; Edit0 or Edit20 throws instead of
// indexing past editTexts_.
std::size_t EditSlot(int editNumber)
{
    if (editNumber < 1 || editNumber > PlainMainWindow::EditCount)
        throw std::out_of_range("no Edit" + std::to_string(editNumber) + " on the main window");
    return static_cast<std::size_t>(editNumber - 1);
}

// CheckBox1 and CheckBox2 map to slots 0 and 1; any other number throws.
std::size_t CheckBoxSlot(int checkBox)
{
    if (checkBox < 1 || checkBox > 2)
        throw std::out_of_range("no CheckBox" + std::to_string(checkBox) + " on the main window");
    return static_cast<std::size_t>(checkBox - 1);
}

} // namespace

// Keeps only a reference to the message boxes, so they must outlive this window.
PlainMainWindow::PlainMainWindow(MessageBoxes& messages)
    : messages_(messages)
{
    for (int number = 1; number <= EditCount; ++number)
        editTexts_[EditSlot(number)] = DesignText(number);
}

// Throws std::out_of_range for a number outside 1..19, like the instance accessors.
std::string PlainMainWindow::DesignText(int editNumber)
{
    return DesignTexts[EditSlot(editNumber)];
}

int PlainMainWindow::DopingModeIndex() const
{
    return dopingModeIndex_;
}

void PlainMainWindow::SetDopingModeIndex(int index)
{
    dopingModeIndex_ = ClampRadioIndex(index, DopingModeItems);
}

std::string PlainMainWindow::EditText(int number) const
{
    return editTexts_[EditSlot(number)];
}

void PlainMainWindow::SetEditText(int number, const std::string& text)
{
    editTexts_[EditSlot(number)] = text;
}

int PlainMainWindow::StartModeIndex() const
{
    return startModeIndex_;
}

void PlainMainWindow::SetStartModeIndex(int index)
{
    // The start mode has as many items as the doping modes, so it clamps to -1..2 as well: 5
    // becomes 2, -7 becomes -1.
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

bool PlainMainWindow::IsChecked(int checkBox) const
{
    return checked_[CheckBoxSlot(checkBox)];
}

void PlainMainWindow::SetChecked(int checkBox, bool checked)
{
    checked_[CheckBoxSlot(checkBox)] = checked;
}

void PlainMainWindow::RepaintNow()
{
    // The count is the only trace a repaint request leaves on this window.
    ++repaintCount;
}

MessageBoxes& PlainMainWindow::Messages()
{
    return messages_;
}

} // namespace fermisim
