// The chart's readout and labels: the nearest point by distance on the screen among every
// series, its text with both quantities and units in the axes' number style, a place that
// leaves the point visible, and numbers that ignore the process locale.

#include "ui/widgets/Chart.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>

#include <qcustomplot.h>

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace fermisim {
namespace {

class ReadoutChart : public ::testing::Test {
protected:
    void Show()
    {
        chart.resize(600, 400);
        chart.show();
        QCoreApplication::processEvents();
        chart.Replot();
    }

    QPointF PixelOf(double x, double y) const { return chart.Plot()->graph(0)->coordsToPixels(x, y); }

    void MoveMouse(QPointF position)
    {
        QMouseEvent move(QEvent::MouseMove, position, chart.Plot()->mapToGlobal(position), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart.Plot(), &move);
    }

    Chart chart;
};

struct NearestCase {
    const char* name;
    double pointerX;  // the pointer over these coordinates
    double pointerY;
    const char* expected;  // readout text, empty when hidden
};

void PrintTo(const NearestCase& row, std::ostream* out)
{
    *out << row.name;
}

class NearestPoint : public ReadoutChart, public ::testing::WithParamInterface<NearestCase> {};

// Line A lies along y = 0 at x = 0..10; B is one point at (5.2, 9). One x unit is about
// 50 px and one y unit about 35 px, so B is nearer on the screen to a pointer over (5, 8)
// than A's point straight below it.
TEST_P(NearestPoint, IsTheClosestOnTheScreen)
{
    ChartSeries& a = chart.AddSeries(QStringLiteral("A"), Qt::red, {.legend = QStringLiteral("線A")});
    for (int x = 0; x <= 10; ++x)
        a.AddPoint(x, 0);
    chart.AddSeries(QStringLiteral("B"), Qt::blue, {.legend = QStringLiteral("点B")}).AddPoint(5.2, 9);
    Show();
    const NearestCase& row = GetParam();
    MoveMouse(PixelOf(row.pointerX, row.pointerY));
    EXPECT_EQ(chart.ReadoutText().toStdString(), std::string(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NearestPoint,
    ::testing::Values(NearestCase{"OnALine", 3.1, 0.2, "線A  x = 3.000  y = 0.000"},
                      NearestCase{"NearerOnScreenThanAlongX", 5, 8, "点B  x = 5.200  y = 9.000"},
                      // Farther than the first search reaches along x: the whole series is searched.
                      NearestCase{"FarFromEveryPoint", 9.8, 8.8, "点B  x = 5.200  y = 9.000"},
                      NearestCase{"BelowTheAxes", 5, -1, ""}),
    test::ByName());

// A value a logarithmic axis cannot show is never read out.
TEST_F(ReadoutChart, SkipsValuesTheLogAxisCannotShow)
{
    chart.SetLeftAxis({.scale = AxisScale::Logarithmic, .labels = AxisLabelFormat::Scientific});
    ChartSeries& holes = chart.AddSeries(QStringLiteral("p"), Qt::green, {.legend = QStringLiteral("正孔濃度")});
    holes.AddPoint(1, 0);
    holes.AddPoint(2, 1e5);
    holes.AddPoint(3, 1e7);
    Show();
    const QPointF overTheZero(chart.Plot()->xAxis->coordToPixel(1), chart.Plot()->yAxis->coordToPixel(1e5));
    MoveMouse(overTheZero);
    EXPECT_EQ(chart.ReadoutText(), QStringLiteral("正孔濃度  x = 2.000  y = 1e5"));
}

// Both quantities with their units, in the number style of the axes' labels.
TEST_F(ReadoutChart, NamesTheSeriesAndBothValuesWithUnits)
{
    chart.SetBottomAxis({.inverted = true, .symbol = QStringLiteral("T"), .unit = QStringLiteral("K"), .readoutDecimals = 1});
    chart.SetLeftAxis({.labels = AxisLabelFormat::Scientific});
    ChartSeries& electrons = chart.AddSeries(
        QStringLiteral("electrons"), Qt::red,
        {.legend = QStringLiteral("電子濃度"), .symbol = QStringLiteral("n"), .unit = QStringLiteral("cm⁻³")});
    electrons.AddPoint(100, 9.9e15);
    electrons.AddPoint(300, 9.97234e15);
    electrons.AddPoint(500, 1.0e16);
    Show();
    MoveMouse(PixelOf(300, 9.97234e15) + QPointF(1, -1));
    EXPECT_EQ(chart.ReadoutText(), QStringLiteral("電子濃度  T = 300.0 K  n = 9.972e15 cm⁻³"));
}

// Wherever the point lies, the readout stands inside the axes beside it, not over it.
TEST_F(ReadoutChart, LeavesThePointVisibleInEveryCorner)
{
    ChartSeries& corners = chart.AddSeries(QStringLiteral("C"), Qt::black, {.legend = QStringLiteral("四隅")});
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 0.0}, {10.0, 10.0}, {5.0, 5.0}})
        corners.AddPoint(x, y);
    Show();
    const QRect area = chart.Plot()->axisRect()->rect();
    for (const ChartPoint& point : corners.Points()) {
        SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y);
        const QPointF pixel = PixelOf(point.x, point.y);
        // The pointer a little inside the axes, which end at the corner points.
        const QPointF inward = QPointF(area.center()) - pixel;
        MoveMouse(pixel + inward / std::max(1.0, std::hypot(inward.x(), inward.y())) * 2);
        ASSERT_FALSE(chart.ReadoutText().isEmpty());
        const QRect readout = chart.ReadoutGeometry();
        EXPECT_FALSE(readout.adjusted(-3, -3, 3, 3).contains(pixel.toPoint()));
        EXPECT_TRUE(area.contains(readout)) << readout.x() << "," << readout.y() << " " << readout.width() << "x"
                                            << readout.height();
    }
}

