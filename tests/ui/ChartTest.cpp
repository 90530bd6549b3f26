/*
 * Tests for the chart widget and the four result charts, driven through their public calls and the
 * QCustomPlot objects behind them. ChartSeries tests check where AddPoint places each point, using
 * the arrival number as y. Axis tests format labels and generate ticks straight from an axis's
 * ticker, with no drawing. The ShownChart fixture shows a 600 by 400 chart with ten points and
 * sends synthetic mouse moves and menu actions to it. The ResultChartsTest fixture builds
 * ResultCharts over four page widgets, fills a result table ended by a 0 K row, and draws it while
 * recording the progress callbacks.
 */
#include "support/CaseNames.h"
#include "support/WidgetLookup.h"

#include "calc/SweepResult.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/widgets/Chart.h"
#include "ui/ResultCharts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace fermisim {
namespace {

// %.17g gives enough significant digits to tell any two doubles apart, so failures show values
// that differ only in the last bits. The longest output, such as -2.2250738585072014e-308, is 24
// characters, which fits in 40.
std::string Full(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Exact comparison of doubles that prints both to full precision.
#define EXPECT_SAME_DOUBLE(actual, expected)                                                              \
    EXPECT_TRUE((actual) == (expected)) << #actual " = " << Full(actual) << ", expected " << Full(expected)

// --- Insertion rule -------------------------------------------------------------------

struct InsertionCase {
    const char* name;
    std::vector<double> xs;          // x of each added point; its y is the arrival number
    std::vector<int> returned;       // index AddPoint reports for each point
    std::vector<double> orderOfY;    // arrival numbers in the series' final order
};

// gtest finds this overload by argument-dependent lookup and uses it to describe a parameter in
// failure output. Printing only the name keeps the three vectors out of the message.
void PrintTo(const InsertionCase& row, std::ostream* out)
{
    *out << row.name;
}

class InsertionRule : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(InsertionRule, KeepsPointsSortedByXAfterEqualOnes)
{
    const InsertionCase& row = GetParam();
    Chart chart;
    ChartSeries& series = chart.AddSeries(QStringLiteral("first"), Qt::red);
    std::vector<int> returned;
    // Each y is its arrival index, so the order of the y values at the end shows where every point
    // went, including the order among equal x.
    for (std::size_t i = 0; i < row.xs.size(); ++i)
        returned.push_back(series.AddPoint(row.xs[i], static_cast<double>(i)));

    // AddPoint's return value is the index the point held right after it was inserted, before any
    // later insertion moved it.
    EXPECT_EQ(returned, row.returned);
    ASSERT_EQ(series.Count(), static_cast<int>(row.xs.size()));
    std::vector<double> orderOfY;
    for (const ChartPoint& point : series.Points())
        orderOfY.push_back(point.y);
    EXPECT_EQ(orderOfY, row.orderOfY);
    // This holds for any row, independent of the expected table: x never decreases along the
    // series.
    for (int i = 1; i < series.Count(); ++i)
        EXPECT_LE(series.Points()[i - 1].x, series.Points()[i].x) << "at " << i;
}

// A trace of EqualXInsidePlacedAfter: after x = 1, 2, 2, 3 the series is 1, 2, 2, 3. The second 1
// goes after the existing 1 at index 1. The third 2 then goes after both 2s, at index 4, which
// gives y in the order 0, 4, 1, 2, 5, 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, InsertionRule,
    ::testing::Values(
        InsertionCase{"Ascending", {1, 2, 3, 4}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        InsertionCase{"Descending", {4, 3, 2, 1}, {0, 0, 0, 0}, {3, 2, 1, 0}},
        InsertionCase{"EqualXAppends", {5, 5, 5}, {0, 1, 2}, {0, 1, 2}},
        // An equal x that is not the last goes after the points it equals (upper bound).
        InsertionCase{"EqualXInsidePlacedAfter", {1, 2, 2, 3, 1, 2}, {0, 1, 2, 3, 1, 4}, {0, 4, 1, 2, 5, 3}},
        InsertionCase{"SecondSetInterleaves", {1, 2, 3, 1, 2, 3}, {0, 1, 2, 1, 3, 5}, {0, 3, 1, 4, 2, 5}},
        InsertionCase{"SecondSetBetween", {1, 2, 3, 1.5, 2.5, 3.5}, {0, 1, 2, 1, 3, 5}, {0, 3, 1, 4, 2, 5}},
        InsertionCase{"SmallerThanAll", {2, 3, 1, 0}, {0, 1, 0, 0}, {3, 2, 0, 1}},
        InsertionCase{"Negative", {-1, -3, -2}, {0, 0, 1}, {1, 2, 0}}),
    test::ByName());

// Clear empties only that series and keeps it in its slot, so references taken earlier still point
// to the same series and the count stays 2.
TEST(ChartSeries, ClearEmptiesOnlyThatSeries)
{
    Chart chart;
    ChartSeries& first = chart.AddSeries(QStringLiteral("first"), Qt::red);
    ChartSeries& second = chart.AddSeries(QStringLiteral("second"), Qt::green);
    first.AddPoint(1, 2);
    second.AddPoint(3, 4);
    first.Clear();
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Count(), 1);
    EXPECT_EQ(&chart.Series(0), &first);
    EXPECT_EQ(&chart.Series(1), &second);
    EXPECT_EQ(chart.SeriesCount(), 2);
}

// --- Label formats --------------------------------------------------------------------

struct LabelCase {
    double value;
    AxisLabelFormat format;
    const char* expected;
};

// Shows the value at full precision and names the format in pattern notation. Any format other
// than Scientific is printed with the grouped pattern.
void PrintTo(const LabelCase& row, std::ostream* out)
{
    *out << Full(row.value) << (row.format == AxisLabelFormat::Scientific ? " 0.###e-###" : " #,##0.###e-###");
}

class LabelFormat : public ::testing::TestWithParam<LabelCase> {};

// The comparison uses std::string so that gtest prints the actual label as text when the check
// fails.
TEST_P(LabelFormat, MatchesThePattern)
{
    const LabelCase& row = GetParam();
    EXPECT_EQ(FormatAxisLabel(row.value, row.format).toStdString(), std::string(row.expected))
        << "value " << Full(row.value);
}

// These short aliases keep each row of the table below on one line.
constexpr auto Sci = AxisLabelFormat::Scientific;
constexpr auto Grouped = AxisLabelFormat::GroupedScientific;

// Worked rows: 1234.6 has the mantissa 1.2346, which rounds to 1.235 and gives 1.235e3. 9999.7 has
// the mantissa 9.9997, which rounds to 10, so the exponent rises to 4 and the label is 1e4. The
// lambda names each case by its format and by test::NumberName of its value.
INSTANTIATE_TEST_SUITE_P(
    Rows, LabelFormat,
    ::testing::Values(LabelCase{1e16, Sci, "1e16"}, LabelCase{2.5e-7, Sci, "2.5e-7"},
                      LabelCase{1234, Sci, "1.234e3"}, LabelCase{1234.6, Sci, "1.235e3"},
                      LabelCase{1.2346e-12, Sci, "1.235e-12"},
                      // Rounding the mantissa carries into the exponent.
                      LabelCase{9999.7, Sci, "1e4"}, LabelCase{1, Sci, "1e0"}, LabelCase{0.5, Sci, "5e-1"},
                      LabelCase{0, Sci, "0e0"}, LabelCase{-3e-5, Sci, "-3e-5"},
                      LabelCase{-42000, Sci, "-4.2e4"}, LabelCase{1e-300, Sci, "1e-300"},
                      LabelCase{std::numeric_limits<double>::denorm_min(), Sci, "4.941e-324"},
                      LabelCase{1.7e308, Sci, "1.7e308"}, LabelCase{1e16, Grouped, "1e16"},
                      LabelCase{123456, Grouped, "1.235e5"}, LabelCase{0.6, Grouped, "6e-1"},
                      LabelCase{1.1, Grouped, "1.1e0"}, LabelCase{-0.25, Grouped, "-2.5e-1"}),
    [](const auto& row) { return (row.param.format == Grouped ? "Grouped_" : "Scientific_") + test::NumberName(row.param.value); });

// Asks the axis's ticker for the ticks of a range directly, in the C locale with format 'g' and
// precision 6, so the labels do not depend on the widget's size or on drawing. The sub ticks are
// collected and then dropped.
QVector<QString> TickLabels(QCPAxis* axis, const QCPRange& range)
{
    QVector<double> ticks;
    QVector<double> subTicks;
    QVector<QString> labels;
    axis->ticker()->generate(range, QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks, &labels);
    return labels;
}

// lower and upper give the axis range; labels lists the expected tick labels, in order.
struct LogTicksCase {
    const char* name;
    double lower;
    double upper;
    std::vector<const char*> labels;
};

void PrintTo(const LogTicksCase& row, std::ostream* out)
{
    *out << row.name;
}

class LogTicks : public ::testing::TestWithParam<LogTicksCase> {};

// Puts the left axis on a logarithmic scale with scientific labels, then compares the whole label
// list for the row's range.
TEST_P(LogTicks, LabelEveryFewDecadesInTheLabelFormat)
{
    const LogTicksCase& row = GetParam();
    Chart chart;
    chart.SetLeftAxis({.scale = AxisScale::Logarithmic, .labels = AxisLabelFormat::Scientific});
    QStringList expected;
    for (const char* label : row.labels)
        expected << QString::fromLatin1(label);
    const QStringList labels = TickLabels(chart.Plot()->yAxis, QCPRange(row.lower, row.upper)).toList();
    EXPECT_EQ(labels, expected) << labels.join(QLatin1Char(' ')).toStdString();
}

// In ThirtyDecades, the labels fall on exponents that are multiples of five inside -12 to 18, from
// 1e-10 to 1e15; 1e20 lies outside the range. In Subnormal, they fall every ten decades, starting
// at 1e-320.
INSTANTIATE_TEST_SUITE_P(
    Rows, LogTicks,
    ::testing::Values(
        LogTicksCase{"EveryDecade", 1e3, 1e7, {"1e3", "1e4", "1e5", "1e6", "1e7"}},
        // The default view of a density axis: thirty decades, one label every five.
        LogTicksCase{"ThirtyDecades", 1e-12, 1e18, {"1e-10", "1e-5", "1e0", "1e5", "1e10", "1e15"}},
        // Zoomed down to the subnormal minority densities: powers that underflow to zero are
        // left out, the others keep their labels.
        LogTicksCase{"Subnormal",
                     1e-322,
                     1e-250,
                     {"1e-320", "1e-310", "1e-300", "1e-290", "1e-280", "1e-270", "1e-260", "1e-250"}},
        // A Fermi level of 0.5 to 1.2 eV lies within one decade: evenly spaced labels.
        LogTicksCase{"WithinOneDecade", 0.5, 1.15, {"5e-1", "6e-1", "7e-1", "8e-1", "9e-1", "1e0", "1.1e0"}}),
    test::ByName());

// Between labels every five decades and labels every decade, the sub ticks change from skipped
// powers of ten to multiples of a power.
TEST(ChartAxis, SubTicksFallOnTheSkippedDecadesOrOnTwoToNineTimesAPower)
{
    Chart chart;
    chart.SetLeftAxis({.scale = AxisScale::Logarithmic});
    QVector<double> ticks;
    QVector<double> subTicks;
    // Labels every five decades: a sub tick at each of the other 25 powers of ten in view.
    chart.Plot()->yAxis->ticker()->generate(QCPRange(1e-12, 1e18), QLocale::c(), QLatin1Char('g'), 6, ticks,
                                            &subTicks, nullptr);
    // The range 1e-12 to 1e18 holds 31 powers of ten. Six of them (-10, -5, 0, 5, 10, 15) carry
    // labels, which leaves 25 sub ticks.
    EXPECT_EQ(subTicks.size(), 25);
    for (double subTick : subTicks) {
        // A sub tick is a power of ten when its log10 is an integer within 1e-9. lround then gives
        // that exponent for the modulus. A negative exponent that is not a multiple of five still
        // leaves a nonzero remainder.
        const double exponent = std::log10(subTick);
        EXPECT_NEAR(exponent, std::round(exponent), 1e-9) << Full(subTick);
        EXPECT_NE(static_cast<long>(std::lround(exponent)) % 5, 0) << Full(subTick);
    }

    // Labels every decade: sub ticks at 2..9 times each power.
    chart.Plot()->yAxis->ticker()->generate(QCPRange(1e3, 1e7), QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks,
                                            nullptr);
    // From 1e3 to 1e7 there are four decades, each with sub ticks at 2 to 9 times its power: 4 × 8
    // = 32. Index 7 closes the first decade at 9e3.
    ASSERT_EQ(subTicks.size(), 32);
    EXPECT_SAME_DOUBLE(subTicks.front(), 2e3);
    EXPECT_SAME_DOUBLE(subTicks[7], 9e3);
    EXPECT_SAME_DOUBLE(subTicks.back(), 9e6);
}

// Scientific labels also apply on a linear axis: zero prints as 0e0 and the tick at 2e16 as 2e16.
TEST(ChartAxis, LinearTicksUseTheLabelFormat)
{
    Chart chart;
    chart.SetLeftAxis({.labels = AxisLabelFormat::Scientific});
    const QVector<QString> labels = TickLabels(chart.Plot()->yAxis, QCPRange(0, 4e16));
    EXPECT_TRUE(labels.contains(QStringLiteral("0e0"))) << labels.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("2e16"))) << labels.join(QLatin1Char(' ')).toStdString();
}

