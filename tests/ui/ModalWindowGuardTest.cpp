// The window tests' guard against modal windows: a dialog that would block a test until its
// timeout fails the test at once, names itself, and is dismissed; other windows pass.

#include "support/CaseNames.h"
#include "support/ModalWindowGuard.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace fermisim {
namespace {

struct ModalCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* reported;
};

class ModalWindowGuardTest : public ::testing::TestWithParam<ModalCase> {
protected:
    test::ModalWindowGuard guard_;
};

TEST_P(ModalWindowGuardTest, FailsTheTestAndEndsTheDialog)
{
    const std::unique_ptr<QDialog> dialog = GetParam().make();
    ::testing::TestPartResultArray failures;
    int result = -1;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        result = dialog->exec();
    }
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find(GetParam().reported), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModalWindowGuardTest,
    ::testing::Values(
        ModalCase{"MessageBox",
                  [] {
                      return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("確認"),
                                                           QStringLiteral("よろしいですか？"),
                                                           QMessageBox::Yes | QMessageBox::No);
                  },
                  "QMessageBox '確認' saying 'よろしいですか？'"},
        ModalCase{"FileDialog", [] { return std::make_unique<QFileDialog>(nullptr, QStringLiteral("保存")); },
                  "QFileDialog '保存'"},
        ModalCase{"InputDialog", [] { return std::make_unique<QInputDialog>(); }, "QInputDialog"},
        ModalCase{"PlainDialog", [] { return std::make_unique<QDialog>(); }, "QDialog"}),
    test::ByName());

TEST(ModalWindowGuard, LeavesWindowsThatDoNotBlockAlone)
{
    test::ModalWindowGuard guard;
    QDialog dialog;
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
} // namespace fermisim
