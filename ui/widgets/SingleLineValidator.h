#pragma once
// One-line edit boxes: a line break that comes in by pasting or dropping is removed, so no
// value can split a line of a result or options file. Every other character is accepted.

#include <QValidator>

class QLineEdit;

namespace fermisim {

class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Gives every QLineEdit below `window` one shared SingleLineValidator.
void KeepEditsSingleLine(QWidget* window);

} // namespace fermisim
