#pragma once
// The main window's sample boxes as the box adapter sees them: the doping
// mode and the texts of its nineteen boxes. The desktop window implements it over its
// widgets; tests implement it over plain fields.

#include "ui/SampleBoxes.h"

#include <string>

namespace fermisim {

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
};

} // namespace fermisim