// The last three checks cover properties the test never sets, so they hold the chart's own
// defaults for the left axis's title font, tick label font and title colour.
TEST(ChartAxis, SettingsReachThePlot)
{
    Chart chart;
    chart.SetBottomAxis({.title = QStringLiteral("温度（ｋ）"), .inverted = true});
    chart.SetLeftAxis({.title = QStringLiteral("電荷密度　(1 / cm^3)"), .scale = AxisScale::Logarithmic});
    const QCustomPlot* plot = chart.Plot();
    EXPECT_EQ(plot->xAxis->label(), QStringLiteral("温度（ｋ）"));
    EXPECT_TRUE(plot->xAxis->rangeReversed());
    EXPECT_EQ(plot->xAxis->scaleType(), QCPAxis::stLinear);
    EXPECT_EQ(plot->yAxis->label(), QStringLiteral("電荷密度　(1 / cm^3)"));
    EXPECT_FALSE(plot->yAxis->rangeReversed());
    EXPECT_EQ(plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(plot->yAxis->labelFont().pixelSize(), 12);
    EXPECT_EQ(plot->yAxis->tickLabelFont().family(), QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_EQ(plot->yAxis->labelColor(), QColor(Qt::black));
}

// --- Values a logarithmic axis cannot show ----------------------------------------------

TEST(ChartLogAxis, ZerosAndNegativesLeaveGapsAndKeepTheRest)
{
    // Zeros and negatives sit at indices 1, 3 and 5, mixed in with positive values, and include a
    // trailing zero.
    Chart chart;
    chart.SetLeftAxis({.scale = AxisScale::Logarithmic});
    ChartSeries& series = chart.AddSeries(QStringLiteral("first"), Qt::red);
    const std::vector<ChartPoint> added = {{1, 1e3}, {2, 0}, {3, 1e5}, {4, -2}, {5, 1e7}, {6, 0}};
    for (const ChartPoint& point : added)
        series.AddPoint(point.x, point.y);
    chart.Replot();

    // The series keeps the values as given; the plot gets a gap for each one it cannot show.
    EXPECT_SAME_DOUBLE(series.Points()[1].y, 0.0);
    EXPECT_SAME_DOUBLE(series.Points()[3].y, -2.0);
    const auto data = series.Graph()->data();
    // The graph keeps one entry per point, so the gaps are NaN entries and are not dropped.
    ASSERT_EQ(data->size(), static_cast<int>(added.size()));
    for (int i = 0; i < data->size(); ++i) {
        const QCPGraphData& point = *(data->constBegin() + i);
        EXPECT_SAME_DOUBLE(point.key, added[i].x);
        if (added[i].y > 0)
            EXPECT_SAME_DOUBLE(point.value, added[i].y);
        else
            EXPECT_TRUE(std::isnan(point.value)) << "row " << i << " value " << Full(point.value);
    }

    // The y range fits only the values the log axis can show, 1e3 to 1e7. The x range still covers
    // x = 6, whose y is a gap.
    const QCPRange range = chart.Plot()->yAxis->range();
    EXPECT_TRUE(QCPRange::validRange(range));
    EXPECT_SAME_DOUBLE(range.lower, 1e3);
    EXPECT_SAME_DOUBLE(range.upper, 1e7);
    const QCPRange xRange = chart.Plot()->xAxis->range();
    EXPECT_SAME_DOUBLE(xRange.lower, 1.0);
    EXPECT_SAME_DOUBLE(xRange.upper, 6.0);
}

// decades caps how many decades below the largest value the default log view reaches; lower and
// upper give the expected range.
struct DefaultViewCase {
    const char* name;
    std::vector<double> ys;
    int decades;
    double lower;
    double upper;
};

void PrintTo(const DefaultViewCase& row, std::ostream* out)
{
    *out << row.name;
}

class LogDefaultView : public ::testing::TestWithParam<DefaultViewCase> {};

// Each default view must be a range QCustomPlot accepts, and its bounds are compared exactly.
TEST_P(LogDefaultView, IsAValidRange)
{
    const DefaultViewCase& row = GetParam();
    Chart chart;
    chart.SetLeftAxis({.scale = AxisScale::Logarithmic, .defaultDecades = row.decades});
    ChartSeries& series = chart.AddSeries(QStringLiteral("first"), Qt::red);
    for (std::size_t i = 0; i < row.ys.size(); ++i)
        series.AddPoint(static_cast<double>(i), row.ys[i]);
    chart.Replot();
    const QCPRange range = chart.Plot()->yAxis->range();
    EXPECT_TRUE(QCPRange::validRange(range)) << Full(range.lower) << " .. " << Full(range.upper);
    EXPECT_SAME_DOUBLE(range.lower, row.lower);
    EXPECT_SAME_DOUBLE(range.upper, row.upper);
}

// Traced rows: FitsData spans 2e3 to 5e10, under 30 decades, so the view is the data's min and
// max. SubnormalCut reaches from 1e16 down only to 1e16 / 1e30, leaving out 4.9e-324 and 1e-200.
// OneValue widens to one decade on each side of 1e5. OnlyZeros and Empty, with nothing positive,
// fall back to 1 to 10.
INSTANTIATE_TEST_SUITE_P(
    Rows, LogDefaultView,
    ::testing::Values(
        DefaultViewCase{"FitsData", {2e3, 5e10, 7e6}, 30, 2e3, 5e10},
        // The minority density near the smallest subnormal double would span 340 decades.
        DefaultViewCase{"SubnormalCut", {4.9e-324, 1e-200, 1e16}, 30, 1e16 / 1e30, 1e16},
        DefaultViewCase{"FewerDecades", {1e-5, 1e16}, 10, 1e16 / 1e10, 1e16},
        DefaultViewCase{"OnlyZeros", {0, 0, -1}, 30, 1, 10},
        DefaultViewCase{"OneValue", {1e5, 0}, 30, 1e4, 1e6},
        DefaultViewCase{"Empty", {}, 30, 1, 10}),
    test::ByName());

// --- Mouse, menu, export ----------------------------------------------------------------

class ShownChart : public ::testing::Test {
protected:
    // The chart is sized and shown, and the pending events are processed, before Replot. This
    // gives the axes their real on-screen geometry, so coordsToPixels in the tests matches where
    // the mouse events land. The points run from (1, 10) to (10, 100).
    void SetUp() override
    {
        chart.resize(600, 400);
        series = &chart.AddSeries(QStringLiteral("first"), Qt::red);
        for (int i = 1; i <= 10; ++i)
            series->AddPoint(i, 10.0 * i);
        chart.show();
        QCoreApplication::processEvents();
        chart.Replot();
    }

    // The event is sent synchronously to the plot widget, so the readout has already updated when
    // the next line checks it. The real cursor never moves.
    void MoveMouse(QPointF position)
    {
        QMouseEvent move(QEvent::MouseMove, position, chart.Plot()->mapToGlobal(position), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart.Plot(), &move);
    }

    // Finds an action by its visible text and returns nullptr when none matches. This is why the
    // tests assert non-null before they trigger an action.
    QAction* MenuAction(const QString& text)
    {
        for (QAction* action : chart.ContextMenu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    Chart chart;
    ChartSeries* series = nullptr;
};

// A pointer 2 px right and 1 px down of (4, 40) still reads out that point. The widget's corner at
// (2, 2) lies outside the axes, so the readout empties.
TEST_F(ShownChart, ReadoutShowsTheNearestPoint)
{
    const QPointF onPoint = series->Graph()->coordsToPixels(4, 40);
    MoveMouse(onPoint + QPointF(2, 1));
    EXPECT_EQ(chart.ReadoutText(), QStringLiteral("first  x = 4.000  y = 40.000"));

    MoveMouse(series->Graph()->coordsToPixels(7, 70));
    EXPECT_EQ(chart.ReadoutText(), QStringLiteral("first  x = 7.000  y = 70.000"));

    MoveMouse(QPointF(2, 2));
    EXPECT_TRUE(chart.ReadoutText().isEmpty()) << chart.ReadoutText().toStdString();
}

// The empty string in the list stands for the separator action, whose text is empty.
TEST_F(ShownChart, ContextMenuOffersSaveAndReset)
{
    const QStringList expected = {QStringLiteral("PNG で保存…"),     QStringLiteral("PDF で保存…"),
                                  QStringLiteral("白い背景で書き出す"), QString(),
                                  QStringLiteral("表示を元に戻す"),     QStringLiteral("横軸を対数目盛りにする"),
                                  QStringLiteral("縦軸を対数目盛りにする"), QStringLiteral("別ウィンドウで表示")};
    QStringList texts;
    for (const QAction* action : chart.ContextMenu()->actions())
        texts << action->text();
    EXPECT_EQ(texts, expected);
}

// The scale ticks follow the axes' settings and switch one axis at a time; a value the
// new scale cannot show becomes a gap, the view fits the rest.
TEST_F(ShownChart, ScaleTicksSwitchOneAxis)
{
    series->AddPoint(11, 0);
    chart.SetLeftAxis({.scale = AxisScale::Logarithmic});
    chart.Replot();
    QAction* logLeft = MenuAction(QStringLiteral("縦軸を対数目盛りにする"));
    QAction* logBottom = MenuAction(QStringLiteral("横軸を対数目盛りにする"));
    ASSERT_NE(logLeft, nullptr);
    ASSERT_NE(logBottom, nullptr);
    EXPECT_TRUE(logLeft->isChecked());
    EXPECT_FALSE(logBottom->isChecked());
    EXPECT_EQ(chart.Plot()->yAxis->range().lower, 10.0) << "0 is a gap on the logarithmic axis";

    logLeft->trigger();
    EXPECT_EQ(chart.LeftScale(), AxisScale::Linear);
    EXPECT_EQ(chart.Plot()->yAxis->scaleType(), QCPAxis::stLinear);
    EXPECT_EQ(chart.Plot()->yAxis->range().lower, 0.0) << "the linear axis shows the 0";
    EXPECT_EQ(chart.BottomScale(), AxisScale::Linear);

    logBottom->trigger();
    EXPECT_EQ(chart.Plot()->xAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(chart.Plot()->xAxis->range().upper, 11.0);
    EXPECT_EQ(chart.LeftScale(), AxisScale::Linear);
}

// With the tick set, both exports are drawn on white, the screen keeps its gradient.
TEST_F(ShownChart, WhiteBackgroundForExportsOnly)
{
    // The gradient makes the top-left pixel non-white both on screen and in an export made before
    // the option is turned on.
    chart.SetGradient(QColor(0, 0, 128), QColor(0, 128, 0));
    chart.Replot();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("a.png"));
    // Exports the PNG and reads back pixel (1, 1). An empty returned string means the export
    // succeeded.
    const auto corner = [&] {
        EXPECT_EQ(chart.ExportPng(png), QString());
        return QImage(png).pixelColor(1, 1);
    };
    EXPECT_NE(corner(), QColor(Qt::white));
    QAction* white = MenuAction(QStringLiteral("白い背景で書き出す"));
    ASSERT_NE(white, nullptr);
    white->trigger();
    EXPECT_TRUE(chart.WhiteExportBackground());
    EXPECT_EQ(corner(), QColor(Qt::white));
    // grab renders the widget as it is on screen, so the white option must not reach it.
    const QImage screen = chart.Plot()->grab().toImage();
    EXPECT_NE(screen.pixelColor(1, 1), QColor(Qt::white)) << "the screen keeps the gradient";
}

// The copy window draws what the chart draws, follows later drawings and clearing, and
// goes with the chart.
TEST(ChartCopyWindow, FollowsTheSourceAndClosesWithIt)
{
    auto source = std::make_unique<Chart>();
    source->SetTitle(QStringLiteral("n-T"));
    source->SetLeftAxis({.scale = AxisScale::Logarithmic});
    ChartSeries& first = source->AddSeries(QStringLiteral("first"), Qt::red, {.legend = QStringLiteral("電子 1")});
    for (int i = 1; i <= 5; ++i)
        first.AddPoint(i, 1e10 * i);
    source->Replot();

    // QPointer becomes null when the window is destroyed; the last check depends on this.
    QPointer<QWidget> window = source->OpenCopyWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(source->OpenCopyWindow(), window.data()) << "a second call shows the same copy";
    Chart* copy = window->findChild<Chart*>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Title(), QStringLiteral("n-T"));
    ASSERT_EQ(copy->SeriesCount(), 1);
    EXPECT_EQ(copy->Series(0).Count(), 5);
    EXPECT_EQ(copy->Series(0).Graph()->pen().color(), QColor(Qt::red));
    EXPECT_EQ(copy->LeftScale(), AxisScale::Logarithmic);
    EXPECT_TRUE(copy->Plot()->legend->visible()) << "the copy names its single curve";

    // The copy's own scale stays when the source draws again.
    copy->SetLeftScale(AxisScale::Linear);
    ChartSeries& second = source->AddSeries(QStringLiteral("second"), Qt::blue, {.legend = QStringLiteral("電子 2")});
    second.AddPoint(1, 3e10);
    source->Replot();
    ASSERT_EQ(copy->SeriesCount(), 2);
    EXPECT_EQ(copy->Series(1).Points().front().y, 3e10);
    EXPECT_EQ(copy->LeftScale(), AxisScale::Linear);

    // RemoveSeriesFrom(0) removes every series of the source, and the next Replot carries the
    // removal to the copy.
    source->RemoveSeriesFrom(0);
    source->Replot();
    EXPECT_EQ(copy->SeriesCount(), 0);

    // Larger than the chart it copies, the copy's text grows with it; the source keeps its own.
    source->resize(400, 300);
    window->resize(1200, 1200);
    QCoreApplication::processEvents();
    // The expected factor 3 equals 1200 / 400 of the widths; the ratio of the heights, 1200 / 300,
    // would be 4.
    EXPECT_EQ(copy->Plot()->xAxis->tickLabelFont().pixelSize(), 3 * source->Plot()->xAxis->tickLabelFont().pixelSize());
    EXPECT_EQ(copy->Plot()->legend->font().pixelSize(), 3 * source->Plot()->legend->font().pixelSize());

    // Deleting the source chart must delete the window too, which nulls the QPointer.
    source.reset();
    EXPECT_FALSE(window) << "the copy closes with its chart";
}

// The ranges read right after SetUp are the default view, and x 1 to 10 equals the data's min and
// max. The reset must restore both ranges exactly after a pan and a zoom.
TEST_F(ShownChart, ResetReturnsToTheDefaultView)
{
    const QCPRange x = chart.Plot()->xAxis->range();
    const QCPRange y = chart.Plot()->yAxis->range();
    EXPECT_SAME_DOUBLE(x.lower, 1.0);
    EXPECT_SAME_DOUBLE(x.upper, 10.0);
    chart.Plot()->xAxis->setRange(3, 4);
    chart.Plot()->yAxis->scaleRange(0.1);
    QAction* reset = MenuAction(QStringLiteral("表示を元に戻す"));
    ASSERT_NE(reset, nullptr);
    reset->trigger();
    EXPECT_EQ(chart.Plot()->xAxis->range(), x);
    EXPECT_EQ(chart.Plot()->yAxis->range(), y);
}

TEST_F(ShownChart, ZoomAndDragAreOn)
{
    const QCP::Interactions interactions = chart.Plot()->interactions();
    EXPECT_TRUE(interactions.testFlag(QCP::iRangeZoom));
    EXPECT_TRUE(interactions.testFlag(QCP::iRangeDrag));
}

// The PNG is rendered at three times the plot's size. The PDF is checked only by its magic header.
TEST_F(ShownChart, SavesPngAndPdf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("chart.png"));
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    ASSERT_EQ(chart.ExportPng(png), QString());
    ASSERT_EQ(chart.ExportPdf(pdf), QString());
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), chart.Plot()->size() * 3);
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.read(5) == "%PDF-");
}

