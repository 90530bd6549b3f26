#pragma once
// The main window as the calculation and the file object see it: the doping mode,
// the texts of Edit1..Edit19, the four options controls, an immediate repaint and the
// message boxes owned by the window. The desktop window implements it over its widgets;
// tests and the batch program implement it over plain fields.

#include <string>

namespace fermisim {

class MessageBoxes;

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // RadioGroup2: the doping mode, 0..2, -1 for no selection. Setting clamps to -1..2
    // and, when the selection changes, switches the visible parameter box.
    virtual int DopingModeIndex() const = 0;
    virtual void SetDopingModeIndex(int index) = 0;

    // Edit1 .. Edit19 by number, as UTF-8 text.
    virtual std::string EditText(int number) const = 0;
    virtual void SetEditText(int number, const std::string& text) = 0;

    // Options page: RadioGroup1 (start mode, clamps to -1..2), RadioGroup3 (automatic
    // drawing, clamps to -1..1), CheckBox1 and CheckBox2 (number 1 or 2).
    virtual int StartModeIndex() const = 0;
    virtual void SetStartModeIndex(int index) = 0;
    virtual int AutoDrawIndex() const = 0;
    virtual void SetAutoDrawIndex(int index) = 0;
    virtual bool IsChecked(int checkBox) const = 0;
    virtual void SetChecked(int checkBox, bool checked) = 0;

    // Repaints the window at once, without running the event loop.
    virtual void RepaintNow() = 0;

    // Message boxes owned by this window (owner "Form1").
    virtual MessageBoxes& Messages() = 0;
};

// Radio-group index rule: below -1 becomes -1 (no selection), above the last item the last item.
constexpr int ClampRadioIndex(int index, int itemCount)
{
    return index < -1 ? -1 : (index > itemCount - 1 ? itemCount - 1 : index);
}

} // namespace fermisim
