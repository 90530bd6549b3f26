// Results side by side: every drawing adds its own named series in its own colours, the
// legend lists them clear of the labels, reference lines of the band come from the
// calculation and are switched from the charts' menu, and the drawn rows export as CSV.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "calc/CrystalModel.h"
#include "calc/TemperaturePoint.h"
#include "calc/IonisedFractions.h"
#include "calc/ReferenceLines.h"
#include "calc/Sweep.h"
#include "files/csv/ResultCsv.h"
#include "files/settings/UserSettings.h"
#include "support/PlainMainWindow.h"
#include "base/Conversions.h"
#include "ui/widgets/Chart.h"
#include "ui/LoadDialog.h"
#include "ui/ResultCharts.h"
#include "ui/SampleInput.h"
#include "ui/SaveDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr int RowCount = 9901;
constexpr int RowOf300K = 2900;
constexpr const char* MainWindowName = "mainWindow";
const QString RunName = QStringLiteral("計算 1");
const QString RunDescription = QStringLiteral("計算 1 (D 39 meV 1E16, A 45 meV 1E15)");

class ResultComparison : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        UserSettings().remove(QStringLiteral("charts"));
    }

    void TearDown() override
    {
        UserSettings().remove(QStringLiteral("charts"));
        UiFixture::TearDown();
    }

    Chart* ChartNamed(const char* name) { return &Child<Chart>(Main(), name); }

    // Every chart's exports ask this chooser for their path.
    void ChooseFilesWith(const Chart::FileChooser& chooser)
    {
        for (const char* name : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart", "densityByTemperatureChart", "levelByTemperatureChart"})
            ChartNamed(name)->SetFileChooser(chooser);
    }

    // Mode 1 with its design values, drawn at once, the save offer declined.
    void RunModeOne()
    {
        Main().SetDopingModeIndex(1);
        messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No,
                        MainWindowName);
        Press(Main(), "runButton");
    }

    // The result of the run saved through the save dialog as set `number` under this
    // sample name.
    void SaveAs(const char* number, const char* sample)
    {
        Main().SetEditText(Box::SampleNumber, number);
        Main().SetEditText(Box::SampleName, sample);
        Press(Main(), "saveButton");
        messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
        Press(Windows().Save(), "okButton");
    }

    void Load(const char* number)
    {
        messages.Expect("データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo,
                        MessageAnswer::Yes, MainWindowName);
        Press(Main(), "loadButton");
        Child<QLineEdit>(Windows().Load(), "numberEdit").setText(QString::fromLatin1(number));
        messages.Expect("Loadが完了しました。", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
        Press(Windows().Load(), "loadButton");
    }

    // Series per chart and the points of each, in chart order.
    std::vector<std::vector<int>> Shape()
    {
        std::vector<std::vector<int>> shape;
        for (const char* name : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart", "densityByTemperatureChart", "levelByTemperatureChart"}) {
            const Chart* chart = ChartNamed(name);
            std::vector<int> counts;
            for (int i = 0; i < chart->SeriesCount(); ++i)
                counts.push_back(chart->Series(i).Count());
            shape.push_back(counts);
        }
        return shape;
    }

    static QStringList LegendTexts(const Chart* chart)
    {
        QStringList texts;
        const QCPLegend* legend = chart->Plot()->legend;
        for (int i = 0; i < legend->itemCount(); ++i) {
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i)))
                texts << item->plottable()->name();
        }
        return texts;
    }

    QAction* MenuAction(const char* chart, const QString& text)
    {
        for (QAction* action : ChartNamed(chart)->ContextMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        ADD_FAILURE() << "no menu item " << text.toStdString() << " in " << chart;
        return nullptr;
    }
};