// An export whose file cannot be written returns the file system's cause and leaves no file.
TEST_F(ShownChart, ExportsThatCannotWriteReturnTheCause)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const bool pdf : {false, true}) {
        const QString path = folder.filePath(QStringLiteral("missing/chart.") + (pdf ? "pdf" : "png"));
        SCOPED_TRACE(path.toStdString());
        QSaveFile probe(path);
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
        EXPECT_EQ(pdf ? chart.ExportPdf(path) : chart.ExportPng(path), probe.errorString());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// The margins are 2 % of each dimension: 800 × 0.02 = 16 on the left and right, 500 × 0.02 = 10 on
// the top and bottom.
TEST_F(ShownChart, MarginsFollowTheSize)
{
    chart.SetMarginPercent(2);
    chart.resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.Plot()->plotLayout()->margins(), QMargins(16, 10, 16, 10));
}

// --- The four result charts --------------------------------------------------------------

class ResultChartsTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so messages and pages already exist when
    // charts receives them.
    ResultChartsTest() : charts(&pages[0], &pages[1], &pages[2], &pages[3], messages) {}

    // Rows 0..count-1 at T = 10 K + row (not a sweep: distinct, easy numbers), then a row
    // with T = 0 that ends the rows to draw, then a row that must never be read.
    void FillRows(int count)
    {
        // Two rows follow the 25 data rows: the all-zero row, which ends the rows to draw, and a T
        // = 999 row, whose values would show up in any series that read past the end.
        table.clear();
        for (int i = 0; i < count; ++i)
            table.push_back(RowFromStoredValues(10.0 + i, 1.1 - 0.01 * i, 1e10 * (i + 1), i == 0 ? 0.0 : 1e-300 * i));
        table.push_back({0, 0, 0, 0, 0});
        table.push_back(RowFromStoredValues(999, 1, 1, 1));
    }

    // The order is the inverse-temperature charts first, densities before the level. The expected
    // colours and points in the tests below follow this order.
    std::vector<ChartSeries*> SixSeries() const
    {
        return {&charts.DensityByInverseTemperature()->Series(0), &charts.DensityByInverseTemperature()->Series(1),
                &charts.LevelByInverseTemperature()->Series(0),   &charts.DensityByTemperature()->Series(0),
                &charts.DensityByTemperature()->Series(1),        &charts.LevelByTemperature()->Series(0)};
    }

    // The drawing's progress: (row, count) before each row.
    std::vector<std::pair<int, int>> Draw()
    {
        // The table is passed with name for the name, the description and the export name. The
        // callback records every progress call in order.
        std::vector<std::pair<int, int>> progress;
        charts.Draw({table, name, name, name, {}, {}}, [&progress](int drawn, int count) { progress.emplace_back(drawn, count); });
        return progress;
    }

    ScriptedMessageBoxes messages;
    QWidget pages[4];
    ResultCharts charts;
    std::vector<ResultRow> table;
    // The name, description and export name the table is drawn under.
    QString name = QStringLiteral("計算結果");
};

