/*
 * Saves a filled form and result table through the file store, then loads them into a fresh window
 * and store, and checks that every box and every stored row comes back unchanged. The test runs
 * once for each doping mode, 0, 1 and 2. The saving form gets identification texts with wide
 * characters, a backslash and surrounding blanks, and a made-up number in each of the mode's
 * parameter boxes. The loading window starts in another mode, so a restored mode proves that the
 * load reads it. Every row's value must come back exactly equal, not just near.
 */
#include "FileObjectFixture.h"

#include "files/ResultFiles.h"
#include "base/Conversions.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace fermisim::test {
namespace {

constexpr int RunRows = 9901;

class RoundTripTest : public FileObjectTest, public ::testing::WithParamInterface<int> {
protected:
    // Rows as a run stores them (temperature to 0.1 K, the Fermi level to 1e-6 eV, the
    // densities to 9 significant digits), then rows a former load left behind.
    void FillTableLikeARun()
    {
        // Fills every row but the last. Row 3, for example, gets T = 10.3, Ef = 1.099667, and
        // densities cut to nine significant digits.
        for (int row = 0; row < RowCapacity - 1; ++row) {
            const auto i = static_cast<std::size_t>(row);
            if (row < RunRows) {
                files->temperatures[i] = RoundFixed1(10.0 + 0.1 * row);
                files->fermiLevels[i] = RoundFixed6(1.1 - 0.000111 * row);
                files->electronDensities[i] = RoundScientific8(1e16 * std::exp(-row / 700.0));
                files->holeDensities[i] = RoundScientific8(1e-20 * std::exp(row / 150.0));
            } else {
                // Rows from RunRows on get values that no run writes: a negative temperature, such
                // as -9901 for the first of them, a tiny density and a large one. These rows must
                // round-trip as well.
                files->temperatures[i] = -row;
                files->fermiLevels[i] = -0.000123;
                files->electronDensities[i] = 1.5e-300;
                files->holeDensities[i] = 123456789012345.0;
            }
        }
    }
};

TEST_P(RoundTripTest, EveryBoxAndEveryRowComesBackUnchanged)
{
    const int mode = GetParam();
    form.SetDopingModeIndex(mode);
    const std::pair<Box, std::string> identification[] = {
        {Box::SampleNumber, "5"}, {Box::SampleName, "試料①～ｱ\\~"}, {Box::Material, "Si:P"}, {Box::Comment, " 先頭と末尾に空白 "}, {Box::ConductionType, "ｐ 型"}};
    for (const auto& [box, text] : identification)
        form.SetEditText(box, text);
    std::vector<Box> parameterBoxes;
    for (const HeaderField& field : ParameterFields(mode)) {
        // With mode 1, for example, a box numbered 12 gets "12.5e11". Each box's text is
        // different, so a value read into the wrong box would show.
        form.SetEditText(field.box, std::to_string(BoxNumber(field.box)) + ".5e1" + std::to_string(mode));
        parameterBoxes.push_back(field.box);
    }
    FillTableLikeARun();
    ExpectSaveFinished();
    files->SaveData(form);

    PlainMainWindow loadForm(messages);
    loadForm.SetEditText(Box::SampleNumber, "5");
    // Mode 0 loads into mode 2 and the other modes into mode 0, so the window never already holds
    // the saved mode.
    loadForm.SetDopingModeIndex(mode == 0 ? 2 : 0);
    const auto loaded = std::make_unique<ResultStore>(folder.Path());
    // A marker in index 10000, which must survive the load untouched.
    loaded->temperatures[10000] = 42;
    ASSERT_TRUE(loaded->LoadData(loadForm));

    EXPECT_EQ(loadForm.DopingModeIndex(), mode);
    for (const Box box : AllBoxes()) {
        // A box must come back with the saved text if its number is at least ConductionType's, or
        // if it belongs to the mode's parameters. Every other box keeps the text it was designed
        // with.
        const bool restored = BoxNumber(box) >= BoxNumber(Box::ConductionType)
                              || std::find(parameterBoxes.begin(), parameterBoxes.end(), box) != parameterBoxes.end();
        EXPECT_EQ(loadForm.EditText(box), restored ? form.EditText(box) : PlainMainWindow::DesignText(box))
            << "box " << BoxNumber(box);
    }
    int differingRows = 0;
    for (std::size_t i = 0; i < RowCapacity - 1; ++i) {
        const bool same = loaded->temperatures[i] == files->temperatures[i] && loaded->fermiLevels[i] == files->fermiLevels[i]
            && loaded->electronDensities[i] == files->electronDensities[i] && loaded->holeDensities[i] == files->holeDensities[i];
        // Every differing row is counted, but only the first three are printed, at 17 digits, so
        // that a broad failure stays readable.
        if (!same && ++differingRows <= 3) {
            ADD_FAILURE() << std::setprecision(17) << "row " << i << ": saved " << files->temperatures[i] << ' '
                          << files->fermiLevels[i] << ' ' << files->electronDensities[i] << ' ' << files->holeDensities[i]
                          << ", loaded " << loaded->temperatures[i] << ' ' << loaded->fermiLevels[i] << ' '
                          << loaded->electronDensities[i] << ' ' << loaded->holeDensities[i];
        }
    }
    EXPECT_EQ(differingRows, 0);
    EXPECT_EQ(loaded->temperatures[10000], 42) << "row 10000 is never read";
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundTripTest, ::testing::Values(0, 1, 2),
                         [](const auto& row) { return "mode" + std::to_string(row.param); });

} // namespace
} // namespace fermisim::test
