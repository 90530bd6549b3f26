// The main window's boxes as the adapter sees them: the design texts describe the default
// samples, and every text line of a result file's header belongs to one box of the mode.

#include "calc/CalcTestSupport.h"
#include "support/CaseNames.h"
#include "support/PlainMainWindow.h"

#include "files/resultset/ResultFiles.h"
#include "ui/SampleInput.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace fermisim::test {
namespace {

class DesignTexts : public ::testing::TestWithParam<int> {};

// The window's texts when it opens give the default samples of the calculation tests.
TEST_P(DesignTexts, GiveTheDefaultSample)
{
    const int mode = GetParam();
    PlainMainWindow window;
    window.SetDopingModeIndex(mode);
    SampleInput input;
    EXPECT_PRED_FORMAT2(SameSample, input.ReadForRun(window), DefaultSample(mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, DesignTexts, ::testing::Values(0, 1, 2),
                         [](const auto& row) { return NumberName(row.param); });

struct FieldRow {
    const char* name;
    int mode;
    HeaderLine line;
    Impurity impurity;
    Box box;
};

class FieldBox : public ::testing::TestWithParam<FieldRow> {};

// A save refused for a line names the box its text came from, and a load fills that box.
TEST_P(FieldBox, IsTheBoxOfTheLinesTextInTheMode)
{
    const FieldRow& row = GetParam();
    EXPECT_EQ(BoxNumber(BoxOfHeaderField({"", row.line, row.impurity}, row.mode)), BoxNumber(row.box));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FieldBox,
    ::testing::Values(FieldRow{"Number", 0, HeaderLine::Number, Impurity::Donor1, Box::SampleNumber},
                      FieldRow{"SampleName", 2, HeaderLine::SampleName, Impurity::Donor1, Box::SampleName},
                      FieldRow{"Material", 1, HeaderLine::Material, Impurity::Donor1, Box::Material},
                      FieldRow{"CommentWithoutMode", -1, HeaderLine::Comment, Impurity::Donor1, Box::Comment},
                      FieldRow{"ConductionType", 1, HeaderLine::ConductionType, Impurity::Acceptor2, Box::ConductionType},
                      FieldRow{"OneDonorLevel", 0, HeaderLine::Level, Impurity::Donor1, Box::OneDonorLevel},
                      FieldRow{"OneDonorDensity", 0, HeaderLine::Density, Impurity::Donor1, Box::OneDonorDensity},
                      FieldRow{"PairDonorDensity", 1, HeaderLine::Density, Impurity::Donor1, Box::PairDonorDensity},
                      FieldRow{"PairAcceptorLevel", 1, HeaderLine::Level, Impurity::Acceptor1, Box::PairAcceptorLevel},
                      FieldRow{"FirstDonorOfFour", 2, HeaderLine::Level, Impurity::Donor1, Box::Donor1Level},
                      FieldRow{"SecondDonorLevel", 2, HeaderLine::Level, Impurity::Donor2, Box::Donor2Level},
                      FieldRow{"FirstAcceptorOfFour", 2, HeaderLine::Density, Impurity::Acceptor1, Box::Acceptor1Density},
                      FieldRow{"SecondAcceptorDensity", 2, HeaderLine::Density, Impurity::Acceptor2,
                               Box::Acceptor2Density}),
    ByName());

// Every text line of each mode's header has a box, and no two lines share one.
TEST(FieldBoxes, EachLineOfAModeHasABoxOfItsOwn)
{
    for (int mode = 0; mode <= 2; ++mode) {
        std::vector<HeaderField> fields(IdentificationFields.begin(), IdentificationFields.end());
        fields.insert(fields.end(), ParameterFields(mode).begin(), ParameterFields(mode).end());
        fields.push_back(ConductionTypeField);
        std::set<int> boxes;
        for (const HeaderField& field : fields)
            boxes.insert(BoxNumber(BoxOfHeaderField(field, mode)));
        EXPECT_EQ(boxes.size(), fields.size()) << "mode " << mode;
    }
}

// The boxes of a mode are those of the impurities the calculation lists for it, in its order.
TEST(ModeBoxes, FollowTheImpuritiesOfTheMode)
{
    for (int mode = -1; mode <= 3; ++mode) {
        std::vector<Impurity> ofBoxes;
        for (const ImpurityBoxes& boxes : ImpurityBoxesOfMode(mode))
            ofBoxes.push_back(boxes.impurity);
        const std::span<const Impurity> listed = ImpuritiesOf(mode);
        EXPECT_EQ(ofBoxes, std::vector<Impurity>(listed.begin(), listed.end())) << "mode " << mode;
    }
}

// An impurity the mode lacks has no box there.
TEST(FieldBoxes, AnImpurityTheModeLacksHasNone)
{
    EXPECT_THROW(BoxOfHeaderField({"", HeaderLine::Level, Impurity::Acceptor1}, 0), std::out_of_range);
    EXPECT_THROW(BoxOfHeaderField({"", HeaderLine::Density, Impurity::Donor2}, 1), std::out_of_range);
    EXPECT_THROW(BoxOfHeaderField({"", HeaderLine::Level, Impurity::Donor1}, -1), std::out_of_range);
}

} // namespace
} // namespace fermisim::test
