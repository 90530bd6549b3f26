// run --save refuses a sample name, material or comment that a one-line box of the window
// could not hold: such a text would add a header line and the set could not be loaded.

#include "BatchTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

struct ControlRow {
    const char* name;
    const char* option;
    std::string text;
};

class ControlCharacter : public ::testing::TestWithParam<ControlRow> {};

TEST_P(ControlCharacter, IsRefusedBeforeAnythingIsRunOrWritten)
{
    const ControlRow& row = GetParam();
    const WorkingFolder folder;
    const Outcome outcome = folder.Run({"run", "0", "39", "1e16", "--save", "3", row.option, row.text});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(std::string("the text of ") + row.option), std::string::npos) << outcome.err;
    EXPECT_TRUE(FolderEntries(folder.Data()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ControlCharacter,
    ::testing::Values(ControlRow{"LineFeedInSample", "--sample", "試料\n二行目"},
                      ControlRow{"CarriageReturnInMaterial", "--material", "Si\r"},
                      ControlRow{"TabInComment", "--comment", "a\tb"},
                      ControlRow{"EndOfFileMarkerInComment", "--comment", "前\x1a後"},
                      ControlRow{"DeleteInSample", "--sample", "x\x7fy"}),
    ByName());

// The texts that look unusual but fit one line are kept: blanks, full-width forms, a
// leading "--", half-width katakana.
TEST(ControlCharacter, OrdinaryTextsAreSaved)
{
    const WorkingFolder folder;
    const Outcome outcome = folder.Run({"run", "0", "39", "1e16", "--save", "3", "--sample", " 試料　Ａ ", "--material",
                                        "ｼﾘｺﾝ", "--comment", "--help"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FolderEntries(folder.Data()).size(), 11u);
}

} // namespace
} // namespace fermisim::test
