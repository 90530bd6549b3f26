#pragma once
// The main window as the calculation and the result store see it: the doping mode,
// the texts of its nineteen boxes, the four options controls, an immediate repaint and the
// message boxes owned by the window. The desktop window implements it over its widgets;
// tests and the batch program implement it over plain fields.

#include "base/SampleBoxes.h"

#include <string>

namespace fermisim {

class MessageBoxes;

// The two ticks of the options page's sample settings, kept in the options file.
enum class Permission { ChangeSampleNumberAndName = 1, WriteComment = 2 };

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // The doping mode, 0..2, -1 for no selection. Setting clamps to -1..2
    // and, when the selection changes, switches the visible parameter box.
    virtual int DopingModeIndex() const = 0;
    virtual void SetDopingModeIndex(int index) = 0;

    // The text of a box, UTF-8.
    virtual std::string EditText(Box box) const = 0;
    virtual void SetEditText(Box box, const std::string& text) = 0;

    // Options page: the start mode (the doping mode at start, clamps to -1..2), the drawing
    // choice (0 draws when a run ends, 1 on request; clamps to -1..1) and the two ticks.
    virtual int StartModeIndex() const = 0;
    virtual void SetStartModeIndex(int index) = 0;
    virtual int AutoDrawIndex() const = 0;
    virtual void SetAutoDrawIndex(int index) = 0;
    virtual bool IsChecked(Permission tick) const = 0;
    virtual void SetChecked(Permission tick, bool checked) = 0;

    // Repaints the window at once, without running the event loop.
    virtual void RepaintNow() = 0;

    // Message boxes owned by this window (owner "Form1", the window's object name).
    virtual MessageBoxes& Messages() = 0;
};

// Radio-group index rule: below -1 becomes -1 (no selection), above the last item the last item.
constexpr int ClampRadioIndex(int index, int itemCount)
{
    return index < -1 ? -1 : (index > itemCount - 1 ? itemCount - 1 : index);
}

} // namespace fermisim
