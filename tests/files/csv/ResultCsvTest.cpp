// Result rows as CSV: one header naming every column with its unit, the result's name on
// every line (quoted when CSV needs it), numbers in the result files' 15-digit form; the
// charts' export adds what spreadsheet programs need and the ionised fractions.

#include "files/csv/ResultCsv.h"

#include "calc/CrystalModel.h"
#include "calc/SampleParameters.h"
#include "calc/TemperaturePoint.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr const char* Header = "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)\n";

struct CsvCase {
    const char* name;
    std::vector<NamedResult> results;
    std::string expected;  // after the header line
};

void PrintTo(const CsvCase& row, std::ostream* out)
{
    *out << row.name;
}

class ResultCsv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ResultCsv, WritesTheHeaderThenEveryRowOfEveryResult)
{
    EXPECT_EQ(FormatResultCsv(GetParam().results), Header + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultCsv,
    ::testing::Values(
        CsvCase{"NoResult", {}, ""},
        CsvCase{"ResultFileDigits",
                {{"計算結果", {{300, 1000.0 / 300, 0.897123, 9.97123456e15, 2.5e-7}}}},
                "計算結果,300,3.33333333333333,0.897123,9.97123456E15,2.5E-7\n"},
        CsvCase{"ZeroDensity", {{"a", {{10, 100, 1.148881, 5027173.56, 0}}}}, "a,10,100,1.148881,5027173.56,0\n"},
        CsvCase{"ResultsInOrder",
                {{"first", {{10, 100, 1, 2, 3}, {10.1, 1000 / 10.1, 1, 2, 3}}}, {"second", {{20, 50, 0.5, 1e16, 1e4}}}},
                "first,10,100,1,2,3\nfirst,10.1,99.009900990099,1,2,3\nsecond,20,50,0.5,1E16,10000\n"},
        CsvCase{"NameWithCommaAndQuote",
                {{"試料 \"A\", 2 回目", {{10, 100, 1, 2, 3}}}},
                "\"試料 \"\"A\"\", 2 回目\",10,100,1,2,3\n"},
        CsvCase{"NameWithLineBreak", {{"a\nb", {{10, 100, 1, 2, 3}}}}, "\"a\nb\",10,100,1,2,3\n"}),
    test::ByName());

// Degenerate rows: a seventh column marks them, in every result's rows once any result
// has one; a result without them leaves the column empty.
TEST(ResultCsvValidity, MarksDegenerateRowsInAColumnOfTheirOwn)
{
    const std::vector<NamedResult> results{
        {"a ※縮退", {{10, 100, 1, 2, 3}, {10.1, 1000 / 10.1, 1, 2, 3}, {10.2, 1000 / 10.2, 1, 2, 3}}, {{1, 2}}},
        {"b", {{20, 50, 0.5, 1e16, 1e4}}}};
    EXPECT_EQ(FormatResultCsv(results), "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³),縮退 (Ef が帯端から 3kT 以内)\n"
                                        "a ※縮退,10,100,1,2,3,\n"
                                        "a ※縮退,10.1,99.009900990099,1,2,3,※縮退\n"
                                        "a ※縮退,10.2,98.0392156862745,1,2,3,※縮退\n"
                                        "b,20,50,0.5,1E16,10000,\n");
}

struct NameCase {
    const char* name;
    int mode;
    std::vector<std::string> texts;  // the mode's boxes in order
    const char* expected;
};

void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << row.name;
}

class RunName : public ::testing::TestWithParam<NameCase> {};

