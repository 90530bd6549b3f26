// Window tests: one QApplication for the whole run, on the offscreen platform unless
// QT_QPA_PLATFORM names another, with the program's fonts.

#include "platform/qt/Fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    fermisim::SetUpApplicationFonts();
    return RUN_ALL_TESTS();
}