TEST_F(ResultComparison, EveryNewResultIsDrawnOnce)
{
    const std::vector<int> empty2{0, 0}, empty1{0};
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{empty2, empty1, empty2, empty1})) << "one empty set at start";

    RunModeOne();
    const std::vector<int> one2(2, RowCount), one1(1, RowCount);
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{one2, one1, one2, one1}));
    Press(Main(), "drawButton");
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{one2, one1, one2, one1})) << "グラフ化 twice";
    SaveAs("4", "試料A");

    Load("4");
    const std::vector<int> two2(4, RowCount), two1(2, RowCount);
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{two2, two1, two2, two1}));
    EXPECT_EQ(LegendTexts(ChartNamed("densityByInverseTemperatureChart")),
              (QStringList{QStringLiteral("電子濃度 ") + RunName, QStringLiteral("正孔濃度 ") + RunName,
                           QStringLiteral("電子濃度 No.4 試料A"), QStringLiteral("正孔濃度 No.4 試料A")}));
    EXPECT_EQ(LegendTexts(ChartNamed("levelByTemperatureChart")),
              (QStringList{QStringLiteral("フェルミ準位 ") + RunName, QStringLiteral("フェルミ準位 No.4 試料A")}));
    EXPECT_EQ(ChartNamed("levelByTemperatureChart")->Series(1).Look().detail,
              QStringLiteral("フェルミ準位 試料A (No.4)"));
    // The loaded rows are the run's rows: the second curve lies on the first.
    EXPECT_EQ(ChartNamed("levelByInverseTemperatureChart")->Series(1).Points()[RowOf300K].y, ChartNamed("levelByInverseTemperatureChart")->Series(0).Points()[RowOf300K].y);

    Press(Main(), "drawButton");
    Load("4");
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{two2, two1, two2, two1})) << "the same set again";
    EXPECT_EQ(LegendTexts(ChartNamed("densityByInverseTemperatureChart")).size(), 4);

    messages.Expect("グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo, MessageAnswer::Yes, MainWindowName);
    Press(Main(), "clearButton");
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{empty2, empty1, empty2, empty1}));
    EXPECT_TRUE(LegendTexts(ChartNamed("densityByInverseTemperatureChart")).isEmpty());
    EXPECT_FALSE(ChartNamed("densityByInverseTemperatureChart")->Plot()->legend->visible());
    Press(Main(), "drawButton");
    EXPECT_EQ(Shape(), (std::vector<std::vector<int>>{one2, one1, one2, one1})) << "drawn again after a clear";
}

