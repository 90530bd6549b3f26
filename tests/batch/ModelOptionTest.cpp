// run --statistics and --crystal: the model of the sweep, checked against a sweep of the
// same model in this process; the defaults print exactly what no option prints.

#include "BatchTestSupport.h"
#include "calc/Sweep.h"
#include "files/text/ShiftJis.h"
#include "base/Conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim::test {
namespace {

// Every test here appends options to this run. RunsTheSweepOfThatModel expects each non-default
// model to change this sample's output.
const std::vector<std::string> HeavyDonor{"run", "0", "39", "1e20"};

// Takes the arguments by value and appends more, so the shared argument lists stay unchanged. For
// example, With(HeavyDonor, {"--crystal", "Ge"}) gives run 0 39 1e20 --crystal Ge.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(ModelOption, DefaultsPrintWhatNoOptionPrints)
{
    const Outcome plain = RunBatch(HeavyDonor);
    // Names the default statistics and crystal explicitly. The output must equal that of the run
    // with no model options.
    const Outcome spelledOut = RunBatch(With(HeavyDonor, {"--statistics", "boltzmann", "--crystal", "Si"}));
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(spelledOut.status, 0) << spelledOut.err;
    // EXPECT_TRUE on == keeps a mismatch from printing both full outputs; only the message
    // appears.
    EXPECT_TRUE(spelledOut.out == plain.out) << "the default model changed the rows";
}

struct ModelRow {
    const char* name;
    std::vector<std::string> options;
    // The model that Sweep must be given to reproduce what the options ask for.
    CarrierModel model;
};

class ModelOption : public ::testing::TestWithParam<ModelRow> {};

TEST_P(ModelOption, RunsTheSweepOfThatModel)
{
    const ModelRow& row = GetParam();
    const Outcome outcome = RunBatch(With(HeavyDonor, row.options));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    // One line comes before the sweep rows, then there is one line per row.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SweepRows + 1));

    // One donor of 39 meV at 1e20 cm^-3.
    SampleParameters sample;
    sample.donor1 = {LevelFromMilliElectronVolts(39), DensityFromPerCubicCentimetre(1e20)};
    // Runs the same sweep in this process with the row's model, so the batch output is checked
    // against the calculation itself rather than against stored numbers.
    const SweepResult result = Sweep(sample, row.model);
    for (const int i : {0, 2900, SweepRows - 1}) {
        const ResultRow& swept = result.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(lines[static_cast<std::size_t>(i) + 1], FormatGeneral(swept.temperature) + ' '
                                                              + FormatGeneral(swept.fermiLevel) + ' '
                                                              + FormatGeneral(swept.electronDensity) + ' '
                                                              + FormatGeneral(swept.holeDensity))
            << "row " << i;
    }
    // Requires the model to matter for this sample; otherwise the row checks could not tell the
    // requested model from the default one.
    EXPECT_NE(outcome.out, RunBatch(HeavyDonor).out) << "the model made no difference";
}

// Each row pairs command-line options with the model they must select. Option order does not
// matter: the GaAs row gives --crystal before --statistics.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelOption,
    ::testing::Values(ModelRow{"FermiDirac", {"--statistics", "fermi-dirac"}, {Statistics::FermiDirac, Crystal::Si}},
                      ModelRow{"Germanium", {"--crystal", "Ge"}, {Statistics::Boltzmann, Crystal::Ge}},
                      ModelRow{"FermiDiracGalliumArsenide", {"--crystal", "GaAs", "--statistics", "fermi-dirac"},
                               {Statistics::FermiDirac, Crystal::GaAs}},
                      ModelRow{"ReferenceSilicon", {"--crystal", "Si-ref"}, {Statistics::Boltzmann, Crystal::SiReference}}),
    test::ByName());

// A saved set records a model other than the default one in its header's last two lines,
// and show prints the rows the run printed.
TEST(ModelOption, SavedSetRecordsTheModel)
{
    const WorkingFolder folder;
    // Saves as set 3 with Ge, a model other than the default.
    const Outcome run = folder.Run(With(HeavyDonor, {"--crystal", "Ge", "--save", "3"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> header = CrLfLines(ReadBytes(folder.Data() / "data3_00.dat"));
    // Eleven lines, two more than a default-model header for this mode has.
    ASSERT_EQ(header.size(), 11u);
    EXPECT_EQ(header[9], *EncodeShiftJis("%キャリア統計 ボルツマン分布"));
    EXPECT_EQ(header[10], *EncodeShiftJis("%結晶 Ge"));
    // The Ge rows differ from the default ones, so show must print the rows of the model the set
    // records.
    EXPECT_EQ(folder.Run({"show", "3"}).out, run.out);
}

struct WrongRow {
    const char* name;
    std::vector<std::string> options;
    std::string message;
};

class WrongModelOption : public ::testing::TestWithParam<WrongRow> {};

TEST_P(WrongModelOption, IsAUsageError)
{
    const WrongRow& row = GetParam();
    const Outcome outcome = RunBatch(With(HeavyDonor, row.options));
    // Status 2 marks a usage error, as against status 1 for refused or failed saves. Nothing
    // reaches stdout.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // Only the first stderr line is compared; anything after it is not checked.
    EXPECT_EQ(Lines(outcome.err).front(), "fermisim-batch: " + row.message);
}

// Values are case-sensitive, a repeated option is refused rather than the last one winning, and an
// option at the end with no value is refused.
INSTANTIATE_TEST_SUITE_P(
    Options, WrongModelOption,
    ::testing::Values(WrongRow{"UnknownStatistics", {"--statistics", "fermi"},
                               "--statistics must be boltzmann or fermi-dirac, not 'fermi'"},
                      WrongRow{"CrystalInLowerCase", {"--crystal", "ge"}, "--crystal must be Si, Ge, GaAs or Si-ref, not 'ge'"},
                      WrongRow{"CrystalTwice", {"--crystal", "Ge", "--crystal", "Si"}, "option '--crystal' given twice"},
                      WrongRow{"StatisticsWithoutValue", {"--statistics"}, "option '--statistics' needs a value"}),
    test::ByName());

// Both commands that take a model list in their usage every crystal --crystal accepts.
TEST(ModelOption, UsageListsEveryCrystalForRunAndFit)
{
    std::string keys;
    // Joins the keys with '|', adding no bar before the first key because keys is still empty
    // then.
    for (const Crystal crystal : {Crystal::Si, Crystal::Ge, Crystal::GaAs, Crystal::SiReference})
        keys.append(keys.empty() ? "" : "|").append(CrystalKey(crystal));
    const std::string help = RunBatch({"--help"}).out;
    std::vector<std::string> listed;
    // Collects every bracketed --crystal group in the help text, each taken up to its closing
    // bracket.
    for (std::size_t at = help.find("[--crystal "); at != std::string::npos; at = help.find("[--crystal ", at + 1))
        listed.push_back(help.substr(at, help.find(']', at) + 1 - at));
    // There must be exactly two groups, for run and for fit, and each must list all four keys in
    // this order.
    EXPECT_EQ(listed, std::vector<std::string>(2, "[--crystal " + keys + "]"));
}

} // namespace
} // namespace fermisim::test
