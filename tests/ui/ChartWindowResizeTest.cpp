// The chart's window of its own at every size a user gives it: resized in steps both ways
// between 200 × 150 and a full-HD screen, in jumps from large to small, and to full screen
// and back (F11, Esc), in every doping mode with one to five results and the reference
// lines. At every size on the screen, and in the PNG, PDF and white-background exports of
// the fullest legend at a tiny, a medium, a full-HD and the full-screen size, the legend
// stands whole inside the axes clear of every curve, or whole below the axes, or (too
// small a window) not at all.

#include "MainWindowLookup.h"

#include "calc/Sweep.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/ResultCharts.h"
#include "ui/widgets/Chart.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr int MostResults = 5;

// Up in steps to a full-HD screen, and down in steps and jumps as a user drags the window's
// edge; then full screen and back from a tiny and a large window.
const QSize Walk[] = {{200, 150}, {450, 350},  {700, 500}, {1400, 900}, {1920, 1080},
                      {1000, 700}, {700, 500}, {300, 250}, {200, 150}};
const QSize FullScreenFrom[] = {{200, 150}, {1400, 900}};
// The sizes whose pictures are also exported with the most results: tiny, medium, a
// full-HD screen, and the full screen.
const QSize Exported[] = {{200, 150}, {700, 500}, {1920, 1080}};

// "copy of levelByInverseTemperatureChart at 700x500, PNG": the copy window's chart is a
// child of the window, which its source chart owns.
std::string Describe(const Chart& copy, const QSize& size, const char* picture)
{
    return "copy of " + copy.window()->parentWidget()->objectName().toStdString() + " at "
        + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", " + picture;
}

// Whether the axis can show the value: finite, and above zero on a logarithmic axis.
bool OnAxis(double value, const QCPAxis* axis)
{
    return std::isfinite(value) && (axis->scaleType() == QCPAxis::stLinear || value > 0);
}

// The legend of the plot's last picture stands whole in the plot: inside the axes on no
// drawn point of any line, or in its row below the axes' tick labels; or it is hidden.
void ExpectLegendWhole(const Chart& chart, const std::string& where)
{
    SCOPED_TRACE(where);
    const QCustomPlot* plot = chart.Plot();
    const QCPLegend* legend = plot->legend;
    const QCPAxisRect* axes = plot->axisRect();
    const QRect place = legend->outerRect();
    switch (chart.LegendPlacement()) {
    case Chart::LegendPlace::Hidden:
        EXPECT_FALSE(legend->visible());
        return;
    case Chart::LegendPlace::Inside:
        EXPECT_TRUE(axes->rect().contains(place)) << "beyond the axes";
        for (int i = 0; i < plot->graphCount(); ++i) {
            const QCPGraph* graph = plot->graph(i);
            for (const QCPGraphData& point : *graph->data()) {
                if (OnAxis(point.key, plot->xAxis) && OnAxis(point.value, plot->yAxis)) {
                    ASSERT_FALSE(place.contains(graph->coordsToPixels(point.key, point.value).toPoint()))
                        << graph->name().toStdString() << " at x = " << point.key;
                }
            }
        }
        break;
    case Chart::LegendPlace::Below:
        EXPECT_GE(place.top(), axes->outerRect().bottom()) << "over the bottom axis";
        break;
    }
    EXPECT_TRUE(legend->visible());
    EXPECT_TRUE(QRect(QPoint(), plot->size()).contains(place)) << "cut by the plot's edge";
    EXPECT_GE(place.width(), legend->minimumOuterSizeHint().width()) << "squeezed";
    EXPECT_GE(place.height(), legend->minimumOuterSizeHint().height()) << "squeezed";
    int entries = 0;
    for (int i = 0; i < legend->itemCount(); ++i) {
        if (const QCPAbstractLegendItem* entry = legend->item(i)) {
            ++entries;
            EXPECT_TRUE(place.contains(entry->outerRect())) << entry->objectName().toStdString() << " cut";
        }
    }
    EXPECT_GT(entries, 0);
}

