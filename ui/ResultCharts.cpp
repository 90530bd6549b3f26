#include "ui/ResultCharts.h"

#include "calc/FermiCalculation.h"
#include "platform/qt/Chart.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fermisim {

namespace {

// Densities reach down to subnormal doubles (~1e-323 cm^-3) for the minority carriers at
// 10 K. Thirty decades below the majority density keep freeze-out, saturation and the
// intrinsic rise in view; zooming and dragging reach the rest.
constexpr int DensityDecades = 30;

const QColor White(255, 255, 255);
const QColor Blue(128, 128, 255);
const QColor Pink(255, 128, 255);
const QColor HoleColour(0, 128, 0);
const QColor ElectronColour(255, 0, 0);
const QString HoleLegend = QStringLiteral("―　正孔濃度");
const QString ElectronLegend = QStringLiteral("―　電子濃度");

Chart* AddChart(QWidget* page, const QString& name)
{
    auto* layout = page->layout();
    if (!layout) {
        layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* chart = new Chart(page);
    chart->setObjectName(name);
    layout->addWidget(chart);
    return chart;
}

// A bold legend line with a transparent background standing inside the chart, 75 x 12 px.
void AddLegendLabel(Chart* chart, const QString& name, const QString& text, const QColor& colour, QPoint place)
{
    auto* label = new QLabel(text, chart);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setGeometry(QRect(place, QSize(75, 12)));
    label->raise();
}

} // namespace

ResultCharts::ResultCharts(QWidget* page1, QWidget* page2, QWidget* page3, QWidget* page4)
    : chart1(AddChart(page1, QStringLiteral("Chart1"))),
      chart2(AddChart(page2, QStringLiteral("Chart2"))),
      chart3(AddChart(page3, QStringLiteral("Chart3"))),
      chart4(AddChart(page4, QStringLiteral("Chart4")))
{
    chart1->SetTitle(QStringLiteral("電荷濃度の温度依存特性"));
    chart1->SetBottomAxis({.title = QStringLiteral("温度の逆数　(1000/K）")});
    chart1->SetLeftAxis({.title = QStringLiteral("電荷密度　(1 / cm^3)"),
                         .scale = AxisScale::Logarithmic,
                         .labels = AxisLabelFormat::Scientific,
                         .defaultDecades = DensityDecades});
    chart1->SetGradient(White, Blue);
    chart1->SetMarginPercent(2);
    chart1->AddSeries(QStringLiteral("Series1"), QColor(255, 9, 46));
    chart1->AddSeries(QStringLiteral("Series2"), QColor(0, 128, 0));
    AddLegendLabel(chart1, QStringLiteral("Label20"), HoleLegend, HoleColour, QPoint(472, 32));
    AddLegendLabel(chart1, QStringLiteral("Label21"), ElectronLegend, ElectronColour, QPoint(472, 48));

    chart2->SetTitle(QStringLiteral("フェルミ準位の温度特性"));
    chart2->SetBottomAxis({.title = QStringLiteral("温度の逆数(1000/T)")});
    chart2->SetLeftAxis({.title = QStringLiteral("フェルミ準位(eV)")});
    chart2->SetGradient(White, Pink);
    chart2->AddSeries(QStringLiteral("Series4"), QColor(128, 128, 255));

    chart3->SetTitle(QStringLiteral("電荷濃度の温度特性"));
    chart3->SetBottomAxis({.title = QStringLiteral("温度（ｋ）"), .inverted = true});
    chart3->SetLeftAxis({.title = QStringLiteral("電荷濃度（１/ｃｍ＾３）"), .labels = AxisLabelFormat::Scientific});
    chart3->SetGradient(Blue, White);
    chart3->AddSeries(QStringLiteral("Series3"), QColor(255, 0, 0));
    chart3->AddSeries(QStringLiteral("Series6"), QColor(0, 128, 0));
    AddLegendLabel(chart3, QStringLiteral("Label22"), HoleLegend, HoleColour, QPoint(456, 40));
    AddLegendLabel(chart3, QStringLiteral("Label23"), ElectronLegend, ElectronColour, QPoint(456, 56));

    chart4->SetTitle(QStringLiteral("フェルミ準位"));
    chart4->SetBottomAxis({.inverted = true});
    chart4->SetLeftAxis({.scale = AxisScale::Logarithmic, .labels = AxisLabelFormat::GroupedScientific});
    chart4->SetGradient(Pink, White);
    chart4->AddSeries(QStringLiteral("Series5"), QColor(128, 128, 255));
}

void ResultCharts::ClearCharts()
{
    chart1->Series(0).Clear();
    chart1->Series(1).Clear();
    chart2->Series(0).Clear();
    chart3->Series(0).Clear();
    chart3->Series(1).Clear();
    chart4->Series(0).Clear();
    for (Chart* chart : {chart1, chart2, chart3, chart4})
        chart->Replot();
}

void ResultCharts::DrawCharts(const FermiCalculation& fermi, const std::function<void(double)>& progress)
{
    int count = 0;
    while (count < RowCapacity && fermi.temperatures[count] != 0)
        ++count;

    ChartSeries& electronsByInverse = chart1->Series(0);
    ChartSeries& holesByInverse = chart1->Series(1);
    ChartSeries& levelByInverse = chart2->Series(0);
    ChartSeries& electronsByTemperature = chart3->Series(0);
    ChartSeries& holesByTemperature = chart3->Series(1);
    ChartSeries& levelByTemperature = chart4->Series(0);
    // 1000/T falls as the rows go on, T rises: taking the rows backward for the first and
    // forward for the second keeps every addition an append at the end of its series.
    for (int a = 0; a < count; ++a) {
        progress(static_cast<double>(a / 10));
        const int r = count - 1 - a;
        electronsByInverse.AddXY(fermi.inverseTemperatures[r], fermi.electronDensities[r]);
        holesByInverse.AddXY(fermi.inverseTemperatures[r], fermi.holeDensities[r]);
        levelByInverse.AddXY(fermi.inverseTemperatures[r], fermi.fermiLevels[r]);
        electronsByTemperature.AddXY(fermi.temperatures[a], fermi.electronDensities[a]);
        holesByTemperature.AddXY(fermi.temperatures[a], fermi.holeDensities[a]);
        levelByTemperature.AddXY(fermi.temperatures[a], fermi.fermiLevels[a]);
    }
    for (Chart* chart : {chart1, chart2, chart3, chart4})
        chart->Replot();
}

Chart* ResultCharts::Chart1() const
{
    return chart1;
}

Chart* ResultCharts::Chart2() const
{
    return chart2;
}

Chart* ResultCharts::Chart3() const
{
    return chart3;
}

Chart* ResultCharts::Chart4() const
{
    return chart4;
}

} // namespace fermisim