void ExpectNearColour(const QColor& actual, const QColor& expected, const char* where)
{
    // A gradient's edge pixels can differ by a few levels from its end colours, so an exact
    // compare would be too strict.
    constexpr int Tolerance = 4;  // per channel, for the gradient's first and last pixel
    EXPECT_TRUE(std::abs(actual.red() - expected.red()) <= Tolerance &&
                std::abs(actual.green() - expected.green()) <= Tolerance &&
                std::abs(actual.blue() - expected.blue()) <= Tolerance)
        << where << ": " << actual.name().toStdString() << ", expected " << expected.name().toStdString();
}

struct ChartSettings {
    int number;
    const char* objectName;
    const char16_t* title;
    const char16_t* bottomTitle;
    const char16_t* leftTitle;
    QCPAxis::ScaleType leftScale;
    bool bottomInverted;
    QColor gradientStart;
    QColor gradientEnd;
};

// Rows are numbered 1 to 4, in the order that AllCharts returns the charts and the pages were
// passed.
TEST_F(ResultChartsTest, FixedSettingsOfTheFourCharts)
{
    const ChartSettings rows[] = {
        {1, "densityByInverseTemperatureChart", u"電荷濃度の温度依存特性", u"温度の逆数\u3000(1000/K）",
         u"電荷密度\u3000(1 / cm^3)", QCPAxis::stLogarithmic, false, Qt::white, QColor(128, 128, 255)},
        {2, "levelByInverseTemperatureChart", u"フェルミ準位の温度特性", u"温度の逆数(1000/T)", u"フェルミ準位(eV)",
         QCPAxis::stLinear, false, Qt::white, QColor(255, 128, 255)},
        {3, "densityByTemperatureChart", u"電荷濃度の温度特性", u"温度（ｋ）", u"電荷濃度（１/ｃｍ＾３）",
         QCPAxis::stLinear, true, QColor(128, 128, 255), Qt::white},
        {4, "levelByTemperatureChart", u"フェルミ準位", u"", u"", QCPAxis::stLogarithmic, true, QColor(255, 128, 255),
         Qt::white},
    };
    const std::array<Chart*, 4> all = charts.AllCharts();
    for (const ChartSettings& row : rows) {
        const Chart* chart = all[row.number - 1];
        const QCustomPlot* plot = chart->Plot();
        SCOPED_TRACE(row.number);
        EXPECT_EQ(chart->objectName(), QLatin1String(row.objectName));
        EXPECT_EQ(chart->parentWidget(), &pages[row.number - 1]);
        const auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromUtf16(row.title));
        EXPECT_EQ(plot->xAxis->label(), QString::fromUtf16(row.bottomTitle));
        EXPECT_EQ(plot->yAxis->label(), QString::fromUtf16(row.leftTitle));
        EXPECT_EQ(plot->xAxis->scaleType(), QCPAxis::stLinear);
        EXPECT_EQ(plot->yAxis->scaleType(), row.leftScale);
        EXPECT_EQ(plot->xAxis->rangeReversed(), row.bottomInverted);
        EXPECT_FALSE(plot->yAxis->rangeReversed());
        // The corners of the picture lie outside the axes: pure background.
        const QImage picture = chart->Plot()->toPixmap(400, 300).toImage();
        ExpectNearColour(picture.pixelColor(0, 299), row.gradientStart, "bottom left");
        ExpectNearColour(picture.pixelColor(399, 0), row.gradientEnd, "top right");
    }
    // These checks show that the label format applies per chart: log with scientific labels,
    // linear with scientific labels, and log again where the level's range includes 1e0.
    EXPECT_EQ(TickLabels(charts.DensityByInverseTemperature()->Plot()->yAxis, QCPRange(1e3, 1e7)).constFirst(),
              QStringLiteral("1e3"));
    EXPECT_EQ(TickLabels(charts.DensityByTemperature()->Plot()->yAxis, QCPRange(0, 4e16)).constFirst(),
              QStringLiteral("0e0"));
    EXPECT_TRUE(TickLabels(charts.LevelByTemperature()->Plot()->yAxis, QCPRange(0.5, 1.2)).contains(QStringLiteral("1e0")));
}

