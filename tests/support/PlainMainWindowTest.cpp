#include "support/CaseNames.h"

#include "support/PlainMainWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fermisim {
namespace {

// The design texts themselves are checked against the main window's form by the window tests.
TEST(PlainMainWindowTest, StartsWithTheDesignTextsInModeZero)
{
    const PlainMainWindow window;
    for (const Box box : AllBoxes())
        EXPECT_EQ(window.EditText(box), DesignText(box)) << "box " << BoxNumber(box);
    EXPECT_EQ(window.DopingModeIndex(), 0);
}

TEST(PlainMainWindowTest, KeepsTexts)
{
    PlainMainWindow window;
    window.SetEditText(Box::SampleNumber, "05");
    window.SetEditText(Box::OneDonorLevel, "");
    EXPECT_EQ(window.EditText(Box::SampleNumber), "05");
    EXPECT_EQ(window.EditText(Box::OneDonorLevel), "");
    EXPECT_EQ(window.EditText(Box::OneDonorDensity), "1e16");
    EXPECT_EQ(DesignText(Box::SampleNumber), "0");
}

struct ModeRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    std::vector<std::pair<Box, std::string>> boxes;  // the mode's boxes afterwards
};

class SetModeTest : public testing::TestWithParam<ModeRow> {};

// The texts go into the mode's boxes in their order, level and density of each impurity;
// texts beyond the mode's boxes are left out, and the boxes beyond the texts and those of
// the other modes keep theirs.
TEST_P(SetModeTest, FillsTheBoxesOfTheModeInOrder)
{
    const ModeRow& row = GetParam();
    PlainMainWindow window;
    window.SetMode(row.mode, row.texts);
    EXPECT_EQ(window.DopingModeIndex(), row.mode);
    for (const Box box : AllBoxes()) {
        std::string expected = DesignText(box);
        for (const auto& [changed, text] : row.boxes) {
            if (changed == box)
                expected = text;
        }
        EXPECT_EQ(window.EditText(box), expected) << "box " << BoxNumber(box);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SetModeTest,
    testing::Values(ModeRow{"ModeZero", 0, {"31", "3e15"}, {{Box::OneDonorLevel, "31"}, {Box::OneDonorDensity, "3e15"}}},
                    ModeRow{"ModeOneTextsBeyondItsBoxes",
                            1,
                            {"32", "4e16", "53", "5e15", "99"},
                            {{Box::PairDonorLevel, "32"},
                             {Box::PairDonorDensity, "4e16"},
                             {Box::PairAcceptorLevel, "53"},
                             {Box::PairAcceptorDensity, "5e15"}}},
                    ModeRow{"ModeTwoFewerTexts", 2, {"33", "6e15", "72"},
                            {{Box::Donor1Level, "33"}, {Box::Donor1Density, "6e15"}, {Box::Donor2Level, "72"}}},
                    ModeRow{"NoMode", -1, {"1", "2"}, {}}),
    test::ByName());

struct ClampRow {
    int requested;
    int mode;
};

class RadioIndexTest : public testing::TestWithParam<ClampRow> {};

TEST_P(RadioIndexTest, DopingModeIsLimitedToTheThreeItems)
{
    PlainMainWindow window;
    window.SetDopingModeIndex(GetParam().requested);
    EXPECT_EQ(window.DopingModeIndex(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Indices, RadioIndexTest, testing::Values(
    ClampRow{-5, -1},
    ClampRow{-1, -1},
    ClampRow{0, 0},
    ClampRow{1, 1},
    ClampRow{2, 2},
    ClampRow{3, 2},
    ClampRow{100, 2}),
    [](const auto& row) { return test::NumberName(row.param.requested); });

TEST(PlainMainWindowTest, RefusesBoxesItDoesNotHave)
{
    PlainMainWindow window;
    for (int number : {0, 20, -1}) {
        const auto box = static_cast<Box>(number);
        EXPECT_THROW(window.EditText(box), std::out_of_range) << "box " << number;
        EXPECT_THROW(window.SetEditText(box, "1"), std::out_of_range) << "box " << number;
        EXPECT_THROW(DesignText(box), std::out_of_range) << "box " << number;
    }
}

} // namespace
} // namespace fermisim
