// Measured densities beside the model: imported through the import dialog, drawn as markers on
// both density charts, written into the charts' CSV, kept by a run, removed by clearing; the fit
// offered while they are shown.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "base/Errors.h"
#include "files/measured/MeasuredFileScan.h"
#include "files/settings/UserSettings.h"
#include "ui/MainWindow.h"
#include "ui/MeasuredImportDialog.h"
#include "ui/widgets/Chart.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fermisim {
namespace {

constexpr const char* MainWindowName = "mainWindow";

class MeasuredData : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        UserSettings().remove(QStringLiteral("charts"));
        modalWindowGuard_.Allow("fermisim::MeasuredImportDialog");
    }

    void TearDown() override
    {
        UserSettings().remove(QStringLiteral("charts"));
        UiFixture::TearDown();
    }

    QString Write(const char* name, const QByteArray& text)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Imports the file, accepting the import dialog as it preselected the columns.
    void ImportAccepting(const QString& path)
    {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<MeasuredImportDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
            else
                ADD_FAILURE() << "no import dialog";
        });
        Main().ImportMeasuredFile(path);
    }

    const Chart& ChartNamed(const char* name) { return Child<Chart>(Main(), name); }

    QAction& FitAction() { return Child<QAction>(Main(), "fitMeasuredAction"); }

    QTemporaryDir folder;
};

TEST_F(MeasuredData, PointsStandAsMarkersUntilCleared)
{
    EXPECT_FALSE(FitAction().isEnabled()) << "nothing to fit at the start";
    ImportAccepting(Write("hall.csv", "# sample A\nT (K),n (cm^-3)\n50,2e14\n100,8e15\n300,1e16\n"));

    for (const char* name : {"densityByInverseTemperatureChart", "densityByTemperatureChart"}) {
        const Chart& chart = ChartNamed(name);
        ASSERT_EQ(chart.ReferenceLineCount(), 1) << name;
        const ChartSeries& points = chart.ReferenceLine(0);
        EXPECT_EQ(points.Look().legend, QStringLiteral("測定 hall.csv"));
        EXPECT_TRUE(points.Look().markers);
        EXPECT_EQ(points.Graph()->lineStyle(), QCPGraph::lsNone) << "markers, not a line";
        ASSERT_EQ(points.Count(), 3);
        EXPECT_TRUE(chart.Plot()->legend->visible());
    }
    EXPECT_EQ(ChartNamed("densityByTemperatureChart").ReferenceLine(0).Points()[1].x, 100);
    EXPECT_EQ(ChartNamed("densityByInverseTemperatureChart").ReferenceLine(0).Points()[0].x, 1000.0 / 300);
    EXPECT_EQ(ChartNamed("levelByInverseTemperatureChart").ReferenceLineCount(), 0) << "no density on the Fermi-level charts";
    EXPECT_TRUE(FitAction().isEnabled());

    // A run draws its curves over the points.
    Main().SetDopingModeIndex(0);
    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No,
                    MainWindowName);
    Press(Main(), "runButton");
    EXPECT_EQ(ChartNamed("densityByTemperatureChart").ReferenceLineCount(), 1);
    EXPECT_EQ(ChartNamed("densityByTemperatureChart").Series(0).Count(), 9901);

    messages.Expect("グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo, MessageAnswer::Yes,
                    MainWindowName);
    Press(Main(), "clearButton");
    EXPECT_EQ(ChartNamed("densityByTemperatureChart").ReferenceLineCount(), 0);
    EXPECT_FALSE(FitAction().isEnabled());
}

TEST_F(MeasuredData, FileThatIsNoTableIsRefusedWithAMessage)
{
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // More rows than any measurement, and a temperature named beyond the columns read.
    QByteArray rows = "T,n\n";
    for (std::size_t row = 0; row <= MeasuredRowLimit; ++row)
        rows += "300,1e15\n";
    const QByteArray wide = QByteArray("x,").repeated(ColumnLimit) + "T\n300,1e15\n";
    for (const QString& path : {folder.filePath(QStringLiteral("missing.csv")), fifo,
                                Write("one-column.csv", "T\n10\n20\n"), Write("long.csv", rows),
                                Write("wide.csv", wide)}) {
        // The reader's own refusal, shown as an error of the main window.
        std::string refusal;
        try {
            ScanMeasuredFile(path.toStdString());
        } catch (const FileError& error) {
            refusal = error.what();
        }
        ASSERT_FALSE(refusal.empty()) << path.toStdString();
        messages.Expect(refusal, "エラー", MessageButtons::Ok, MessageAnswer::Ok, MainWindowName);
        Main().ImportMeasuredFile(path);
        EXPECT_EQ(ChartNamed("densityByInverseTemperatureChart").ReferenceLineCount(), 0) << path.toStdString();
        EXPECT_FALSE(FitAction().isEnabled());
    }
}

} // namespace
} // namespace fermisim