// Before any drawing, each series already exists with its name, a 2 px pen in its colour, no
// scatter markers and no points.
TEST_F(ResultChartsTest, SixSeriesInOrderWithTheirColours)
{
    struct SeriesRow {
        const char* name;
        QColor colour;
    };
    const SeriesRow rows[] = {{"electronsByInverseTemperature", QColor(255, 9, 46)},
                              {"holesByInverseTemperature", QColor(0, 128, 0)},
                              {"levelByInverseTemperature", QColor(128, 128, 255)},
                              {"electronsByTemperature", QColor(255, 0, 0)},
                              {"holesByTemperature", QColor(0, 128, 0)},
                              {"levelByTemperature", QColor(128, 128, 255)}};
    const std::vector<ChartSeries*> six = SixSeries();
    EXPECT_EQ(charts.DensityByInverseTemperature()->SeriesCount(), 2);
    EXPECT_EQ(charts.LevelByInverseTemperature()->SeriesCount(), 1);
    EXPECT_EQ(charts.DensityByTemperature()->SeriesCount(), 2);
    EXPECT_EQ(charts.LevelByTemperature()->SeriesCount(), 1);
    for (std::size_t i = 0; i < six.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(six[i]->Name(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(six[i]->Graph()->pen().color(), rows[i].colour);
        EXPECT_EQ(six[i]->Graph()->pen().width(), 2);
        EXPECT_EQ(six[i]->Graph()->scatterStyle().shape(), QCPScatterStyle::ssNone);
        EXPECT_EQ(six[i]->Count(), 0);
    }
    // The density charts name their curves with label widgets, as the next test checks, instead of
    // the plot's legend.
    EXPECT_FALSE(charts.DensityByInverseTemperature()->Plot()->legend->visible());
}

TEST_F(ResultChartsTest, LegendLabelsStandInsideTheDensityCharts)
{
    struct LegendRow {
        const Chart* chart;
        const char* name;
        QPoint place;
        const char16_t* text;
        QColor colour;
    };
    const LegendRow rows[] = {
        {charts.DensityByInverseTemperature(), "holeLegendLabel", {472, 32}, u"―\u3000正孔濃度", QColor(0, 128, 0)},
        {charts.DensityByInverseTemperature(), "electronLegendLabel", {472, 48}, u"―\u3000電子濃度", QColor(255, 0, 0)},
        {charts.DensityByTemperature(), "holeLegendLabel", {456, 40}, u"―\u3000正孔濃度", QColor(0, 128, 0)},
        {charts.DensityByTemperature(), "electronLegendLabel", {456, 56}, u"―\u3000電子濃度", QColor(255, 0, 0)},
    };
    for (const LegendRow& row : rows) {
        SCOPED_TRACE(row.name);
        // test::Child throws with the label's name if the chart lacks it.
        const auto* label = &test::Child<QLabel>(*row.chart, row.name);
        EXPECT_EQ(label->parentWidget(), row.chart);
        EXPECT_EQ(label->geometry(), QRect(row.place, QSize(75, 12)));
        EXPECT_EQ(label->text(), QString::fromUtf16(row.text));
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), row.colour);
        EXPECT_FALSE(label->autoFillBackground());
    }
}

