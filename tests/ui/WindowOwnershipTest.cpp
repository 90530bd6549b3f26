// The windows that stand for a disabled main window stay in front of it: the save and load
// dialogs and the progress window are transient for the main window (the window manager
// keeps them above it) without being its child widgets (which it would disable). And Qt's
// own texts speak Japanese once its translation is loaded.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "ui/widgets/Translations.h"
#include "ui/AboutDialog.h"
#include "ui/LoadDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/ReadmeWindow.h"
#include "ui/SaveDialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <QWindow>

#include <memory>

namespace fermisim {
namespace {

class WindowOwnership : public UiFixture {};

TEST_F(WindowOwnership, DialogsAndProgressAreTransientForTheMainWindow)
{
    const QWindow* main = Main().windowHandle();
    ASSERT_NE(main, nullptr);
    struct Row {
        const char* name;
        QWidget* window;
        bool owned;
    };
    const Row rows[] = {{"save dialog", &Windows().Save(), true},
                        {"load dialog", &Windows().Load(), true},
                        {"progress window", &Windows().Progress(), true},
                        {"about dialog", &Windows().About(), false},
                        {"ReadMe window", &Windows().Readme(), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.window->isWindow());
        EXPECT_EQ(row.window->parentWidget(), nullptr) << "a child window would be disabled with the main window";
        const QWindow* handle = row.window->windowHandle();
        if (row.owned) {
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(handle->transientParent(), main);
            // X11 window managers learn of the owner only for dialog windows.
            EXPECT_EQ(row.window->windowType(), Qt::Dialog);
        } else {
            EXPECT_TRUE(handle == nullptr || handle->transientParent() == nullptr);
        }
    }
    EXPECT_TRUE(Windows().Save().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Windows().Load().windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The save offer after a run opens the dialog and disables the main window only; shown,
// the dialog keeps its owner.
TEST_F(WindowOwnership, OpenSaveDialogStaysUsableAndOwned)
{
    Main().show();
    Group(Main(), "autoDrawGroup").Select(1);
    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes,
                    "mainWindow");
    Press(Main(), "runButton");
    SaveDialog& save = Windows().Save();
    ASSERT_TRUE(save.isVisible());
    EXPECT_FALSE(Main().isEnabled());
    EXPECT_TRUE(save.isEnabled());
    EXPECT_EQ(save.windowHandle()->transientParent(), Main().windowHandle());
    save.hide();
    Main().setEnabled(true);
}

// Qt's texts: the edit boxes' context menu, the buttons of message boxes and dialogs.
TEST(QtTranslation, QtTextsAreJapanese)
{
    ASSERT_TRUE(LoadQtJapanese(*qApp)) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_TRUE(QCoreApplication::translate("QFileDialog", "Save As").contains(QStringLiteral("保存")));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("元に戻す"))) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("貼り付け"))) << texts.join(' ').toStdString();
    // The other window tests read Qt's English texts.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace
} // namespace fermisim