// The parameters as typed come back through the calculation's J and m^-3.
TEST_P(RunName, ListsTheImpuritiesOfTheMode)
{
    const NameCase& row = GetParam();
    EXPECT_EQ(ResultName(BatchRunSource, ImpuritiesOfMode(SampleFromTexts(row.mode, row.texts)), CarrierModel{}, {}), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RunName,
    ::testing::Values(NameCase{"OneDonor", 0, {"39", "1e16"}, "計算結果 (D 39 meV 1E16)"},
                      NameCase{"DonorAndAcceptor", 1, {"39", "1e16", "45.5", "2.5e15"},
                               "計算結果 (D 39 meV 1E16, A 45.5 meV 2.5E15)"},
                      NameCase{"TwoOfEach",
                               2,
                               {"39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"},
                               "計算結果 (D1 39 meV 2E15, D2 100 meV 2E15, A1 45 meV 1E15, A2 100 meV 1E15)"},
                      NameCase{"Undoped", 0, {"39", "0"}, "計算結果 (D 39 meV 0)"},
                      // Densities below 1e15 take the same form as the larger ones.
                      NameCase{"LightDoping", 1, {"45", "1e10", "45", "123456.5"},
                               "計算結果 (D 45 meV 1E10, A 45 meV 1.234565E5)"}),
    test::ByName());

// Densities in the charts' names always carry their power of ten, whatever their size; the
// names the batch program prints keep the result files' general form.
TEST(DensityInName, IsAlwaysAPowerOfTen)
{
    const std::pair<double, const char*> rows[] = {
        {1e14, "1E14"},          {8e14, "8E14"},   {2.5e15, "2.5E15"}, {1e16, "1E16"},
        {123456789e8, "1.23456789E16"}, {1e-3, "1E-3"}, {5, "5E0"},        {0, "0"}};
    for (const auto& [density, expected] : rows)
        EXPECT_EQ(DensityInName(density), expected) << density;
}

TEST(ImpuritySummary, NumbersOnlyTwoOfAKind)
{
    const ImpurityLevel donor1{ImpurityKind::Donor, 1, 0, 39, 1e14};
    const ImpurityLevel donor2{ImpurityKind::Donor, 2, 0, 100, 2e15};
    const ImpurityLevel acceptor{ImpurityKind::Acceptor, 1, 0, 45.5, 8e14};
    EXPECT_EQ(ImpuritySummary({}), "");
    EXPECT_EQ(ImpuritySummary({donor1, acceptor}), "D 39 meV 1E14, A 45.5 meV 8E14");
    EXPECT_EQ(ImpuritySummary({donor1, donor2, acceptor}), "D1 39 meV 1E14, D2 100 meV 2E15, A 45.5 meV 8E14");
}

// One name for a result wherever a CSV or the readout shows it: the impurities of a run, a
// model other than the default one after them, and the validity mark last; a loaded set is
// named by its sample and number alone.
TEST(ResultName, AddsImpuritiesModelAndValidityMarkInThatOrder)
{
    const std::vector<ImpurityLevel> donor{{ImpurityKind::Donor, 1, 0, 39, 1e16}};
    const CarrierModel germanium{Statistics::FermiDirac, Crystal::Ge};
    const std::vector<RowSpan> degenerate{{3, 7}};
    struct Case {
        std::string source;
        std::vector<ImpurityLevel> impurities;
        CarrierModel model;
        std::vector<RowSpan> degenerate;
        const char* expected;
    };
    const Case cases[] = {
        {BatchRunSource, donor, {}, {}, "計算結果 (D 39 meV 1E16)"},
        {"計算 2", donor, {}, {}, "計算 2 (D 39 meV 1E16)"},
        {BatchRunSource, donor, germanium, {}, "計算結果 (D 39 meV 1E16) フェルミ・ディラック分布・Ge"},
        {BatchRunSource, donor, germanium, degenerate, "計算結果 (D 39 meV 1E16) フェルミ・ディラック分布・Ge ※縮退"},
        {BatchRunSource, {}, {}, {}, "計算結果"},
        {LoadedResultName("試料A", "3"), {}, {}, {}, "試料A (No.3)"},
        {LoadedResultName("", "05"), {}, {}, degenerate, "No.05 ※縮退"},
        {LoadedResultName("試料A", "3"), {}, germanium, {}, "試料A (No.3) フェルミ・ディラック分布・Ge"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(ResultName(row.source, row.impurities, row.model, row.degenerate), row.expected) << row.expected;
}

TEST(LoadedName, IsTheSampleAndItsNumber)
{
    EXPECT_EQ(LoadedResultName("試料A", "3"), "試料A (No.3)");
    EXPECT_EQ(LoadedResultName("", "05"), "No.05");
}

// A sample name of an older set, saved before names had a limit, is cut to its first 60
// characters (not bytes: a kanji is never split); the number stays.
TEST(LoadedName, CutsALongSampleNameAndKeepsTheNumber)
{
    std::string kanji60;
    for (int i = 0; i < 60; ++i)
        kanji60 += "試";
    EXPECT_EQ(LoadedResultName(kanji60, "3"), kanji60 + " (No.3)");
    EXPECT_EQ(LoadedResultName(kanji60 + "料", "3"), kanji60 + "… (No.3)");
    EXPECT_EQ(LoadedResultName(std::string(131'000, 'x'), "10"), std::string(60, 'x') + "… (No.10)");
}

// The charts' export for spreadsheet programs: a byte-order mark, CR LF line ends, and the
// ionised fraction of each impurity beside the columns of the batch program's CSV. The
// impurities below sit where the fractions are known: a donor at the Fermi level is ionised
// to 1/3, an acceptor to 1/5, a donor kT ln 2 above it to 1/2; nine digits are written.
TEST(SpreadsheetCsv, AddsTheIonisedFractionOfEveryImpurityInItsColumn)
{
    const double T = 300;
    const double fermiLevel = 0.3;  // eV above Ev
    const ResultRow row = RowFromStoredValues(T, fermiLevel, 1e16, 1e5);
    const auto near = [&](ImpurityKind kind, int number, double aboveInKT) {
        const CrystalModel silicon;
        const long double kT = silicon.Boltzmann() * static_cast<long double>(T);
        const long double level = fermiLevel * static_cast<long double>(silicon.Charge()) + aboveInKT * kT;
        const double ionisation =
            static_cast<double>(kind == ImpurityKind::Donor ? BandGapAt(silicon, T) - level : level);
        return ImpurityLevel{kind, number, ionisation, 0, 1e16};
    };
    const ImpurityLevel donor1 = near(ImpurityKind::Donor, 1, 0);
    const ImpurityLevel donor2 = near(ImpurityKind::Donor, 2, std::log(2.0));
    const ImpurityLevel acceptor1 = near(ImpurityKind::Acceptor, 1, 0);
    const ImpurityLevel acceptor2 = near(ImpurityKind::Acceptor, 2, 0);
    const std::string bom = "\xEF\xBB\xBF";
    const std::string columns = "結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³)";
    const std::string values = ",300,3.33333333333333,0.3,1E16,100000";

    struct Case {
        const char* name;
        std::vector<ExportedResult> results;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"no result", {}, bom + columns + "\r\n"},
        {"one donor",
         {{{"a", {row}}, {donor1}, {}}},
         bom + columns + ",N_D⁺/N_D\r\n" + "a" + values + ",0.333333333\r\n"},
        {"a donor and an acceptor, two rows",
         {{{"試料 \"A\", 2", {row, row}}, {donor1, acceptor1}, {}}},
         bom + columns + ",N_D⁺/N_D,N_A⁻/N_A\r\n" + "\"試料 \"\"A\"\", 2\"" + values + ",0.333333333,0.2\r\n"
             + "\"試料 \"\"A\"\", 2\"" + values + ",0.333333333,0.2\r\n"},
        {"one and two of each: numbered columns, empty fields",
         {{{"a", {row}}, {donor1, acceptor1}, {}}, {{"b", {row}}, {donor1, donor2, acceptor1, acceptor2}, {}}},
         bom + columns + ",N_D1⁺/N_D1,N_D2⁺/N_D2,N_A1⁻/N_A1,N_A2⁻/N_A2\r\n" + "a" + values
             + ",0.333333333,,0.2,\r\n" + "b" + values + ",0.333333333,0.5,0.2,0.2\r\n"},
        {"a result without impurities beside one with a donor",
         {{{"none", {row}}, {}, {}}, {{"a", {row}}, {donor1}, {}}},
         bom + columns + ",N_D⁺/N_D\r\n" + "none" + values + ",\r\n" + "a" + values + ",0.333333333\r\n"},
        {"no impurities at all", {{{"none", {row}}, {}, {}}}, bom + columns + "\r\n" + "none" + values + "\r\n"},
    };
    for (const Case& one : cases)
        EXPECT_EQ(FormatSpreadsheetCsv(one.results), one.expected) << one.name;
}

// The fractions follow the model each result was solved with: germanium's smaller gap puts
// silicon's donor level elsewhere against the same Fermi level.
TEST(SpreadsheetCsv, TakesTheModelOfEachResult)
{
    const ResultRow row = RowFromStoredValues(300, 0.3, 1e10, 1e5);
    const CarrierModel model{Statistics::FermiDirac, Crystal::Ge};
    const CrystalModel germanium(model);
    const double ionisation =
        static_cast<double>(BandGapAt(germanium, 300) - 0.3 * static_cast<long double>(germanium.Charge()));
    const ImpurityLevel donor{ImpurityKind::Donor, 1, ionisation, 0, 1e16};
    const std::string germaniumCsv = FormatSpreadsheetCsv({{{"ge", {row}}, {donor}, model}});
    EXPECT_TRUE(germaniumCsv.ends_with(",0.333333333\r\n")) << germaniumCsv;
    const std::string siliconCsv = FormatSpreadsheetCsv({{{"si", {row}}, {donor}, {}}});
    EXPECT_FALSE(siliconCsv.ends_with(",0.333333333\r\n")) << siliconCsv;
}

// Measured points follow the results in the same columns: the density under n or p by its
// carrier, the fraction and validity fields empty, the uncertainty in the last column.
TEST(SpreadsheetCsv, ListsMeasuredPointsAfterTheResults)
{
    const ResultRow row = RowFromStoredValues(10, 1.1, 2, 0);
    const ImpurityLevel donor{ImpurityKind::Donor, 1, 0.045 * 1.609e-19, 45, 1e16};
    const NamedMeasurement electrons{"測定 a.csv", {Carrier::Electrons, {{100, 2e15, 1e14}, {250, 8e15, 0}}}};
    const NamedMeasurement holes{"測定 b.csv", {Carrier::Holes, {{50, 3e12, 0}}}};
    const std::string csv = FormatSpreadsheetCsv({{{"run", {row}}, {donor}, {}}}, {electrons, holes});
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(csv.substr(start, end - start));
    ASSERT_EQ(lines.size(), 5u) << csv;
    EXPECT_TRUE(lines[0].ends_with(",N_D⁺/N_D,測定の不確かさ (cm⁻³)")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("run,10,")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(",")) << "a result row leaves the uncertainty empty: " << lines[1];
    EXPECT_EQ(lines[2], "測定 a.csv,100,10,,2E15,,,100000000000000");
    EXPECT_EQ(lines[3], "測定 a.csv,250,4,,8E15,,,");
    EXPECT_EQ(lines[4], "測定 b.csv,50,20,,,3000000000000,,");
}

} // namespace
} // namespace fermisim