// With 25 rows, the zero row and the row after it count neither toward progress nor toward the
// points.
TEST_F(ResultChartsTest, DrawsInverseChartsBackwardAndTemperatureChartsForward)
{
    constexpr int Rows = 25;
    FillRows(Rows);
    const std::vector<std::pair<int, int>> progress = Draw();

    // Progress hears of each row before it is drawn, with the count of rows to draw.
    ASSERT_EQ(progress.size(), static_cast<std::size_t>(Rows));
    for (int a = 0; a < Rows; ++a)
        EXPECT_EQ(progress[a], std::pair(a, Rows));

    const std::vector<ChartSeries*> six = SixSeries();
    for (const ChartSeries* series : six)
        ASSERT_EQ(series->Count(), Rows) << series->Name().toStdString();
    // Inverse temperature falls as T rises, so point a of an inverse chart comes from row r = 24 -
    // a. For a = 0, r = 24 with T = 34 K, whose x is the smallest, 1000 / 34. The temperature
    // charts take row a directly.
    for (int a = 0; a < Rows; ++a) {
        const int r = Rows - 1 - a;
        SCOPED_TRACE(a);
        const ChartPoint expected[] = {
            {table[r].inverseTemperature, table[r].electronDensity},
            {table[r].inverseTemperature, table[r].holeDensity},
            {table[r].inverseTemperature, table[r].fermiLevel},
            {table[a].temperature, table[a].electronDensity},
            {table[a].temperature, table[a].holeDensity},
            {table[a].temperature, table[a].fermiLevel},
        };
        for (std::size_t s = 0; s < six.size(); ++s) {
            EXPECT_SAME_DOUBLE(six[s]->Points()[a].x, expected[s].x);
            EXPECT_SAME_DOUBLE(six[s]->Points()[a].y, expected[s].y);
        }
    }
    // Every series ends up in the plot, the zero hole density as a gap on the log axis.
    for (const ChartSeries* series : six)
        EXPECT_EQ(series->Graph()->data()->size(), Rows) << series->Name().toStdString();
    // The hole series' last point comes from row 0, whose hole density is zero, so its graph value
    // is NaN.
    EXPECT_TRUE(std::isnan((charts.DensityByInverseTemperature()->Series(1).Graph()->data()->constEnd() - 1)->value));
}

