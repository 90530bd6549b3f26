#include "ui/widgets/DialogKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace fermisim {

namespace {

// Sees the key presses that reach the window: its own, and those its children passed on.
class ButtonKeys : public QObject {
public:
    ButtonKeys(QWidget& window, QPushButton& defaultButton, QPushButton& cancelButton)
        : QObject(&window), window_(window), defaultButton_(defaultButton), cancelButton_(cancelButton)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter of the keypad is Enter; with Ctrl, Alt or Shift it is another key.
        if ((key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)).toInt() != 0)
            return false;
        QPushButton* pressed = nullptr;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(window_.focusWidget());
            pressed = focused ? focused : &defaultButton_;
        } else if (key->key() == Qt::Key_Escape) {
            pressed = &cancelButton_;
        }
        if (!pressed || !pressed->isEnabled())
            return false;
        // A held key repeats; one press is one click.
        if (!key->isAutoRepeat())
            pressed->click();
        return true;
    }

private:
    QWidget& window_;
    QPushButton& defaultButton_;
    QPushButton& cancelButton_;
};

} // namespace

void PressButtonsWithKeys(QWidget& window, QPushButton& defaultButton, QPushButton& cancelButton)
{
    window.installEventFilter(new ButtonKeys(window, defaultButton, cancelButton));
}

} // namespace fermisim
