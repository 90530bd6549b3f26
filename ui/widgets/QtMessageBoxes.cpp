#include "ui/widgets/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace fermisim {

namespace {

// The buttons of a set, left to right, with the answer each gives; the first is the default.
std::vector<std::pair<QString, MessageAnswer>> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {{QStringLiteral("OK"), MessageAnswer::Ok}};
    case MessageButtons::OkCancel:
        return {{QStringLiteral("OK"), MessageAnswer::Ok},
                {QStringLiteral("キャンセル"), MessageAnswer::Cancel}};
    case MessageButtons::YesNo:
        return {{QStringLiteral("はい(&Y)"), MessageAnswer::Yes},
                {QStringLiteral("いいえ(&N)"), MessageAnswer::No}};
    }
    return {{QStringLiteral("OK"), MessageAnswer::Ok}};
}

QMessageBox::ButtonRole RoleOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::AcceptRole;
    case MessageAnswer::Cancel:
        return QMessageBox::RejectRole;
    case MessageAnswer::Yes:
        return QMessageBox::YesRole;
    case MessageAnswer::No:
        return QMessageBox::NoRole;
    }
    return QMessageBox::AcceptRole;
}

} // namespace

MessageAnswer QtMessageBoxes::show(const MessageRequest& request)
{
    QMessageBox box(request.owner != nullptr ? request.owner : QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));

    const auto buttons = ButtonsOf(request.buttons);
    std::vector<std::pair<QPushButton*, MessageAnswer>> added;
    for (const auto& [text, answer] : buttons)
        added.emplace_back(box.addButton(text, RoleOf(answer)), answer);
    box.setDefaultButton(added.front().first);
    // Escape and the close button give the last button: Cancel, No, or the single OK.
    box.setEscapeButton(added.back().first);

    box.exec();
    for (const auto& [button, answer] : added) {
        if (box.clickedButton() == button)
            return answer;
    }
    return added.back().second;
}

} // namespace fermisim