// With T running from 10 to 34 K, the inverse axis spans 1000 / 34 to 100. The density tops out at
// row 24's 1e10 × 25 = 2.5e11 and is cut 30 decades below that. The level runs from row 24's value
// up to row 0's 1.1.
TEST_F(ResultChartsTest, DefaultViewFitsTheDataAndCutsTheDensityDecades)
{
    constexpr int Rows = 25;
    FillRows(Rows);
    Draw();
    const QCPRange inverse = charts.DensityByInverseTemperature()->Plot()->xAxis->range();
    EXPECT_SAME_DOUBLE(inverse.lower, 1000.0 / 34);
    EXPECT_SAME_DOUBLE(inverse.upper, 100.0);
    const QCPRange density = charts.DensityByInverseTemperature()->Plot()->yAxis->range();
    EXPECT_SAME_DOUBLE(density.upper, 2.5e11);
    EXPECT_SAME_DOUBLE(density.lower, 2.5e11 / 1e30);
    const QCPRange temperature = charts.DensityByTemperature()->Plot()->xAxis->range();
    EXPECT_SAME_DOUBLE(temperature.lower, 10.0);
    EXPECT_SAME_DOUBLE(temperature.upper, 34.0);
    const QCPRange level = charts.LevelByTemperature()->Plot()->yAxis->range();
    EXPECT_SAME_DOUBLE(level.lower, table[Rows - 1].fermiLevel);
    EXPECT_SAME_DOUBLE(level.upper, 1.1);
}