// One result alone is named by the two labels standing in the charts: no legend. A second
// result or the reference lines bring it.
TEST_F(ResultComparison, LegendShowsWhenItNamesMoreThanTheLabels)
{
    const auto shown = [this] {
        std::vector<bool> legends;
        for (const char* name : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart", "densityByTemperatureChart", "levelByTemperatureChart"})
            legends.push_back(ChartNamed(name)->Plot()->legend->visible());
        return legends;
    };
    const std::vector<bool> none(4, false), all(4, true);
    RunModeOne();
    EXPECT_EQ(shown(), none);
    MenuAction("densityByInverseTemperatureChart", QStringLiteral("基準線を表示"))->trigger();
    EXPECT_EQ(shown(), all);
    MenuAction("densityByInverseTemperatureChart", QStringLiteral("基準線を表示"))->trigger();
    EXPECT_EQ(shown(), none);
    SaveAs("7", "試料B");
    Load("7");
    EXPECT_EQ(shown(), all);
}

// The first result keeps the charts' own colours; every later one differs from all before it.
TEST_F(ResultComparison, EachResultHasItsOwnColours)
{
    RunModeOne();
    for (const char* number : {"1", "2", "3"}) {
        SaveAs(number, "試料");
        Load(number);
    }
    const Chart* densities = ChartNamed("densityByInverseTemperatureChart");
    ASSERT_EQ(densities->SeriesCount(), 8);
    EXPECT_EQ(densities->Series(0).Graph()->pen().color(), QColor(255, 9, 46));
    EXPECT_EQ(densities->Series(1).Graph()->pen().color(), QColor(0, 128, 0));
    EXPECT_EQ(ChartNamed("densityByTemperatureChart")->Series(0).Graph()->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(ChartNamed("levelByTemperatureChart")->Series(0).Graph()->pen().color(), QColor(128, 128, 255));
    for (const char* name : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart", "densityByTemperatureChart", "levelByTemperatureChart"}) {
        const Chart* chart = ChartNamed(name);
        std::vector<QRgb> colours;
        for (int i = 0; i < chart->SeriesCount(); ++i)
            colours.push_back(chart->Series(i).Graph()->pen().color().rgb());
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(colours[i], colours[j]) << name << " series " << i << " and " << j;
    }
}

// In every mode, with two results and the reference lines, each chart's legend stands whole
// in the chart: inside the axes on no point of any line and no label, or below the axes clear
// of their tick labels and title. A PNG export draws it where the screen does.
class LegendPlace : public ResultComparison, public ::testing::WithParamInterface<int> {};

TEST_P(LegendPlace, NeverCoversACurveAnAxisOrALabel)
{
    const int mode = GetParam();
    QWidget pages[4];
    for (QWidget& page : pages) {
        page.resize(563, 451);  // a chart page of the main window
        page.show();
    }
    ResultCharts charts(&pages[0], &pages[1], &pages[2], &pages[3], messages);
    charts.ShowReferenceLines(true);
    SampleParameters denser = DesignSample(mode);
    denser.donor1.density *= 10;
    int runs = 0;
    for (const SampleParameters& sample : {DesignSample(mode), denser}) {
        const SweepResult result = Sweep(sample, CarrierModel{});
        charts.Draw(DrawnRun(result, ++runs), [](int, int) {});
    }
    QCoreApplication::processEvents();
    QTemporaryDir folder;
    for (Chart* chart : charts.AllCharts()) {
        SCOPED_TRACE(chart->objectName().toStdString());
        QCustomPlot* plot = chart->Plot();
        plot->replot();
        const QCPLegend* legend = plot->legend;
        ASSERT_TRUE(legend->visible());
        const QRect place = legend->outerRect();
        EXPECT_TRUE(QRect(QPoint(), plot->size()).contains(place)) << "cut by the chart's edge";
        EXPECT_GE(place.width(), legend->minimumOuterSizeHint().width());
        EXPECT_GE(place.height(), legend->minimumOuterSizeHint().height());
        for (const QString& text : LegendTexts(chart))
            EXPECT_FALSE(text.endsWith(QStringLiteral("))"))) << text.toStdString();
        // Read in its fill order, the legend lists the lines in drawing order: results, then
        // reference lines.
        QStringList drawn;
        for (int i = 0; i < chart->SeriesCount(); ++i)
            drawn << chart->Series(i).Look().legend;
        for (int i = 0; i < chart->ReferenceLineCount(); ++i)
            drawn << chart->ReferenceLine(i).Look().legend;
        qsizetype previous = -1;
        for (const QString& text : LegendTexts(chart)) {
            const qsizetype at = drawn.indexOf(text);
            EXPECT_GT(at, previous) << text.toStdString() << " out of order";
            previous = at;
        }
        const QCPAxisRect* axes = plot->axisRect();
        if (chart->LegendPlacement() == Chart::LegendPlace::Inside) {
            EXPECT_TRUE(axes->rect().contains(place));
            const bool logarithmic = plot->yAxis->scaleType() == QCPAxis::stLogarithmic;
            std::vector<const ChartSeries*> lines;
            for (int i = 0; i < chart->SeriesCount(); ++i)
                lines.push_back(&chart->Series(i));
            for (int i = 0; i < chart->ReferenceLineCount(); ++i)
                lines.push_back(&chart->ReferenceLine(i));
            for (const ChartSeries* line : lines) {
                for (const ChartPoint& point : line->Points()) {
                    if (logarithmic && !(point.y > 0))
                        continue;
                    EXPECT_FALSE(place.contains(line->Graph()->coordsToPixels(point.x, point.y).toPoint()))
                        << line->Look().legend.toStdString() << " at " << point.x;
                }
            }
            for (const QLabel* label : chart->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                EXPECT_FALSE(place.intersects(QRect(plot->mapFrom(chart, label->pos()), label->size())));
        } else {
            ASSERT_EQ(chart->LegendPlacement(), Chart::LegendPlace::Below);
            EXPECT_GE(place.top(), axes->outerRect().bottom()) << "over the bottom axis' labels";
        }
        ASSERT_EQ(chart->ExportPng(folder.filePath(chart->objectName() + QStringLiteral(".png"))), QString());
        EXPECT_EQ(legend->outerRect(), place) << "the export moved the legend";
    }
    // Ev and the levels at or below it have no place on the logarithmic axis of the Fermi level against T.
    for (const QString& text : LegendTexts(charts.LevelByTemperature()))
        EXPECT_FALSE(text.startsWith(QStringLiteral("Ev"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, LegendPlace, ::testing::Values(0, 1, 2),
                         [](const auto& mode) { return "Mode" + std::to_string(mode.param); });

// Each line of the Fermi-level charts at a temperature: what a point of the calculation
// at that temperature gives.
TEST_F(ResultComparison, ReferenceLinesOfAModeOneRun)
{
    RunModeOne();
    EXPECT_EQ(ChartNamed("levelByTemperatureChart")->ReferenceLineCount(), 0) << "off by default";

    QAction* switchOn = MenuAction("levelByInverseTemperatureChart", QStringLiteral("基準線を表示"));
    ASSERT_NE(switchOn, nullptr);
    switchOn->trigger();
    for (const char* name : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart", "densityByTemperatureChart", "levelByTemperatureChart"})
        EXPECT_TRUE(MenuAction(name, QStringLiteral("基準線を表示"))->isChecked()) << name;
    EXPECT_TRUE(UserSettings().value(QStringLiteral("charts/referenceLines")).toBool());

    const Chart* byTemperature = ChartNamed("levelByTemperatureChart");
    const Chart* byInverse = ChartNamed("levelByInverseTemperatureChart");
    ASSERT_EQ(byTemperature->ReferenceLineCount(), 5);
    ASSERT_EQ(byInverse->ReferenceLineCount(), 5);
    ASSERT_EQ(ChartNamed("densityByInverseTemperatureChart")->ReferenceLineCount(), 1);
    ASSERT_EQ(ChartNamed("densityByTemperatureChart")->ReferenceLineCount(), 1);

    // The calculation at three temperatures: one point each, mode 1 with the design values.
    const SampleParameters sample = DesignSample(1);
    const std::vector<ResultRow> rows = DrawnRows(Main());
    for (const int row : {0, RowOf300K, RowCount - 1}) {
        const double T = rows[row].temperature;
        SCOPED_TRACE(T);
        const CrystalModel model(CarrierModel{}, sample);
        const double bandGap = PrepareTemperature(model, T).bandGap;
        const double charge = model.Charge();
        const double edge = static_cast<double>(static_cast<long double>(bandGap) / charge);
        const double expected[] = {edge, 0.0, ReferenceAt(model, T).intrinsicLevel,
                                   static_cast<double>((static_cast<long double>(bandGap) - sample.donor1.level) / charge),
                                   static_cast<double>(static_cast<long double>(sample.acceptor1.level) / charge)};
        for (int line = 0; line < 5; ++line) {
            const ChartPoint& atT = byTemperature->ReferenceLine(line).Points()[row];
            const ChartPoint& atInverse = byInverse->ReferenceLine(line).Points()[RowCount - 1 - row];
            EXPECT_EQ(atT.x, T);
            EXPECT_EQ(atInverse.x, 1000 / T);
            EXPECT_EQ(atT.y, expected[line]) << byTemperature->ReferenceLine(line).Look().legend.toStdString();
            EXPECT_EQ(atInverse.y, expected[line]);
        }
        const ChartPoint& density = ChartNamed("densityByTemperatureChart")->ReferenceLine(0).Points()[row];
        EXPECT_EQ(density.y, ReferenceAt(model, T).intrinsicDensity);
    }
    // Ev has no place on the logarithmic axis of the Fermi level against T: drawn against 1000/T only, listed there.
    EXPECT_TRUE(LegendTexts(byInverse).contains(QStringLiteral("Ev 価電子帯端")));
    EXPECT_FALSE(LegendTexts(byTemperature).contains(QStringLiteral("Ev 価電子帯端")));
    EXPECT_TRUE(LegendTexts(byTemperature).contains(QStringLiteral("Ed (Ec − 39 meV)")));
    EXPECT_TRUE(LegendTexts(byTemperature).contains(QStringLiteral("Ea (Ev + 45 meV)")));

    // The donor line reads out as what it is: its energy above Ev, its ionisation energy below Ec.
    Main().show();
    Child<QTabWidget>(Main(), "chartPages").setCurrentWidget(ChartNamed("levelByInverseTemperatureChart")->parentWidget());
    QCoreApplication::processEvents();
    Chart* shown = ChartNamed("levelByInverseTemperatureChart");
    shown->Plot()->replot();
    const ChartSeries& donor = shown->ReferenceLine(3);
    const ChartPoint at1000K = donor.Points().front();
    shown->ShowReadout(donor.Graph()->coordsToPixels(at1000K.x, at1000K.y));
    EXPECT_EQ(shown->ReadoutText(), QStringLiteral("Ed ドナー準位, Ec − Ed = 39 meV  1000/T = 1.000 1/K  Ed − Ev = %1 eV")
                                        .arg(QString::number(at1000K.y, 'f', 4)));

    // The run saved and loaded beside itself shares its levels: each is drawn once.
    SaveAs("8", "試料D");
    Load("8");
    EXPECT_EQ(byTemperature->ReferenceLineCount(), 5);
    EXPECT_TRUE(LegendTexts(byTemperature).contains(QStringLiteral("Ea (Ev + 45 meV)")));

    // A set with another acceptor level: the donor level all three share stays one unnamed
    // line, each acceptor level names its result.
    PlainMainWindow boxes;
    boxes.SetMode(1, {"39", "1e16", "57", "1e15"});
    boxes.SetEditText(Box::SampleNumber, "9");
    boxes.SetEditText(Box::SampleName, "試料E");
    Store().SaveData(HeaderOfBoxes(boxes, CarrierModel{}), DrawnRows(Main()));
    Load("9");
    EXPECT_EQ(byTemperature->ReferenceLineCount(), 7);
    const QStringList legend = LegendTexts(byTemperature);
    EXPECT_TRUE(legend.contains(QStringLiteral("Ed (Ec − 39 meV)")));
    for (const QString& named : {QStringLiteral("Ea (Ev + 45 meV) ") + RunName, QStringLiteral("Ea (Ev + 45 meV) No.8 試料D"),
                                 QStringLiteral("Ea (Ev + 57 meV) No.9 試料E")})
        EXPECT_TRUE(legend.contains(named)) << named.toStdString() << " in " << legend.join(" | ").toStdString();

    MenuAction("levelByTemperatureChart", QStringLiteral("基準線を表示"))->trigger();
    for (const char* name : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart", "densityByTemperatureChart", "levelByTemperatureChart"})
        EXPECT_EQ(ChartNamed(name)->ReferenceLineCount(), 0) << name;
    EXPECT_FALSE(UserSettings().value(QStringLiteral("charts/referenceLines")).toBool());
}

// A loaded set's impurity levels are those its restored boxes give, as a run of them would
// read them; a restored box that holds no number leaves the set without impurity lines.
TEST_F(ResultComparison, ImpurityLinesOfALoadedSetComeFromItsRestoredBoxes)
{
    const std::vector<ResultRow> rows = Sweep(DesignSample(0), CarrierModel{}).rows;
    PlainMainWindow boxes;
    boxes.SetMode(1, {"39", "1e16", "45", "1e15"});
    boxes.SetEditText(Box::SampleNumber, "1");
    Store().SaveData(HeaderOfBoxes(boxes, CarrierModel{}), rows);
    boxes.SetMode(0, {"abc", "1e16"});
    boxes.SetEditText(Box::SampleNumber, "2");
    Store().SaveData(HeaderOfBoxes(boxes, CarrierModel{}), rows);
    Main();
    MenuAction("levelByInverseTemperatureChart", QStringLiteral("基準線を表示"))->trigger();
    const Chart* byInverse = ChartNamed("levelByInverseTemperatureChart");

    Load("1");
    EXPECT_EQ(byInverse->ReferenceLineCount(), 5);
    EXPECT_TRUE(LegendTexts(byInverse).contains(QStringLiteral("Ed (Ec − 39 meV)")));
    EXPECT_TRUE(LegendTexts(byInverse).contains(QStringLiteral("Ea (Ev + 45 meV)")));

    messages.Expect("グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo, MessageAnswer::Yes, MainWindowName);
    Press(Main(), "clearButton");
    Load("2");
    EXPECT_EQ(Main().EditText(Box::OneDonorLevel), "abc");
    EXPECT_EQ(byInverse->ReferenceLineCount(), 3) << "only the band's lines";
    EXPECT_EQ(LegendTexts(byInverse).filter(QStringLiteral("Ec − ")), QStringList());
    MenuAction("levelByInverseTemperatureChart", QStringLiteral("基準線を表示"))->trigger();
}

// The switch outlives the program: new charts start with the choice last made.
TEST_F(ResultComparison, ReferenceLineChoiceIsRemembered)
{
    QWidget pages[4];
    ScriptedMessageBoxes quiet;
    ResultCharts first(&pages[0], &pages[1], &pages[2], &pages[3], quiet);
    EXPECT_FALSE(first.ReferenceLinesShown());
    first.ShowReferenceLines(true);
    QWidget laterPages[4];
    const ResultCharts later(&laterPages[0], &laterPages[1], &laterPages[2], &laterPages[3], quiet);
    EXPECT_TRUE(later.ReferenceLinesShown());
}

TEST_F(ResultComparison, CsvHoldsTheRowsOfEveryDrawnResult)
{
    RunModeOne();
    SaveAs("6", "試料C");
    Load("6");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rows.csv"));
    QString proposed;
    ChooseFilesWith([&](const QString&, const QString& proposedPath, const QString&) {
        proposed = proposedPath;
        return path;
    });
    MenuAction("densityByTemperatureChart", QStringLiteral("CSV で書き出す…"))->trigger();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/試料C.csv"))) << proposed.toStdString();

    // For spreadsheet programs: a byte-order mark and CR LF line ends, with the ionised
    // fractions of the run's donor and acceptor.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 2 * RowCount);
    EXPECT_EQ(lines[0], QStringLiteral("結果,T (K),1000/T (1/K),Ef (eV),n (cm⁻³),p (cm⁻³),N_D⁺/N_D,N_A⁻/N_A"));
    const SweepResult run = Sweep(DesignSample(1), CarrierModel{});
    const ResultRow row = run.rows[RowOf300K];
    const std::vector<double> fractions =
        IonisedFractions(CarrierModel{}, ImpuritiesOfMode(run.parameters), {row}).front();
    ASSERT_EQ(fractions.size(), 2u);
    // Each row names its result in full: a run by its short name and its parameters, a loaded
    // set by its sample name and number, as fermisim-batch show --csv names it.
    const QString values = QStringLiteral("300,%1,%2,%3,%4,%5,%6")
                               .arg(QString::fromStdString(FormatGeneral(1000.0 / 300)),
                                    QString::fromStdString(FormatGeneral(row.fermiLevel)),
                                    QString::fromStdString(FormatGeneral(row.electronDensity)),
                                    QString::fromStdString(FormatGeneral(row.holeDensity)),
                                    QString::fromStdString(FormatGeneral(RoundScientific8(fractions[0]))),
                                    QString::fromStdString(FormatGeneral(RoundScientific8(fractions[1]))));
    EXPECT_EQ(lines[1 + RowOf300K], QStringLiteral("\"%1\",%2").arg(RunDescription, values));
    EXPECT_EQ(lines[1 + RowCount + RowOf300K],
              QStringLiteral("試料C (No.6),%1").arg(values))
        << "the second drawing follows the first";
}

// The PNG: three times the plot's size, proposed from the sample name and the chart; a
// failed export names the file and the cause.
TEST_F(ResultComparison, ExportProposesANameAndReportsAFailure)
{
    Main().show();
    QCoreApplication::processEvents();
    RunModeOne();
    SaveAs("5", "試料/B");
    Load("5");
    QTemporaryDir folder;
    QString proposed;
    QString target = folder.filePath(QStringLiteral("chart1.png"));
    ChooseFilesWith([&](const QString&, const QString& proposedPath, const QString&) {
        proposed = proposedPath;
        return target;
    });
    MenuAction("densityByInverseTemperatureChart", QStringLiteral("PNG で保存…"))->trigger();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/試料_B_電荷濃度の温度依存特性.png"))) << proposed.toStdString();
    const QImage picture(target);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), ChartNamed("densityByInverseTemperatureChart")->Plot()->size() * 3);

    target = folder.filePath(QStringLiteral("missing/chart1.png"));
    QSaveFile probe(target);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    messages.Expect((target + QStringLiteral(" に書き出せませんでした。\n") + probe.errorString()).toStdString(), "エラー",
                    MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
    MenuAction("densityByInverseTemperatureChart", QStringLiteral("PNG で保存…"))->trigger();
}

} // namespace
} // namespace fermisim