// Zoom and drag move the point read out: its ring stays on it at once, the readout goes while
// the point is out of the view and comes back with it.
TEST_F(ReadoutChart, FollowsThePointThroughZoomAndDrag)
{
    ChartSeries& line = chart.AddSeries(QStringLiteral("L"), Qt::red, {.legend = QStringLiteral("線")});
    for (int x = 0; x <= 10; ++x)
        line.AddPoint(x, x);
    Show();
    MoveMouse(PixelOf(4, 4));
    ASSERT_EQ(chart.ReadoutText(), QStringLiteral("線  x = 4.000  y = 4.000"));
    const QPoint before = chart.ReadoutMarkerGeometry().center();
    EXPECT_EQ(before, PixelOf(4, 4).toPoint());

    chart.Plot()->xAxis->scaleRange(0.5, 7);  // the wheel's zoom about x = 7
    EXPECT_EQ(chart.ReadoutMarkerGeometry().center(), PixelOf(4, 4).toPoint());
    EXPECT_NE(chart.ReadoutMarkerGeometry().center(), before);
    chart.Plot()->yAxis->moveRange(1.5);  // a drag
    EXPECT_EQ(chart.ReadoutMarkerGeometry().center(), PixelOf(4, 4).toPoint());
    EXPECT_FALSE(chart.ReadoutText().isEmpty());

    chart.Plot()->xAxis->setRange(6, 10);
    EXPECT_TRUE(chart.ReadoutText().isEmpty()) << "the point left the view";
    chart.Plot()->xAxis->setRange(0, 10);
    chart.Plot()->yAxis->setRange(0, 10);
    EXPECT_EQ(chart.ReadoutText(), QStringLiteral("線  x = 4.000  y = 4.000"));
    EXPECT_EQ(chart.ReadoutMarkerGeometry().center(), PixelOf(4, 4).toPoint());
}

// A line's full description, when it has one, names it in the readout.
TEST_F(ReadoutChart, NamesALineByItsDescription)
{
    chart.AddSeries(QStringLiteral("S"), Qt::red,
                    {.legend = QStringLiteral("計算 1"), .detail = QStringLiteral("計算 1 (D 39 meV 1E14)")})
        .AddPoint(1, 1);
    Show();
    MoveMouse(PixelOf(1, 1));
    EXPECT_EQ(chart.ReadoutText(), QStringLiteral("計算 1 (D 39 meV 1E14)  x = 1.000  y = 1.000"));
}

// --- Labels under a decimal-comma locale ----------------------------------------------------

class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr || std::string(std::localeconv()->decimal_point) != ",") {
            std::setlocale(LC_ALL, saved_.c_str());
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, saved_.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string saved_;
};

struct LabelCase {
    double value;
    AxisLabelFormat format;
    const char* expected;
};

TEST_F(DecimalCommaLocale, AxisLabelsKeepThePoint)
{
    const LabelCase rows[] = {
        {1e16, AxisLabelFormat::Scientific, "1e16"},
        {2.5e-7, AxisLabelFormat::Scientific, "2.5e-7"},
        {1234, AxisLabelFormat::Scientific, "1.234e3"},
        {-1.5e3, AxisLabelFormat::GroupedScientific, "-1.5e3"},
        {9.9996e15, AxisLabelFormat::Scientific, "1e16"},  // the rounding carries into the exponent
        {0, AxisLabelFormat::Scientific, "0e0"},
        {0.897, AxisLabelFormat::GroupedScientific, "8.97e-1"},
        {0.5, AxisLabelFormat::Default, "0.5"},
        {1234.5, AxisLabelFormat::Default, "1234.5"},
    };
    for (const LabelCase& row : rows)
        EXPECT_EQ(FormatAxisLabel(row.value, row.format).toStdString(), std::string(row.expected)) << row.value;

    Chart chart;  // built under the German default locale
    QVector<double> ticks;
    QVector<QString> labels;
    chart.Plot()->xAxis->ticker()->generate(QCPRange(0, 1), chart.Plot()->locale(), QLatin1Char('g'), 6, ticks,
                                            nullptr, &labels);
    const QString all = QStringList(labels.begin(), labels.end()).join(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(QLatin1Char('.')) && !all.contains(QLatin1Char(','))) << all.toStdString();
    EXPECT_EQ(FormatReadoutValue(300, {.readoutDecimals = 1}), QStringLiteral("300.0"));
}

} // namespace
} // namespace fermisim