// The same rows of the same origin are drawn once; the same rows of another origin are a
// result of their own, repeated in new series.
TEST_F(ResultChartsTest, DrawingTwiceAddsASecondSetOnlyForAnotherOrigin)
{
    constexpr int Rows = 12;
    FillRows(Rows);
    Draw();
    Draw();
    ASSERT_EQ(charts.DensityByInverseTemperature()->SeriesCount(), 2);
    ASSERT_EQ(charts.LevelByTemperature()->SeriesCount(), 1);
    name = QStringLiteral("No.2");
    Draw();
    ASSERT_EQ(charts.DensityByInverseTemperature()->SeriesCount(), 4);
    ASSERT_EQ(charts.LevelByInverseTemperature()->SeriesCount(), 2);
    ASSERT_EQ(charts.DensityByTemperature()->SeriesCount(), 4);
    ASSERT_EQ(charts.LevelByTemperature()->SeriesCount(), 2);
    const std::vector<ChartSeries*> first = SixSeries();
    const std::vector<ChartSeries*> second = {
        &charts.DensityByInverseTemperature()->Series(2), &charts.DensityByInverseTemperature()->Series(3),
        &charts.LevelByInverseTemperature()->Series(1),   &charts.DensityByTemperature()->Series(2),
        &charts.DensityByTemperature()->Series(3),        &charts.LevelByTemperature()->Series(1)};
    for (std::size_t s = 0; s < first.size(); ++s) {
        SCOPED_TRACE(second[s]->Name().toStdString());
        ASSERT_EQ(first[s]->Count(), Rows);
        ASSERT_EQ(second[s]->Count(), Rows);
        for (int i = 0; i < Rows; ++i) {
            EXPECT_SAME_DOUBLE(second[s]->Points()[i].x, first[s]->Points()[i].x);
            EXPECT_SAME_DOUBLE(second[s]->Points()[i].y, first[s]->Points()[i].y);
        }
    }
}

// Clearing must empty the points of both the series and the graphs, and a later Draw refills the
// same six series instead of adding new ones.
TEST_F(ResultChartsTest, ClearChartsEmptiesAllSix)
{
    FillRows(5);
    Draw();
    charts.ClearCharts();
    for (const ChartSeries* series : SixSeries()) {
        EXPECT_EQ(series->Count(), 0) << series->Name().toStdString();
        EXPECT_EQ(series->Graph()->data()->size(), 0) << series->Name().toStdString();
    }
    FillRows(3);
    Draw();
    for (const ChartSeries* series : SixSeries())
        EXPECT_EQ(series->Count(), 3) << series->Name().toStdString();
}

// Neither no rows nor rows that start at 0 K add a result.
TEST_F(ResultChartsTest, NoRowsDrawsNothing)
{
    // An empty table draws nothing and makes no progress calls.
    EXPECT_TRUE(Draw().empty());
    table = {{0, 0, 0, 0, 0}, RowFromStoredValues(20, 1, 1, 1)};  // behind the zero in row 0: not a row to draw
    EXPECT_TRUE(Draw().empty());
    for (const ChartSeries* series : SixSeries())
        EXPECT_EQ(series->Count(), 0) << series->Name().toStdString();
    EXPECT_EQ(charts.ResultCount(), 0);
}

// Rows without a 0 K row are drawn to the last, however many there are.
TEST_F(ResultChartsTest, RowsWithoutAZeroAreDrawnToTheEnd)
{
    // There is no 0 K row, so the end of the table ends the drawing. Every one of the 10001 rows
    // is reported, drawn and kept in one drawn result.
    constexpr int Count = 10001;
    for (int i = 0; i < Count; ++i)
        table.push_back(RowFromStoredValues(10.0 + 0.1 * i, 1.0, 1e16, 1e4));
    const std::vector<std::pair<int, int>> progress = Draw();
    ASSERT_EQ(progress.size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(progress.back(), std::pair(Count - 1, Count));
    for (const ChartSeries* series : SixSeries())
        EXPECT_EQ(series->Count(), Count) << series->Name().toStdString();
    ASSERT_EQ(charts.DrawnResults().size(), 1u);
    EXPECT_EQ(charts.DrawnResults()[0].rows.size(), static_cast<std::size_t>(Count));
}

} // namespace
} // namespace fermisim
