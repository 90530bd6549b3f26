#pragma once
// Enter and Escape in a dialog-like window that is no QDialog: Return or Enter presses the
// push button that has the focus, or else the default button; Escape presses the cancel
// button. The buttons keep their look, since Qt's default and auto-default flags, which
// would draw a frame around them, stay off.

class QPushButton;
class QWidget;

namespace fermisim {

// The keys act in `window` and in every child that leaves them unhandled (edit boxes do).
// The buttons are children of the window; the filter lives as long as the window.
void PressButtonsWithKeys(QWidget& window, QPushButton& defaultButton, QPushButton& cancelButton);

} // namespace fermisim
