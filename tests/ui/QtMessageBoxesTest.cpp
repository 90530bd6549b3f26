/*
 * Drives QtMessageBoxes::show through real modal QMessageBox instances: a zero-delay timer finds
 * the box once its modal loop runs, records what it shows, and then clicks a button or sends
 * Escape. The table checks the answer returned for each button set and way of closing, and the
 * second test checks the owner chosen when none is given.
 */
#include "support/CaseNames.h"

#include "ui/widgets/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace fermisim {
namespace {

// What the box looked like while it was open.
struct SeenBox {
    QString owner;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    QString defaultButton;
};

// Waits for the modal box, records it, then lets `answer` press a button or a key.
void AnswerNextBox(SeenBox& seen, std::function<void(QMessageBox&)> answer)
{
    // A zero-delay timer fires only once the event loop runs, which is inside the box's modal
    // loop; `seen` is captured by reference, so it must outlive the box.
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal box yet: try again on the next turn of the loop.
        if (box == nullptr) {
            AnswerNextBox(seen, answer);
            return;
        }
        // The owner is recorded by object name; a box without a parent records an empty name.
        seen.owner = box->parentWidget() ? box->parentWidget()->objectName() : QString();
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (const QAbstractButton* button : box->buttons())
            seen.buttons.append(button->text());
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        answer(*box);
    });
}

std::function<void(QMessageBox&)> Press(const QString& text)
{
    return [text](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        // No button with that text: closing the box anyway keeps the modal loop, and the test,
        // from hanging.
        box.done(0);
    };
}

struct Answering {
    const char* name;
    MessageButtons buttons;
    // Button texts as shown, the first being the one expected as default.
    QStringList texts;
    const char* pressed; // nullptr: the Escape key
    MessageAnswer answer;
};

class QtMessageBoxesAnswer : public ::testing::TestWithParam<Answering> {};

TEST_P(QtMessageBoxesAnswer, ReturnsTheButtonPressed)
{
    const Answering& row = GetParam();
    QWidget owner;
    owner.setObjectName(QStringLiteral("saveDialog"));
    QWidget other;
    other.setObjectName(QStringLiteral("loadDialog"));

    SeenBox seen;
    AnswerNextBox(seen, row.pressed ? Press(QString::fromUtf8(row.pressed)) : [](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape reaches the box as a key press, so the box itself decides which answer it stands
        // for.
        QCoreApplication::sendEvent(&box, &escape);
    });
    QtMessageBoxes messages;
    const MessageAnswer answer = messages.show({&owner, "ファイルが存在しています。上書きしますか？", "警告", row.buttons});

    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(seen.owner, QStringLiteral("saveDialog"));
    EXPECT_EQ(seen.caption, QStringLiteral("警告"));
    EXPECT_EQ(seen.text, QStringLiteral("ファイルが存在しています。上書きしますか？"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    // Both lists are sorted before comparing, so the buttons' order on screen is not checked.
    QStringList shownTexts = seen.buttons;
    QStringList expectedTexts = row.texts;
    shownTexts.sort();
    expectedTexts.sort();
    EXPECT_EQ(shownTexts, expectedTexts);
    EXPECT_EQ(seen.defaultButton, row.texts.front());
}

// Escape answers Ok when Ok is the only button, Cancel for Ok and Cancel, and No for Yes and No.
INSTANTIATE_TEST_SUITE_P(
    Table, QtMessageBoxesAnswer,
    ::testing::Values(
        Answering{"OkClicked", MessageButtons::Ok, {QStringLiteral("OK")}, "OK", MessageAnswer::Ok},
        Answering{"OkByEscape", MessageButtons::Ok, {QStringLiteral("OK")}, nullptr, MessageAnswer::Ok},
        Answering{"OkCancelOkClicked", MessageButtons::OkCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}, "OK", MessageAnswer::Ok},
        Answering{"OkCancelCancelClicked", MessageButtons::OkCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}, "キャンセル",
                  MessageAnswer::Cancel},
        Answering{"OkCancelByEscape", MessageButtons::OkCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}, nullptr,
                  MessageAnswer::Cancel},
        Answering{"YesNoYesClicked", MessageButtons::YesNo, {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}, "はい(&Y)",
                  MessageAnswer::Yes},
        Answering{"YesNoNoClicked", MessageButtons::YesNo, {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}, "いいえ(&N)",
                  MessageAnswer::No},
        Answering{"YesNoByEscape", MessageButtons::YesNo, {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}, nullptr,
                  MessageAnswer::No}),
    test::ByName());

// A box for no owner belongs to the active window.
TEST(QtMessageBoxes, NoOwnerFallsBackToTheActiveWindow)
{
    QWidget active;
    active.setObjectName(QStringLiteral("mainWindow"));
    active.show();
    // Made active explicitly, since showing alone may not activate a window; the assertion stops
    // the test if it still is not.
    QApplication::setActiveWindow(&active);
    ASSERT_EQ(QApplication::activeWindow(), &active);
    SeenBox seen;
    AnswerNextBox(seen, Press(QStringLiteral("OK")));
    QtMessageBoxes messages;
    EXPECT_EQ(messages.show({nullptr, "a < b & c", "エラー", MessageButtons::Ok}), MessageAnswer::Ok);
    EXPECT_EQ(seen.owner, QStringLiteral("mainWindow"));
    // The characters < and & reach the box unchanged.
    EXPECT_EQ(seen.text, QStringLiteral("a < b & c"));
}

} // namespace
} // namespace fermisim
