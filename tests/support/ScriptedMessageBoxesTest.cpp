#include "support/CaseNames.h"

#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <string>

namespace fermisim {
namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(ScriptedMessageBoxesTest, AnswersExpectedBoxesInOrder)
{
    ScriptedMessageBoxes boxes;
    boxes.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, "Form1");
    boxes.Expect("終了しますか？", "お知らせ", MessageButtons::OkCancel, MessageAnswer::Cancel);
    EXPECT_FALSE(boxes.AllAnswered());

    EXPECT_EQ(MessageAnswer::Yes,
              boxes.show({"Form1", "計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo}));
    EXPECT_EQ(MessageAnswer::Cancel, boxes.show({"Form4", "終了しますか？", "お知らせ", MessageButtons::OkCancel}));

    EXPECT_TRUE(boxes.AllAnswered());
    EXPECT_TRUE(boxes.failures.empty()) << boxes.failures.front();
    ASSERT_EQ(2u, boxes.Shown().size());
    EXPECT_EQ("Form4", boxes.Shown()[1].owner);
}

struct RefusalRow {
    const char* name;
    MessageButtons buttons;
    MessageAnswer answer;
};

class UnexpectedBoxTest : public testing::TestWithParam<RefusalRow> {};

TEST_P(UnexpectedBoxTest, IsRecordedAndRefused)
{
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(GetParam().answer, boxes.show({"Form5", "ファイルがありません", "警告", GetParam().buttons}));
    ASSERT_EQ(1u, boxes.failures.size());
    EXPECT_TRUE(Contains(boxes.failures[0], "unexpected")) << boxes.failures[0];
    EXPECT_TRUE(Contains(boxes.failures[0], "ファイルがありません")) << boxes.failures[0];
    EXPECT_TRUE(Contains(boxes.failures[0], "Form5")) << boxes.failures[0];
    EXPECT_EQ(1u, boxes.Shown().size());
}

INSTANTIATE_TEST_SUITE_P(ButtonSets, UnexpectedBoxTest, testing::Values(
    RefusalRow{"Ok", MessageButtons::Ok, MessageAnswer::Ok},
    RefusalRow{"OkCancel", MessageButtons::OkCancel, MessageAnswer::Cancel},
    RefusalRow{"YesNo", MessageButtons::YesNo, MessageAnswer::No}),
    test::ByName());

struct MismatchRow {
    const char* what;
    MessageRequest shown;
    MessageAnswer refusal;
};

void PrintTo(const MismatchRow& row, std::ostream* os)
{
    *os << "different " << row.what;
}

class MismatchingBoxTest : public testing::TestWithParam<MismatchRow> {};

TEST_P(MismatchingBoxTest, IsRecordedWithBothTextsAndRefused)
{
    ScriptedMessageBoxes boxes;
    boxes.Expect("上書きしますか？", "警告", MessageButtons::YesNo, MessageAnswer::Yes, "Form4");
    EXPECT_EQ(GetParam().refusal, boxes.show(GetParam().shown));
    ASSERT_EQ(1u, boxes.failures.size());
    EXPECT_TRUE(Contains(boxes.failures[0], "上書きしますか？")) << boxes.failures[0];
    EXPECT_TRUE(Contains(boxes.failures[0], GetParam().shown.text)) << boxes.failures[0];
    EXPECT_TRUE(boxes.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(Differences, MismatchingBoxTest, testing::Values(
    MismatchRow{"text", {"Form4", "消去しますか？", "警告", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"caption", {"Form4", "上書きしますか？", "お知らせ", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"owner", {"Form1", "上書きしますか？", "警告", MessageButtons::YesNo}, MessageAnswer::No},
    MismatchRow{"buttons", {"Form4", "上書きしますか？", "警告", MessageButtons::OkCancel}, MessageAnswer::Cancel}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(ScriptedMessageBoxesTest, EmptyExpectedOwnerAcceptsAnyOwner)
{
    ScriptedMessageBoxes boxes;
    boxes.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    boxes.showMessage("saveが終了しました");
    EXPECT_TRUE(boxes.failures.empty()) << boxes.failures.front();
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ(std::string(ProgramTitle), boxes.Shown()[0].caption);
    EXPECT_EQ(MessageButtons::Ok, boxes.Shown()[0].buttons);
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
