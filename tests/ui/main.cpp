// Window tests: one QApplication for the whole run, on the offscreen platform unless
// QT_QPA_PLATFORM names another, with the program's fonts. The user's settings
// (~/.config/fermisim) neither reach nor change a test: each test process, and any program
// it starts, keeps its settings in a folder of its own, removed at its end.

#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    fermisim::SetUpApplicationFonts();
    return RUN_ALL_TESTS();
}
