/*
 * Saves a result set with SaveData and loads it back with LoadData, expecting every header text
 * and every row value to come back exactly. One test runs for each of modes 0 to 2 with awkward
 * texts and rows shaped like a run. Another saves a real Sweep result under a Boltzmann Ge model.
 * Headers are compared through HeaderInWords, and rows are compared value by value without
 * tolerance.
 */
#include "files/FileObjectFixture.h"

#include "calc/Sweep.h"
#include "files/resultset/ResultFiles.h"
#include "base/Conversions.h"

#include <cmath>
#include <iomanip>

namespace fermisim::test {
namespace {

// Rows as a run gives them: temperature to 0.1 K, the Fermi level to 1e-6 eV, the densities
// to 9 significant digits, 1000/T by double division.
std::vector<ResultRow> RowsLikeARun()
{
    std::vector<ResultRow> rows;
    for (int row = 0; row < SweepPointCount; ++row) {
        // Row 0 gives 10.0 K, 1000/T = 100 and a Fermi level of 1.1; row 1 gives 10.1 K, whose
        // 1000/T is left unrounded, so the file must carry its full double.
        const double temperature = RoundFixed1(10.0 + 0.1 * row);
        rows.push_back({temperature, 1000 / temperature, RoundFixed6(1.1 - 0.000111 * row),
                        RoundScientific8(1e16 * std::exp(-row / 700.0)),
                        RoundScientific8(1e-20 * std::exp(row / 150.0))});
    }
    return rows;
}

// Every row loaded equals the row saved, in all five values; the first three that differ
// are named.
void ExpectSameRows(const std::vector<ResultRow>& loaded, const std::vector<ResultRow>& saved)
{
    // Stops before indexing when the counts differ.
    ASSERT_EQ(loaded.size(), saved.size());
    int differingRows = 0;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const ResultRow& a = saved[i];
        const ResultRow& b = loaded[i];
        // Exact equality, so the saved text must carry enough digits to give back the same
        // doubles.
        const bool same = a.temperature == b.temperature && a.inverseTemperature == b.inverseTemperature
                       && a.fermiLevel == b.fermiLevel && a.electronDensity == b.electronDensity
                       && a.holeDensity == b.holeDensity;
        // The count grows only for differing rows, so every difference is counted but only the
        // first three are reported.
        if (!same && ++differingRows <= 3) {
            ADD_FAILURE() << std::setprecision(17) << "row " << i << ": saved " << a.temperature << ' '
                          << a.inverseTemperature << ' ' << a.fermiLevel << ' ' << a.electronDensity << ' '
                          << a.holeDensity << ", loaded " << b.temperature << ' ' << b.inverseTemperature << ' '
                          << b.fermiLevel << ' ' << b.electronDensity << ' ' << b.holeDensity;
        }
    }
    EXPECT_EQ(differingRows, 0);
}

class RoundTripTest : public FileObjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundTripTest, EveryTextAndEveryRowComesBackUnchanged)
{
    const int mode = GetParam();
    ResultHeader header;
    header.numberText = "5";
    // The sample name mixes full-width, half-width, backslash and tilde characters, which must
    // survive the text encoding.
    header.sampleName = "試料①～ｱ\\~";
    header.material = "Si:P";
    // The leading and trailing spaces must come back unstripped.
    header.comment = " 先頭と末尾に空白 ";
    header.conductionType = "ｐ 型";
    header.dopingMode = mode;
    // One text per parameter field of the mode: i = 0 in mode 0 gives "1.5e10", and i = 1 in mode
    // 2 gives "2.5e12".
    for (std::size_t i = 0; i < ParameterFields(mode).size(); ++i)
        header.parameters.push_back(std::to_string(i + 1) + ".5e1" + std::to_string(mode));
    const std::vector<ResultRow> rows = RowsLikeARun();
    files.SaveData(header, rows);

    const LoadedSet loaded = files.LoadData("5");

    // Stops unless the header was read, since the comparisons below would mean nothing otherwise.
    ASSERT_EQ(loaded.reading, HeaderReading::Read);
    EXPECT_EQ(HeaderInWords(loaded.header), HeaderInWords(header));
    ExpectSameRows(loaded.rows, rows);
    EXPECT_EQ(loaded.Warning(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundTripTest, ::testing::Values(0, 1, 2),
                         [](const auto& row) { return "mode" + std::to_string(row.param); });

// A sweep's own result comes back as the run gave it, 1000/T included, under its model.
using SweepRoundTripTest = FileObjectTest;

TEST_F(SweepRoundTripTest, ASweepsResultComesBackAsTheRunGaveIt)
{
    ResultHeader header = DesignHeader(1);
    const CarrierModel model{Statistics::Boltzmann, Crystal::Ge};
    // The parameters of the mode 1 design header drive a real sweep, whose conduction type and
    // model are put into the header before saving.
    const SweepResult result = Sweep(SampleFromTexts(1, header.parameters), model);
    header.conductionType = ConductionTypeText(result.conductionType);
    header.model = model;
    files.SaveData(header, result.rows);

    const LoadedSet loaded = files.LoadData(header.numberText);

    EXPECT_EQ(HeaderInWords(loaded.header), HeaderInWords(header));
    ExpectSameRows(loaded.rows, result.rows);
}

} // namespace
} // namespace fermisim::test
