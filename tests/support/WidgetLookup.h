#pragma once
// Reaching controls and windows by their object names, as the window tests do. A name that
// is not there throws, so the test fails with the name instead of following a null pointer.

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace fermisim::test {

// The descendant of `parent` with this object name and type.
template <typename Control = QWidget>
Control& Child(const QObject& parent, const char* name)
{
    auto* control = parent.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        std::string missing = "no control ";
        missing.append(name).append(" in ").append(parent.objectName().toStdString());
        throw std::runtime_error(missing);
    }
    return *control;
}

// The top-level window of the application with this object name.
inline QWidget& TopLevelWindow(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name))
            return *window;
    }
    throw std::runtime_error(std::string("no window ").append(name));
}

} // namespace fermisim::test