// The copy window's picture on the screen at this size; with `exports`, also in every
// export, which lays the legend out as the screen does.
void ExpectWholeAt(QWidget& window, Chart& copy, const QSize& size, const QTemporaryDir* exports)
{
    QCoreApplication::processEvents();
    ASSERT_EQ(window.size(), size);
    ExpectLegendWhole(copy, Describe(copy, size, "on the screen"));
    if (size.width() >= 700 && size.height() >= 500) {
        EXPECT_NE(copy.LegendPlacement(), Chart::LegendPlace::Hidden)
            << Describe(copy, size, "on the screen") << ": room enough for the legend";
    }
    if (!exports)
        return;
    const Chart::LegendPlace shown = copy.LegendPlacement();
    const QRect place = copy.Plot()->legend->outerRect();
    struct Export {
        const char* name;
        bool pdf;
        bool white;
    };
    for (const Export& format : {Export{"PNG", false, false}, Export{"PDF", true, false}, Export{"white PNG", false, true}}) {
        copy.SetWhiteExportBackground(format.white);
        const QString path = exports->filePath(format.pdf ? QStringLiteral("chart.pdf") : QStringLiteral("chart.png"));
        ASSERT_EQ(format.pdf ? copy.ExportPdf(path) : copy.ExportPng(path), QString());
        EXPECT_EQ(copy.LegendPlacement(), shown) << Describe(copy, size, format.name) << ": not as on the screen";
        EXPECT_EQ(copy.Plot()->legend->outerRect(), place) << Describe(copy, size, format.name) << ": moved";
    }
    copy.SetWhiteExportBackground(false);
}

class ChartWindowResize : public ::testing::TestWithParam<int> {};

TEST_P(ChartWindowResize, LegendStaysWholeAtEverySizeAndInFullScreen)
{
    const int mode = GetParam();
    ScriptedMessageBoxes messages;
    QWidget pages[4];
    for (QWidget& page : pages) {
        page.resize(563, 451);  // a chart page of the main window
        page.show();
    }
    ResultCharts charts(&pages[0], &pages[1], &pages[2], &pages[3], messages);
    charts.ShowReferenceLines(true);
    QCoreApplication::processEvents();
    std::vector<QWidget*> windows;
    for (Chart* chart : charts.AllCharts())
        windows.push_back(chart->OpenCopyWindow());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    for (int results = 1; results <= MostResults; ++results) {
        SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::to_string(results) + " results");
        // Each result ten times as dense in its first donor as the one before.
        SampleParameters sample = DesignSample(mode);
        sample.donor1.density *= std::pow(10.0L, results - 1);
        const SweepResult result = Sweep(sample, CarrierModel{});
        charts.Draw(DrawnRun(result, results), [](int, int) {});
        for (QWidget* window : windows) {
            Chart& copy = *window->findChild<Chart*>();
            const auto& source = dynamic_cast<const Chart&>(*window->parentWidget());
            ASSERT_EQ(copy.SeriesCount(), source.SeriesCount());
            ASSERT_GT(copy.ReferenceLineCount(), 0);
            ASSERT_EQ(copy.ReferenceLineCount(), source.ReferenceLineCount());
            for (const QSize& size : Walk) {
                window->resize(size);
                const bool exported = std::ranges::find(Exported, size) != std::end(Exported);
                ExpectWholeAt(*window, copy, size, exported && results == MostResults ? &folder : nullptr);
            }
            for (const QSize& size : FullScreenFrom) {
                window->resize(size);
                window->activateWindow();
                QCoreApplication::processEvents();
                QTest::keyClick(window, Qt::Key_F11);
                QCoreApplication::processEvents();
                ASSERT_TRUE(window->isFullScreen());
                ExpectWholeAt(*window, copy, window->size(), results == MostResults ? &folder : nullptr);
                QTest::keyClick(window, Qt::Key_Escape);
                QCoreApplication::processEvents();
                ASSERT_FALSE(window->isFullScreen());
                ExpectWholeAt(*window, copy, size, nullptr);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ChartWindowResize, ::testing::Values(0, 1, 2),
                         [](const auto& mode) { return "Mode" + std::to_string(mode.param); });

} // namespace
} // namespace fermisim
