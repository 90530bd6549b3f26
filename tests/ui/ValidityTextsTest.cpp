// The main window's warning after rows that break charge neutrality: the temperatures of the
// rows in its first line, the way out through the options tab in its last, nothing for a
// neutral result.

#include "support/CaseNames.h"
#include "ui/ValidityTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr const char* Opening = "次の温度では電荷中性条件が満たされていません: ";
constexpr const char* Explanation =
    "\nフェルミ準位が帯端を越える範囲で、ボルツマン分布の計算は帯端で止まり、電子濃度（または正孔濃度）が"
    "有効状態密度のままになっています。\nオプションの「計算モデル」タブでフェルミ・ディラック分布を選び、"
    "計算し直してください。";

struct WarningCase {
    const char* name;
    std::vector<RowSpan> unbalanced;
    const char* temperatures;  // as the first line names them; none for no warning
};

class NeutralityWarningText : public ::testing::TestWithParam<WarningCase> {};

TEST_P(NeutralityWarningText, NamesTheTemperaturesOfTheUnbalancedRows)
{
    const WarningCase& c = GetParam();
    SweepResult result;
    for (const double T : {10.0, 10.1, 10.2, 10.3, 10.4})
        result.rows.push_back(RowFromStoredValues(T, 0.5, 1, 1));
    result.unbalanced = c.unbalanced;
    const std::string expected = c.temperatures ? Opening + std::string(c.temperatures) + Explanation : "";
    EXPECT_EQ(NeutralityWarning(result), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, NeutralityWarningText,
    ::testing::Values(WarningCase{"NeutralResult", {}, nullptr},
                      WarningCase{"OneRow", {{2, 2}}, "10.2 K"},
                      WarningCase{"RowsToTheLast", {{3, 4}}, "10.3 K～10.4 K"},
                      WarningCase{"SeveralSpans", {{0, 1}, {3, 3}}, "10 K～10.1 K、10.3 K"}),
    test::ByName());

} // namespace
} // namespace fermisim
