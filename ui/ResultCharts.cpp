/*
 * Draws simulation results on four charts, carrier densities and the Fermi level each against
 * 1000/T and against T, one chart per page. DrawnRun and DrawnLoadedSet turn a sweep or a loaded
 * set into a named DrawnResult; Draw appends it as a new set of series, skips an exact repeat, and
 * keeps it in drawn_ for the CSV export. Reference lines (band edges, intrinsic level and density,
 * impurity levels) and measured points are removed and added again together by
 * RebuildReferenceLines after each change. ReplotAll then decides whether a legend is needed and
 * redraws all four charts. Each chart's context menu holds the reference-line switch and the CSV
 * export, and both act on all charts at once.
 */
#include "ui/ResultCharts.h"

#include "calc/CrystalModel.h"
#include "calc/Validity.h"
#include "files/text/FileFailure.h"
#include "files/settings/ChartSettings.h"
#include "base/Conversions.h"
#include "base/Errors.h"
#include "ui/CarrierNames.h"
#include "files/text/AtomicFile.h"
#include "ui/widgets/MessageBoxes.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>
#include <memory>

namespace fermisim {

namespace {

// Densities reach down to subnormal doubles (~1e-323 cm^-3) for the minority carriers at
// 10 K. Thirty decades below the majority density keep freeze-out, saturation and the
// intrinsic rise in view; zooming and dragging reach the rest.
constexpr int DensityDecades = 30;

// Gradient ends: the 1000/T charts run from white to blue or pink, and the T charts take the same
// pairs with their ends swapped.
const QColor White(255, 255, 255);
const QColor Blue(128, 128, 255);
const QColor Pink(255, 128, 255);
// The same colours ColoursOf gives the first result's holes and its electrons against T, so the
// fixed legend labels of the density charts match the first result's curves.
const QColor HoleColour(0, 128, 0);
const QColor ElectronColour(255, 0, 0);
const QString HoleLegend = QStringLiteral("―　正孔濃度");
const QString ElectronLegend = QStringLiteral("―　電子濃度");

// Units shown in the readout after a series' symbol: densities for the density charts and the
// measured points, energies for the Fermi level and the level reference lines.
const QString DensityUnit = QStringLiteral("cm⁻³");
const QString EnergyUnit = QStringLiteral("eV");
// Measured points: dark marker colours that none of the results' curves takes.
const std::array<QColor, 3> MeasuredColours{QColor(0, 0, 0), QColor(139, 0, 139), QColor(0, 110, 110)};

// The colours of one drawn result. The first result keeps the charts' own colours; the
// later ones take the palette's rows in turn.
struct ResultColours {
    // Electrons on the 1000/T chart. The first result uses a red here that differs from the
    // ElectronColour it uses against T; later results use one colour on both charts.
    QColor electronsByInverse;
    QColor holes;
    QColor level;
    QColor electronsByTemperature;
};

// result is the zero-based index in drawing order. Result 1 takes palette row 0 and result 5 takes
// row 4; result 6 wraps to row 0 again, so results five apart share their colours.
ResultColours ColoursOf(int result)
{
    if (result == 0)
        return {QColor(255, 9, 46), HoleColour, QColor(128, 128, 255), ElectronColour};
    static const std::array<std::array<QColor, 3>, 5> Palette{{
        {QColor(255, 140, 0), QColor(0, 80, 220), QColor(230, 100, 0)},
        {QColor(170, 0, 170), QColor(0, 160, 160), QColor(0, 150, 0)},
        {QColor(140, 70, 20), QColor(100, 100, 100), QColor(200, 0, 120)},
        {QColor(210, 170, 0), QColor(0, 0, 130), QColor(0, 110, 200)},
        {QColor(255, 105, 180), QColor(85, 107, 47), QColor(120, 60, 0)},
    }};
    const auto& row = Palette[static_cast<std::size_t>(result - 1) % Palette.size()];
    // The row's first colour serves electrons on both density charts, the second holes and the
    // third the Fermi level.
    return {row[0], row[1], row[2], row[0]};
}

// Gives the page a zero-margin vertical layout when it has none, so the chart fills the page. The
// chart is a child widget of the page, and the page deletes it.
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
    // A child of the chart, so it moves with it. Its background is not filled, so the chart's
    // gradient shows through, and raise keeps it above the chart's other child widgets.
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

// Object name of a series of the k-th result: the first result's series keep the names
// of the chart's design, later ones add the result's number.
QString SeriesName(const char* design, int result)
{
    // With design "levelByTemperature", result 0 keeps that name, result 1 gives
    // "levelByTemperature_2" and result 2 gives "levelByTemperature_3".
    const QString name = QString::fromLatin1(design);
    return result == 0 ? name : QStringLiteral("%1_%2").arg(name).arg(result + 1);
}

// A loaded sample's name in the legend: its first characters, the rest in the readout.
constexpr int LegendSampleCharacters = 12;

// The symbol of an impurity: Ed or Ea, numbered when its result has two of a kind.
QString ImpuritySymbol(const ImpurityLevel& impurity, bool numbered)
{
    const QString symbol = impurity.kind == ImpurityKind::Donor ? QStringLiteral("Ed") : QStringLiteral("Ea");
    // The number is the impurity's own field, so two donors show as "Ed1" and "Ed2", while a lone
    // acceptor stays "Ea".
    return numbered ? symbol + QString::number(impurity.number) : symbol;
}

// The ionisation energy as typed, meV.
QString IonisationText(const ImpurityLevel& impurity)
{
    return QString::fromStdString(FormatGeneral(RoundScientific8(impurity.ionisationMeV)));
}

// A result under its short name in the legend, which rows outside the validity of
// Boltzmann statistics mark as they mark its full name, and its full name elsewhere.
DrawnResult NamedDrawnResult(SweepResult result, const QString& name, const std::string& fullName,
                             std::vector<ImpurityLevel> impurities, const QString& exportName)
{
    // The degenerate spans mark the name here. The braced initialiser below reads its members left
    // to right, so result.model is read before result.degenerate is moved out as the last member.
    const QString marked = QString::fromStdString(NameWithValidity(name.toStdString(), result.degenerate));
    return {std::move(result.rows), marked,       QString::fromStdString(fullName),
            exportName,             std::move(impurities), result.model,
            std::move(result.degenerate)};
}

} // namespace

DrawnResult DrawnRun(SweepResult result, int runNumber)
{
    // Runs are named by the runNumber the caller passes, "計算 1", "計算 2" and so on, and all of them
    // take "計算結果" as their export name.
    const QString name = QStringLiteral("計算 %1").arg(runNumber);
    std::vector<ImpurityLevel> impurities = ImpuritiesOfMode(result.parameters);
    const std::string fullName = ResultName(name.toStdString(), impurities, result.model, result.degenerate);
    return NamedDrawnResult(std::move(result), name, fullName, std::move(impurities), QStringLiteral("計算結果"));
}

DrawnResult DrawnLoadedSet(SweepResult loaded, const std::string& number, const std::string& sampleName)
{
    // Example: number " 7 " and sample "Silicon wafer A1" give the legend name "No.7 Silicon
    // wafe…" (twelve characters, then an ellipsis) and the quoted sample as export name. An empty
    // sample gives "No.7" for both.
    const QString sample = QString::fromStdString(sampleName).trimmed();
    const QString trimmedNumber = QString::fromStdString(number).trimmed();
    const QString numbered = QStringLiteral("No.") + trimmedNumber;
    QString name = numbered;
    if (!sample.isEmpty()) {
        name += QLatin1Char(' ') + (sample.size() > LegendSampleCharacters
                                        ? sample.left(LegendSampleCharacters) + QStringLiteral("…")
                                        : sample);
    }
    // ResultName receives no impurities for a loaded set, but the impurities of its parameters are
    // still kept below for the impurity reference lines.
    const std::string fullName = ResultName(LoadedResultName(sample.toStdString(), trimmedNumber.toStdString()), {},
                                            loaded.model, loaded.degenerate);
    std::vector<ImpurityLevel> impurities = ImpuritiesOfMode(loaded.parameters);
    return NamedDrawnResult(std::move(loaded), name, fullName, std::move(impurities),
                            sample.isEmpty() ? numbered : QString::fromStdString(QuotedText(sample.toStdString())));
}

ResultCharts::ResultCharts(QWidget* page1, QWidget* page2, QWidget* page3, QWidget* page4, MessageBoxes& messages)
    : densityByInverseTemperature_(AddChart(page1, QStringLiteral("densityByInverseTemperatureChart"))),
      levelByInverseTemperature_(AddChart(page2, QStringLiteral("levelByInverseTemperatureChart"))),
      densityByTemperature_(AddChart(page3, QStringLiteral("densityByTemperatureChart"))),
      levelByTemperature_(AddChart(page4, QStringLiteral("levelByTemperatureChart"))),
      messages_(messages)
{
    densityByInverseTemperature_->SetTitle(QStringLiteral("電荷濃度の温度依存特性"));
    densityByInverseTemperature_->SetBottomAxis({.title = QStringLiteral("温度の逆数　(1000/K）"),
                            .symbol = QStringLiteral("1000/T"),
                            .unit = QStringLiteral("1/K")});
    densityByInverseTemperature_->SetLeftAxis({.title = QStringLiteral("電荷密度　(1 / cm^3)"),
                          .scale = AxisScale::Logarithmic,
                          .labels = AxisLabelFormat::Scientific,
                          .defaultDecades = DensityDecades});
    densityByInverseTemperature_->SetGradient(White, Blue);
    densityByInverseTemperature_->SetMarginPercent(2);
    // Places inside the chart in px: the two legend lines stand 16 px apart, and each label is 12
    // px tall.
    AddLegendLabel(densityByInverseTemperature_, QStringLiteral("holeLegendLabel"), HoleLegend, HoleColour, QPoint(472, 32));
    AddLegendLabel(densityByInverseTemperature_, QStringLiteral("electronLegendLabel"), ElectronLegend, ElectronColour, QPoint(472, 48));

    levelByInverseTemperature_->SetTitle(QStringLiteral("フェルミ準位の温度特性"));
    levelByInverseTemperature_->SetBottomAxis({.title = QStringLiteral("温度の逆数(1000/T)"),
                            .symbol = QStringLiteral("1000/T"),
                            .unit = QStringLiteral("1/K")});
    levelByInverseTemperature_->SetLeftAxis({.title = QStringLiteral("フェルミ準位(eV)"), .readoutDecimals = 4});
    levelByInverseTemperature_->SetGradient(White, Pink);

    densityByTemperature_->SetTitle(QStringLiteral("電荷濃度の温度特性"));
    densityByTemperature_->SetBottomAxis({.title = QStringLiteral("温度（ｋ）"),
                            .inverted = true,
                            .symbol = QStringLiteral("T"),
                            .unit = QStringLiteral("K"),
                            .readoutDecimals = 1});
    densityByTemperature_->SetLeftAxis({.title = QStringLiteral("電荷濃度（１/ｃｍ＾３）"), .labels = AxisLabelFormat::Scientific});
    densityByTemperature_->SetGradient(Blue, White);
    AddLegendLabel(densityByTemperature_, QStringLiteral("holeLegendLabel"), HoleLegend, HoleColour, QPoint(456, 40));
    AddLegendLabel(densityByTemperature_, QStringLiteral("electronLegendLabel"), ElectronLegend, ElectronColour, QPoint(456, 56));

    levelByTemperature_->SetTitle(QStringLiteral("フェルミ準位"));
    levelByTemperature_->SetBottomAxis(
        {.inverted = true, .symbol = QStringLiteral("T"), .unit = QStringLiteral("K"), .readoutDecimals = 1});
    levelByTemperature_->SetLeftAxis({.scale = AxisScale::Logarithmic, .labels = AxisLabelFormat::GroupedScientific});
    levelByTemperature_->SetGradient(Pink, White);

    // An empty, unnamed set stands on every chart until the first Draw removes it; ClearCharts
    // puts it back.
    AddSeriesSet(0, QString(), QString());

    // Read before the menus are built, so each chart's new toggle action starts in the stored
    // state.
    referenceLinesShown_ = ReadReferenceLinesSetting();
    for (Chart* chart : AllCharts()) {
        chart->SetFailureReport([this](const QString& text) { ReportFailure(text); });
        // A white background for printing is wanted for all four pictures or none.
        QObject::connect(chart, &Chart::WhiteExportBackgroundChosen, chart, [this](bool white) {
            // The choice made on one chart is copied to all four, the emitting chart included. The
            // chart as context object ends the connection when the chart is destroyed.
            for (Chart* each : AllCharts())
                each->SetWhiteExportBackground(white);
        });
        QMenu* menu = chart->ContextMenu();
        menu->addSeparator();
        QAction* lines = menu->addAction(QStringLiteral("基準線を表示"));
        lines->setCheckable(true);
        lines->setChecked(referenceLinesShown_);
        // Toggling the action on any chart goes through ShowReferenceLines, which then sets the
        // actions of the other charts to match.
        QObject::connect(lines, &QAction::toggled, chart, [this](bool shown) { ShowReferenceLines(shown); });
        referenceActions_.push_back(lines);
        // The chart is used only to open the file chooser. The CSV holds every drawn result and
        // measurement, whichever chart it was chosen from.
        menu->addAction(QStringLiteral("CSV で書き出す…"), chart, [this, chart] { ExportCsvAs(*chart); });
    }
}

// One set of series for result number `result`, in the order of the charts' design;
// `name` names them in the legend (none for the empty set of a cleared chart), `description`
// in the readout and the legend's tooltip. Energies are read from the valence-band edge.
void ResultCharts::AddSeriesSet(int result, const QString& name, const QString& description)
{
    // Each call appends two series to each density chart (electrons, then holes) and one to each
    // level chart. Result k's series therefore sit at indices 2k and 2k+1, and at k, which is
    // where Draw reads them back.
    const ResultColours colours = ColoursOf(result);
    const auto look = [&](const QString& quantity, const QString& symbol, const QString& unit) {
        // An empty name leaves the legend text empty and an empty description leaves the detail
        // empty. Example: name "計算 2" gives the legend "電子濃度 計算 2".
        return SeriesLook{.legend = name.isEmpty() ? QString() : quantity + QLatin1Char(' ') + name,
                          .detail = description.isEmpty() ? QString() : quantity + QLatin1Char(' ') + description,
                          .symbol = symbol,
                          .unit = unit};
    };
    const SeriesLook electrons = look(QStringLiteral("電子濃度"), QStringLiteral("n"), DensityUnit);
    const SeriesLook holes = look(QStringLiteral("正孔濃度"), QStringLiteral("p"), DensityUnit);
    const SeriesLook level = look(QStringLiteral("フェルミ準位"), QStringLiteral("Ef − Ev"), EnergyUnit);
    densityByInverseTemperature_->AddSeries(SeriesName("electronsByInverseTemperature", result), colours.electronsByInverse, electrons);
    densityByInverseTemperature_->AddSeries(SeriesName("holesByInverseTemperature", result), colours.holes, holes);
    levelByInverseTemperature_->AddSeries(SeriesName("levelByInverseTemperature", result), colours.level, level);
    densityByTemperature_->AddSeries(SeriesName("electronsByTemperature", result), colours.electronsByTemperature, electrons);
    densityByTemperature_->AddSeries(SeriesName("holesByTemperature", result), colours.holes, holes);
    levelByTemperature_->AddSeries(SeriesName("levelByTemperature", result), colours.level, level);
}

void ResultCharts::ClearCharts()
{
    // Removing from index 0 removes every result series. The reference lines are handled
    // separately by RebuildReferenceLines.
    for (Chart* chart : AllCharts())
        chart->RemoveSeriesFrom(0);
    AddSeriesSet(0, QString(), QString());
    drawn_.clear();
    // impurityCurves_ is indexed like drawn_ and must be emptied with it. bandCurves_ may stay,
    // because UpdateReferenceCurves compares its temperatures and model with the next latest
    // result.
    impurityCurves_.clear();
    RebuildReferenceLines();
    ReplotAll();
}

void ResultCharts::Draw(const DrawnResult& drawing, const std::function<void(int drawn, int count)>& progress)
{
    // Only the rows before the first zero temperature are drawn. Example: 150 rows whose row 100
    // has temperature 0 give count 100, and rows 100 to 149 are ignored.
    const std::vector<ResultRow>& rows = drawing.rows;
    // A loaded set whose first data file could not be read holds zeros from its start.
    const int count = static_cast<int>(
        std::ranges::find_if(rows, [](const ResultRow& row) { return row.temperature == 0; }) - rows.begin());
    // With no drawable rows nothing is added and the charts are only redrawn.
    if (count == 0) {
        ReplotAll();
        return;
    }

    // The same rows under the same description again (グラフ化 pressed twice, a set loaded
    // twice) are no new result.
    const auto same = [&](const DrawnResult& drawn) {
        // Doubles are compared exactly. Stored results already hold only their first count rows,
        // so a match also needs the same count.
        return drawn.description == drawing.description
            && std::ranges::equal(drawn.rows, std::span(rows.data(), static_cast<std::size_t>(count)),
                                  [](const ResultRow& a, const ResultRow& b) {
                                      return a.temperature == b.temperature && a.fermiLevel == b.fermiLevel
                                          && a.electronDensity == b.electronDensity && a.holeDensity == b.holeDensity;
                                  });
    };
    if (std::ranges::any_of(drawn_, same)) {
        ReplotAll();
        return;
    }

    // The new result's index, which is also its colour and series index.
    const int result = static_cast<int>(drawn_.size());
    // The first result replaces the empty set that stands ready for it.
    if (result == 0) {
        for (Chart* chart : AllCharts())
            chart->RemoveSeriesFrom(0);
    }
    AddSeriesSet(result, drawing.name, drawing.description);

    // Example: result 1 fills density series 2 and 3 and level series 1 on each pair of charts.
    ChartSeries& electronsByInverse = densityByInverseTemperature_->Series(2 * result);
    ChartSeries& holesByInverse = densityByInverseTemperature_->Series(2 * result + 1);
    ChartSeries& levelByInverse = levelByInverseTemperature_->Series(result);
    ChartSeries& electronsByTemperature = densityByTemperature_->Series(2 * result);
    ChartSeries& holesByTemperature = densityByTemperature_->Series(2 * result + 1);
    ChartSeries& levelByTemperature = levelByTemperature_->Series(result);
    // 1000/T falls as the rows go on, T rises: taking the rows backward for the first and
    // forward for the second keeps every addition an append at the end of its series.
    for (int a = 0; a < count; ++a) {
        // Called before each row with 0 up to count − 1; it never receives count itself.
        progress(a, count);
        const ResultRow& backward = rows[static_cast<std::size_t>(count - 1 - a)];
        const ResultRow& forward = rows[static_cast<std::size_t>(a)];
        electronsByInverse.AddPoint(backward.inverseTemperature, backward.electronDensity);
        holesByInverse.AddPoint(backward.inverseTemperature, backward.holeDensity);
        levelByInverse.AddPoint(backward.inverseTemperature, backward.fermiLevel);
        electronsByTemperature.AddPoint(forward.temperature, forward.electronDensity);
        holesByTemperature.AddPoint(forward.temperature, forward.holeDensity);
        levelByTemperature.AddPoint(forward.temperature, forward.fermiLevel);
    }
    std::vector<RowSpan> degenerate;
    // Validity spans are cut to the drawn rows. With count 100, the span 90..120 becomes 90..99
    // and a span starting at 100 is dropped.
    for (const RowSpan& span : drawing.degenerate) {
        if (span.first < count)
            degenerate.push_back({span.first, std::min(span.last, count - 1)});
    }
    // Only the first count rows are stored, so exports and later repeat checks see exactly what
    // was drawn.
    drawn_.push_back({std::vector<ResultRow>(rows.begin(), rows.begin() + count), drawing.name, drawing.description,
                      drawing.exportName, drawing.impurities, drawing.model, std::move(degenerate)});
    // The default CSV and picture name follows the latest drawn result.
    for (Chart* chart : AllCharts())
        chart->SetExportName(drawing.exportName);
    RebuildReferenceLines();
    ReplotAll();
}

void ResultCharts::UpdateReferenceCurves()
{
    // With no result nothing is built, and the cached curves stay as they are.
    if (drawn_.empty())
        return;
    // The band edges and ni of the latest result's crystal; each result's impurity levels
    // below those of its own crystal.
    std::vector<double> temperatures;
    for (const ResultRow& row : drawn_.back().rows)
        temperatures.push_back(row.temperature);
    // The band curves are rebuilt only when the latest result's temperatures or crystal model
    // differ from those they were built for, or when none exist yet.
    if (temperatures != bandTemperatures_ || drawn_.back().model != bandModel_ || bandCurves_.empty()) {
        const CrystalModel band(drawn_.back().model);
        bandModel_ = drawn_.back().model;
        const QColor edge(0, 0, 0);
        const QColor intrinsic(90, 90, 90);
        ReferenceCurve conduction{QStringLiteral("Ec 伝導帯端"), QString(), QStringLiteral("Ec − Ev"), edge, false, {}};
        // The energies' origin: 0 eV at every temperature.
        ReferenceCurve valence{QStringLiteral("Ev 価電子帯端"), QString(), QStringLiteral("Ev"), edge, false, {}};
        ReferenceCurve level{QStringLiteral("Ei 真性準位"), QString(), QStringLiteral("Ei − Ev"), intrinsic, false, {}};
        // The last field marks a density curve, which AddReferenceCurves sends to the density
        // charts instead of the level charts.
        ReferenceCurve density{QStringLiteral("ni 真性キャリア密度"), QString(), QStringLiteral("ni"), intrinsic, true, {}};
        for (const double T : temperatures) {
            const BandReference reference = ReferenceAt(band, T);
            conduction.byTemperature.push_back({T, reference.conductionEdge});
            // Energies are measured from the valence-band edge, so Ev is the zero line.
            valence.byTemperature.push_back({T, 0});
            level.byTemperature.push_back({T, reference.intrinsicLevel});
            density.byTemperature.push_back({T, reference.intrinsicDensity});
        }
        bandCurves_ = {conduction, valence, level, density};
        bandTemperatures_ = std::move(temperatures);
    }

    // Curves are computed only for results that have none yet; each entry in impurityCurves_
    // belongs to the drawn_ entry with the same index.
    for (std::size_t result = impurityCurves_.size(); result < drawn_.size(); ++result) {
        const ResultColours colours = ColoursOf(static_cast<int>(result));
        const std::vector<ImpurityLevel>& impurities = drawn_[result].impurities;
        const CrystalModel band(drawn_[result].model);
        const auto donors = std::count_if(impurities.begin(), impurities.end(), [](const ImpurityLevel& impurity) {
            return impurity.kind == ImpurityKind::Donor;
        });
        // Every impurity that is not a donor counts as an acceptor.
        const auto acceptors = static_cast<long>(impurities.size()) - donors;
        std::vector<ReferenceCurve> curves;
        // A donor level lies its ionisation energy below Ec, an acceptor level its own above
        // Ev; the charts show both as energies above Ev.
        for (const ImpurityLevel& impurity : impurities) {
            const bool donor = impurity.kind == ImpurityKind::Donor;
            // Symbols are numbered only when the result has more than one level of the same kind.
            const QString symbol = ImpuritySymbol(impurity, (donor ? donors : acceptors) > 1);
            const QString what = donor ? QStringLiteral("ドナー準位") : QStringLiteral("アクセプタ準位");
            const QString meV = IonisationText(impurity);
            // The legend names the level by its symbol alone; the readout and the legend's
            // tooltip say what it is.
            ReferenceCurve curve{donor ? QStringLiteral("%1 (Ec − %2 meV)").arg(symbol, meV)
                                       : QStringLiteral("%1 (Ev + %2 meV)").arg(symbol, meV),
                                 donor ? QStringLiteral("%1 %2, Ec − %1 = %3 meV").arg(symbol, what, meV)
                                       : QStringLiteral("%1 %2, %1 − Ev = %3 meV").arg(symbol, what, meV),
                                 symbol + QStringLiteral(" − Ev"),
                                 donor ? colours.electronsByTemperature : colours.holes,
                                 false,
                                 {}};
            // Each level follows the result's own temperatures and its own crystal model, not the
            // latest result's.
            for (const ResultRow& row : drawn_[result].rows)
                curve.byTemperature.push_back({row.temperature, ImpurityLevelAt(band, impurity, row.temperature)});
            curves.push_back(std::move(curve));
        }
        impurityCurves_.push_back(std::move(curves));
    }
}

void ResultCharts::RebuildReferenceLines()
{
    // Removes curves and measured points alike. Both are added again below, the measured points
    // last, and always, even with the reference lines switched off.
    for (Chart* chart : AllCharts())
        chart->RemoveReferenceLines();
    if (referenceLinesShown_)
        AddReferenceCurves();
    AddMeasuredPoints();
}

void ResultCharts::AddMeasuredPoints()
{
    for (std::size_t index = 0; index < measured_.size(); ++index) {
        const NamedMeasurement& measurement = measured_[index];
        const bool electrons = measurement.series.carrier == Carrier::Electrons;
        const QString name = QString::fromStdString(measurement.name);
        const SeriesLook look{.legend = name,
                              .detail = QStringLiteral("%1 (%2, %3 点)")
                                            .arg(name, CarrierName(measurement.series.carrier))
                                            .arg(measurement.series.points.size()),
                              .symbol = electrons ? QStringLiteral("n") : QStringLiteral("p"),
                              .unit = DensityUnit,
                              .markers = true};
        // Three colours cycle, so a fourth measurement is drawn in black again.
        const QColor colour = MeasuredColours[index % MeasuredColours.size()];
        ChartSeries& inverse = densityByInverseTemperature_->AddReferenceLine(name, colour, look);
        ChartSeries& temperature = densityByTemperature_->AddReferenceLine(name, colour, look);
        for (const MeasuredPoint& point : measurement.series.points) {
            // On the 1000/T chart the x value is 1000 divided by the measured temperature; points
            // are added in the order of the measurement.
            inverse.AddPoint(1000 / point.temperature, point.density);
            temperature.AddPoint(point.temperature, point.density);
        }
    }
}

void ResultCharts::AddMeasured(const QString& fileName, const MeasuredSeries& series)
{
    // The legend name is "測定 " followed by the file name. Adding the same file twice keeps two
    // entries.
    measured_.push_back({(QStringLiteral("測定 ") + fileName).toStdString(), series});
    RebuildReferenceLines();
    ReplotAll();
}

void ResultCharts::RemoveMeasured()
{
    measured_.clear();
    RebuildReferenceLines();
    ReplotAll();
}

const std::vector<NamedMeasurement>& ResultCharts::Measurements() const
{
    return measured_;
}

void ResultCharts::AddReferenceCurves()
{
    // Runs before the empty check; with no result, UpdateReferenceCurves returns at once as well.
    UpdateReferenceCurves();
    const auto add = [this](const ReferenceCurve& curve, const QString& legend, const QString& detail) {
        const SeriesLook look{.legend = legend,
                              .detail = detail,
                              .symbol = curve.symbol,
                              .unit = curve.density ? DensityUnit : EnergyUnit,
                              .dashed = true};
        // The density flag sends the ni curve to the two density charts and every energy curve to
        // the two level charts.
        Chart* byInverse = curve.density ? densityByInverseTemperature_ : levelByInverseTemperature_;
        Chart* byTemperature = curve.density ? densityByTemperature_ : levelByTemperature_;
        ChartSeries& inverse = byInverse->AddReferenceLine(curve.symbol, curve.colour, look);
        ChartSeries& temperature = byTemperature->AddReferenceLine(curve.symbol, curve.colour, look);
        // The curve's points run with rising T, so walking them backward keeps 1000/T rising, as
        // Draw does for the results.
        for (auto point = curve.byTemperature.rbegin(); point != curve.byTemperature.rend(); ++point)
            inverse.AddPoint(1000 / point->x, point->y);
        for (const ChartPoint& point : curve.byTemperature)
            temperature.AddPoint(point.x, point.y);
    };
    if (drawn_.empty())
        return;
    for (const ReferenceCurve& curve : bandCurves_)
        add(curve, curve.legend, curve.detail);
    // The same level over the same temperatures, as two results of one sample draw it.
    const auto sameLine = [](const ReferenceCurve& a, const ReferenceCurve& b) {
        return a.legend == b.legend
            && std::ranges::equal(a.byTemperature, b.byTemperature,
                                  [](const ChartPoint& p, const ChartPoint& q) { return p.x == q.x && p.y == q.y; });
    };
    // A curve is shared when every result's list holds a line with the same legend and the same
    // points. With a single result every level counts as shared and carries no result name.
    const auto heldByEvery = [&](const ReferenceCurve& curve) {
        return std::ranges::all_of(impurityCurves_, [&](const std::vector<ReferenceCurve>& curves) {
            return std::ranges::any_of(curves, [&](const ReferenceCurve& other) { return sameLine(curve, other); });
        });
    };
    for (std::size_t result = 0; result < impurityCurves_.size(); ++result) {
        for (const ReferenceCurve& curve : impurityCurves_[result]) {
            // A level every drawn result shares is one line, drawn with the first result and
            // named by none; a level of some results names its result.
            const bool shared = heldByEvery(curve);
            // Example: two results of one sample with the same donor level give one unnamed Ed
            // line, while an acceptor that only result 1 has is drawn with the second result's
            // name appended.
            if (shared && result > 0)
                continue;
            if (shared)
                add(curve, curve.legend, curve.detail);
            else
                add(curve, curve.legend + QLatin1Char(' ') + drawn_[result].name,
                    curve.detail + QStringLiteral("  ") + drawn_[result].description);
        }
    }
}

void ResultCharts::ShowLegendWhenNeeded()
{
    // The legend appears with two or more results, with reference lines shown over at least one
    // result, or with any measurement; a single bare result draws without one.
    const bool wanted = drawn_.size() > 1 || (referenceLinesShown_ && !drawn_.empty()) || !measured_.empty();
    for (Chart* chart : AllCharts())
        chart->SetLegendWanted(wanted);
}

int ResultCharts::ResultCount() const
{
    return static_cast<int>(drawn_.size());
}

const std::vector<DrawnResult>& ResultCharts::DrawnResults() const
{
    return drawn_;
}

void ResultCharts::ShowReferenceLines(bool shown)
{
    // The setting is written and the lines are rebuilt only on a real change. Every action is
    // still set below to match.
    if (shown != referenceLinesShown_) {
        referenceLinesShown_ = shown;
        WriteReferenceLinesSetting(shown);
        RebuildReferenceLines();
        ReplotAll();
    }
    for (QAction* action : referenceActions_) {
        // Blocking the signal stops setChecked from emitting toggled, which would call
        // ShowReferenceLines again for each action.
        const QSignalBlocker quiet(action);
        action->setChecked(shown);
    }
}

bool ResultCharts::ReferenceLinesShown() const
{
    return referenceLinesShown_;
}

// Returns the cause of a failure, or an empty text when the file was written.
QString ResultCharts::ExportCsv(const QString& path) const
{
    std::vector<ExportedResult> exported;
    for (const DrawnResult& result : drawn_)
        exported.push_back(
            {{result.description.toStdString(), result.rows, result.degenerate}, result.impurities, result.model});
    // All results in drawing order plus every measured series go into one spreadsheet.
    return WriteFileAtomically(path, QByteArray::fromStdString(FormatSpreadsheetCsv(exported, measured_)));
}

void ResultCharts::ExportCsvAs(const Chart& from)
{
    // The proposed file takes the latest result's export name, or "計算結果" with nothing drawn, in
    // the current directory.
    const QString name = drawn_.empty() ? QStringLiteral("計算結果") : drawn_.back().exportName;
    const QString path = from.ChooseFile(QStringLiteral("CSV で書き出す"),
                                         QDir::current().filePath(name + QStringLiteral(".csv")),
                                         QStringLiteral("CSV (*.csv)"));
    // An empty path means the chooser was cancelled.
    if (path.isEmpty())
        return;
    const QString cause = ExportCsv(path);
    if (!cause.isEmpty())
        ReportFailure(QStringLiteral("%1 に書き出せませんでした。\n%2").arg(QDir::toNativeSeparators(path), cause));
}

void ResultCharts::ReportFailure(const QString& text)
{
    // The box stands over the window holding the charts, with the title "エラー" and an OK button.
    messages_.show({densityByInverseTemperature_->window(), text.toStdString(), "エラー", MessageButtons::Ok});
}

void ResultCharts::ReplotAll()
{
    // The legend is decided first, so the redraw below already shows or hides it.
    ShowLegendWhenNeeded();
    for (Chart* chart : AllCharts())
        chart->Replot();
}

Chart* ResultCharts::DensityByInverseTemperature() const
{
    return densityByInverseTemperature_;
}

Chart* ResultCharts::LevelByInverseTemperature() const
{
    return levelByInverseTemperature_;
}

Chart* ResultCharts::DensityByTemperature() const
{
    return densityByTemperature_;
}

Chart* ResultCharts::LevelByTemperature() const
{
    return levelByTemperature_;
}

std::array<Chart*, 4> ResultCharts::AllCharts() const
{
    // The order used wherever all four charts are handled: the 1000/T density chart, the 1000/T
    // level chart, the T density chart and the T level chart.
    return {densityByInverseTemperature_, levelByInverseTemperature_, densityByTemperature_, levelByTemperature_};
}

} // namespace fermisim
