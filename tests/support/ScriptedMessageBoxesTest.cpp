#include "support/CaseNames.h"

#include "support/ScriptedMessageBoxes.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace fermisim {
namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Windows under the object names of the program's owners of boxes.
struct Owners {
    Owners()
    {
        mainWindow.setObjectName(QStringLiteral("mainWindow"));
        saveDialog.setObjectName(QStringLiteral("saveDialog"));
        loadDialog.setObjectName(QStringLiteral("loadDialog"));
    }

    // The box as the window of that object name asks for it.
    MessageRequest Request(const ShownBox& box)
    {
        for (QWidget* window : {&mainWindow, &saveDialog, &loadDialog}) {
            if (window->objectName().toStdString() == box.owner)
                return {window, box.text, box.caption, box.buttons};
        }
        return {nullptr, box.text, box.caption, box.buttons};
    }

    QWidget mainWindow;
    QWidget saveDialog;
    QWidget loadDialog;
};

TEST(ScriptedMessageBoxesTest, AnswersExpectedBoxesInOrder)
{
    Owners owners;
    ScriptedMessageBoxes boxes;
    boxes.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, "mainWindow");
    boxes.Expect("終了しますか？", "お知らせ", MessageButtons::OkCancel, MessageAnswer::Cancel);
    EXPECT_FALSE(boxes.AllAnswered());

    EXPECT_EQ(MessageAnswer::Yes,
              boxes.show({&owners.mainWindow, "計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo}));
    EXPECT_EQ(MessageAnswer::Cancel,
              boxes.show({&owners.saveDialog, "終了しますか？", "お知らせ", MessageButtons::OkCancel}));

    EXPECT_TRUE(boxes.AllAnswered());
    EXPECT_TRUE(boxes.failures.empty()) << boxes.failures.front();
    ASSERT_EQ(2u, boxes.Shown().size());
    EXPECT_EQ("mainWindow", boxes.Shown()[0].owner);
    EXPECT_EQ("saveDialog", boxes.Shown()[1].owner);
}

struct RefusalRow {
    const char* name;
    MessageButtons buttons;
    MessageAnswer answer;
};

class UnexpectedBoxTest : public testing::TestWithParam<RefusalRow> {};

TEST_P(UnexpectedBoxTest, IsRecordedAndRefused)
{
    Owners owners;
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(GetParam().answer, boxes.show({&owners.loadDialog, "ファイルがありません", "警告", GetParam().buttons}));
    ASSERT_EQ(1u, boxes.failures.size());
    EXPECT_TRUE(Contains(boxes.failures[0], "unexpected")) << boxes.failures[0];
    EXPECT_TRUE(Contains(boxes.failures[0], "ファイルがありません")) << boxes.failures[0];
    EXPECT_TRUE(Contains(boxes.failures[0], "loadDialog")) << boxes.failures[0];
    EXPECT_EQ(1u, boxes.Shown().size());
}

INSTANTIATE_TEST_SUITE_P(ButtonSets, UnexpectedBoxTest, testing::Values(
    RefusalRow{"Ok", MessageButtons::Ok, MessageAnswer::Ok},
    RefusalRow{"OkCancel", MessageButtons::OkCancel, MessageAnswer::Cancel},
    RefusalRow{"YesNo", MessageButtons::YesNo, MessageAnswer::No}),
    test::ByName());

struct MismatchRow {
    const char* what;
    ShownBox shown;
    MessageAnswer refusal;
};

void PrintTo(const MismatchRow& row, std::ostream* os)
{
    *os << "different " << row.what;
}

class MismatchingBoxTest : public testing::TestWithParam<MismatchRow> {};

TEST_P(MismatchingBoxTest, IsRecordedWithBothTextsAndRefused)
{
    Owners owners;
    ScriptedMessageBoxes boxes;
    boxes.Expect("上書きしますか？", "警告", MessageButtons::YesNo, MessageAnswer::Yes, "saveDialog");
    EXPECT_EQ(GetParam().refusal, boxes.show(owners.Request(GetParam().shown)));
    ASSERT_EQ(1u, boxes.failures.size());
    EXPECT_TRUE(Contains(boxes.failures[0], "上書きしますか？")) << boxes.failures[0];
    EXPECT_TRUE(Contains(boxes.failures[0], GetParam().shown.text)) << boxes.failures[0];
    EXPECT_TRUE(boxes.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(Differences, MismatchingBoxTest, testing::Values(
    MismatchRow{"text", {"saveDialog", "消去しますか？", "警告", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"caption", {"saveDialog", "上書きしますか？", "お知らせ", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"owner", {"mainWindow", "上書きしますか？", "警告", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"no owner", {"", "上書きしますか？", "警告", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"buttons", {"saveDialog", "上書きしますか？", "警告", MessageButtons::OkCancel}, MessageAnswer::Cancel}),
    [](const auto& row) { return test::DescriptionName(row.param.what); });

TEST(ScriptedMessageBoxesTest, EmptyExpectedOwnerAcceptsAnyOwner)
{
    ScriptedMessageBoxes boxes;
    boxes.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    boxes.showMessage("saveが終了しました");
    EXPECT_TRUE(boxes.failures.empty()) << boxes.failures.front();
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ(std::string(ProgramTitle), boxes.Shown()[0].caption);
    EXPECT_EQ(MessageButtons::Ok, boxes.Shown()[0].buttons);
    EXPECT_EQ("", boxes.Shown()[0].owner);
}

TEST(ScriptedMessageBoxesTest, UnshownExpectationLeavesScriptUnanswered)
{
    ScriptedMessageBoxes boxes;
    boxes.Expect("Loadが完了しました。", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    EXPECT_FALSE(boxes.AllAnswered());
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
} // namespace fermisim
