#include "ui/widgets/SingleLineValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace fermisim {

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    const auto isLineBreak = [](QChar character) { return character == u'\n' || character == u'\r'; };
    pos -= static_cast<int>(std::count_if(input.cbegin(), input.cbegin() + pos, isLineBreak));
    input.removeIf(isLineBreak);
    return Acceptable;
}

void KeepEditsSingleLine(QWidget* window)
{
    auto* validator = new SingleLineValidator(window);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->setValidator(validator);
}

} // namespace fermisim
