#include "support/CaseNames.h"

#include "support/PlainMainWindow.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace fermisim {
namespace {

// The design texts themselves are checked against the main window's form by the window tests.
TEST(PlainMainWindowTest, StartsWithTheDesignValues)
{
    ScriptedMessageBoxes boxes;
    const PlainMainWindow window(boxes);
    for (const Box box : AllBoxes())
        EXPECT_EQ(PlainMainWindow::DesignText(box), window.EditText(box)) << "box " << BoxNumber(box);
    EXPECT_EQ(0, window.DopingModeIndex());
    EXPECT_EQ(0, window.StartModeIndex());
    EXPECT_EQ(0, window.AutoDrawIndex());
    EXPECT_TRUE(window.IsChecked(Permission::ChangeSampleNumberAndName));
    EXPECT_TRUE(window.IsChecked(Permission::WriteComment));
}

TEST(PlainMainWindowTest, KeepsTextsAndChecks)
{
    ScriptedMessageBoxes boxes;
    PlainMainWindow window(boxes);
    window.SetEditText(Box::SampleNumber, "05");
    window.SetEditText(Box::OneDonorLevel, "");
    window.SetChecked(Permission::WriteComment, false);
    EXPECT_EQ("05", window.EditText(Box::SampleNumber));
    EXPECT_EQ("", window.EditText(Box::OneDonorLevel));
    EXPECT_EQ("1e16", window.EditText(Box::OneDonorDensity));
    EXPECT_TRUE(window.IsChecked(Permission::ChangeSampleNumberAndName));
    EXPECT_FALSE(window.IsChecked(Permission::WriteComment));
    EXPECT_EQ("0", PlainMainWindow::DesignText(Box::SampleNumber));
}

struct ClampRow {
    int requested;
    int doping;   // RadioGroup2 and RadioGroup1: three items
    int autoDraw; // RadioGroup3: two items
};

class RadioIndexTest : public testing::TestWithParam<ClampRow> {};

TEST_P(RadioIndexTest, ClampsToTheItems)
{
    ScriptedMessageBoxes boxes;
    PlainMainWindow window(boxes);
    window.SetDopingModeIndex(GetParam().requested);
    window.SetStartModeIndex(GetParam().requested);
    window.SetAutoDrawIndex(GetParam().requested);
    EXPECT_EQ(GetParam().doping, window.DopingModeIndex());
    EXPECT_EQ(GetParam().doping, window.StartModeIndex());
    EXPECT_EQ(GetParam().autoDraw, window.AutoDrawIndex());
}

INSTANTIATE_TEST_SUITE_P(Indices, RadioIndexTest, testing::Values(
    ClampRow{-5, -1, -1},
    ClampRow{-1, -1, -1},
    ClampRow{0, 0, 0},
    ClampRow{1, 1, 1},
    ClampRow{2, 2, 1},
    ClampRow{3, 2, 1},
    ClampRow{100, 2, 1}),
    [](const auto& row) { return test::NumberName(row.param.requested); });

TEST(PlainMainWindowTest, CountsRepaintsAndOwnsTheGivenBoxes)
{
    ScriptedMessageBoxes boxes;
    PlainMainWindow window(boxes);
    EXPECT_EQ(0, window.repaintCount);
    window.RepaintNow();
    window.RepaintNow();
    EXPECT_EQ(2, window.repaintCount);
    EXPECT_EQ(&boxes, &window.Messages());
}

TEST(PlainMainWindowTest, RefusesControlsItDoesNotHave)
{
    ScriptedMessageBoxes boxes;
    PlainMainWindow window(boxes);
    for (int number : {0, 20, -1}) {
        const auto box = static_cast<Box>(number);
        EXPECT_THROW(window.EditText(box), std::out_of_range) << "box " << number;
        EXPECT_THROW(window.SetEditText(box, "1"), std::out_of_range) << "box " << number;
        EXPECT_THROW(PlainMainWindow::DesignText(box), std::out_of_range) << "box " << number;
    }
    EXPECT_THROW(window.IsChecked(static_cast<Permission>(0)), std::out_of_range);
    EXPECT_THROW(window.SetChecked(static_cast<Permission>(3), true), std::out_of_range);
}

} // namespace
} // namespace fermisim
