// No one-line box of the program lets a line break in: a pasted multi-line text would
// otherwise split a line of a result file or of the options file.

#include "UiFixture.h"

#include "ui/LoadDialog.h"
#include "ui/SaveDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace fermisim {
namespace {

class SingleLineEdits : public UiFixture {};

TEST_F(SingleLineEdits, PastingSeveralLinesGivesOneLineInEveryBox)
{
    QWidget* windows[] = {&Windows().Main(), &Windows().Save(), &Windows().Load()};
    int checked = 0;
    for (QWidget* window : windows) {
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            edit->clear();
            QApplication::clipboard()->setText(QStringLiteral("一行目\r\n二行目\n三"));
            edit->paste();
            EXPECT_EQ(edit->text().toStdString(), "一行目二行目三")
                << window->objectName().toStdString() << "." << edit->objectName().toStdString();
            ++checked;
        }
    }
    // The nineteen boxes of the main window and four boxes in each dialog.
    EXPECT_EQ(checked, 19 + 4 + 4);
}

} // namespace
} // namespace fermisim
