// One journey through the real program on an X server: start it, run, answer No, see the
// charts drawn, visit every window, leave through the exit question. The message boxes are
// real ones, answered by clicking their buttons. Pictures of each chart page and each
// window go to the build folder's artifacts/ (or to $FERMISIM_ARTIFACTS).
//
// The window tests run offscreen; this test then runs itself again under xvfb-run with the
// xcb platform and passes when that run passes.

#include "support/WidgetLookup.h"

#include "files/resultset/ResultStore.h"
#include "ui/widgets/Chart.h"
#include "ui/widgets/QtMessageBoxes.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/FitDialog.h"
#include "ui/MeasuredImportDialog.h"
#include "calc/Sweep.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"
#include "ui/ProgressWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fermisim {
namespace {

using test::Child;
using test::TopLevelWindow;

constexpr int RowCount = 9901;
// The whole journey under xvfb-run, start-up of the X server included, ms.
constexpr int JourneyTimeout = 300000;
// How long a window may take to reach the screen painted, ms.
constexpr int PaintWait = 10000;

bool OnRealDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The test program lives in <build>/tests; its pictures go to <build>/artifacts.
QString ArtifactsFolder()
{
    const QString chosen = qEnvironmentVariable("FERMISIM_ARTIFACTS");
    const QString folder =
        chosen.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../artifacts")) : chosen;
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

// The window as the X server shows it now.
QImage ScreenImage(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

QImage Save(const QImage& image, const char* name)
{
    const QString path = ArtifactsFolder() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return image;
}

// The window as the X server shows it now, saved as artifacts/<name>.png.
QImage Grab(QWidget& window, const char* name)
{
    return Save(ScreenImage(window), name);
}

// Pixels within a small distance of the colour: a series' own pen, antialiased at its edges.
int PixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 24;
        }
    }
    return count;
}

// Share of the pixels in which two pictures of the same size differ; 1 for different sizes.
double DifferingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1;
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            differing += first.pixel(x, y) != second.pixel(x, y);
    }
    return static_cast<double>(differing) / (first.width() * first.height());
}

// The window once the X server shows what the widget paints: it waits until the window is
// exposed and its picture on the screen differs from the widget's own rendering in under
// 2 % of the pixels (a blinking text cursor aside), at most PaintWait ms.
QImage Picture(QWidget& window, const char* name)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, PaintWait)) << name << ": the window never appeared on the screen";
    QImage shown;
    const bool painted = QTest::qWaitFor(
        [&window, &shown] {
            shown = ScreenImage(window);
            return DifferingShare(shown, window.grab().toImage()) < 0.02;
        },
        PaintWait);
    EXPECT_TRUE(painted) << name << ": the screen does not show the painted window";
    return Save(shown, name);
}

// Real boxes, with a record of what they asked.
class RecordedMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override
    {
        texts.push_back(request.text);
        return boxes_.show(request);
    }

    std::vector<std::string> texts;

private:
    QtMessageBoxes boxes_;
};

// Answers the next message box with the button of this role once it is on the screen,
// after taking its picture.
void AnswerNextBox(QMessageBox::ButtonRole role, const char* picture)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, role, picture] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        Picture(*box, picture);
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button of role " << role << " in the box '" << box->text().toStdString() << "'";
        box->reject();
    });
    poll->start(20);
}

struct SeriesColour {
    int tab;
    const char* chart;
    QColor colour;
};

// The journey itself, run from the event loop of the started program.
void Journey()
{
    auto& mainWindow = dynamic_cast<MainWindow&>(TopLevelWindow("mainWindow"));
    Picture(mainWindow, "main-window");

    // Each chart page before the run, to compare its pixels of the series' colours.
    const SeriesColour pens[] = {
        {0, "chart1-density-by-inverse-temperature", QColor(255, 9, 46)},
        {1, "chart2-fermi-level-by-inverse-temperature", QColor(128, 128, 255)},
        {2, "chart3-density-by-temperature", QColor(255, 0, 0)},
        {3, "chart4-fermi-level-by-temperature", QColor(128, 128, 255)},
    };
    auto& pages = Child<QTabWidget>(mainWindow, "chartPages");
    std::vector<int> before;
    for (const SeriesColour& pen : pens) {
        pages.setCurrentIndex(pen.tab);
        before.push_back(PixelsNear(Picture(mainWindow, (std::string(pen.chart) + "-empty").c_str()), pen.colour));
    }
    pages.setCurrentIndex(0);

    // The progress window half-way through the sweep and through the drawing. Nothing but
    // its own immediate repaints reaches the screen meanwhile, so the picture is taken as the
    // bar moves on from 50 %, without letting the event loop run.
    auto& progress = dynamic_cast<ProgressWindow&>(TopLevelWindow("progressWindow"));
    auto& bar = Child<QProgressBar>(progress, "progressBar");
    std::vector<std::string> pictures;
    const QMetaObject::Connection halfWay =
        QObject::connect(&bar, &QProgressBar::valueChanged, [&progress, &pictures](int percent) {
            if (percent != 51)
                return;
            const char* name = progress.StatusText() == QStringLiteral("ただいま計算中") ? "progress-window-sweep"
                                                                                      : "progress-window-drawing";
            // The screen shows the window as painted at 50 %, the widget renders 51 %.
            EXPECT_LT(DifferingShare(Grab(progress, name), progress.grab().toImage()), 0.05)
                << name << ": the progress window is not on the screen";
            pictures.emplace_back(name);
        });
    AnswerNextBox(QMessageBox::NoRole, "save-question");
    Child<QPushButton>(mainWindow, "runButton").click();
    QObject::disconnect(halfWay);
    EXPECT_EQ(pictures, (std::vector<std::string>{"progress-window-sweep", "progress-window-drawing"}));

    for (const char* chart : {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart",
                              "densityByTemperatureChart", "levelByTemperatureChart"}) {
        const Chart& drawn = Child<Chart>(mainWindow, chart);
        for (int series = 0; series < drawn.SeriesCount(); ++series)
            EXPECT_EQ(drawn.Series(series).Count(), RowCount) << chart << " series " << series;
    }
    EXPECT_TRUE(progress.isHidden());
    EXPECT_TRUE(TopLevelWindow("saveDialog").isHidden()) << "No opened the save dialog";
    for (const SeriesColour& pen : pens) {
        pages.setCurrentIndex(pen.tab);
        const int after = PixelsNear(Picture(mainWindow, pen.chart), pen.colour);
        EXPECT_GT(after, before[static_cast<std::size_t>(pen.tab)] + 300)
            << pen.chart << ": the curve is not on the screen (" << after << " pixels of its colour, "
            << before[static_cast<std::size_t>(pen.tab)] << " before the run)";
    }
    pages.setCurrentIndex(0);

    Child<QAction>(mainWindow, "optionsAction").trigger();
    Picture(mainWindow, "options-page");
    auto& optionsPages = Child<QTabWidget>(mainWindow, "optionsPages");
    optionsPages.setCurrentWidget(&Child<QWidget>(mainWindow, "modelTab"));
    Picture(mainWindow, "options-model-page");
    optionsPages.setCurrentIndex(0);
    Child<QPushButton>(mainWindow, "cancelStartupButton").click();

    Child<QPushButton>(mainWindow, "saveButton").click();
    auto& saveDialog = TopLevelWindow("saveDialog");
    Picture(saveDialog, "save-dialog");
    EXPECT_FALSE(mainWindow.isEnabled());
    Child<QPushButton>(saveDialog, "cancelButton").click();

    AnswerNextBox(QMessageBox::YesRole, "load-question");
    Child<QPushButton>(mainWindow, "loadButton").click();
    auto& loadDialog = TopLevelWindow("loadDialog");
    Picture(loadDialog, "load-dialog");
    Child<QPushButton>(loadDialog, "cancelButton").click();
    EXPECT_TRUE(mainWindow.isEnabled());

    Child<QAction>(mainWindow, "versionAction").trigger();
    auto& about = TopLevelWindow("aboutDialog");
    Picture(about, "version-window");
    Child<QPushButton>(about, "okButton").click();

    Child<QAction>(mainWindow, "readmeAction").trigger();
    auto& readMe = TopLevelWindow("readmeWindow");
    Picture(readMe, "readme-window");
    readMe.close();

    AnswerNextBox(QMessageBox::AcceptRole, "exit-question");
    Child<QPushButton>(mainWindow, "exitButton").click();
}

// Each doping mode with two results and reference lines: every chart page on the screen and
// exported, the legend whole inside the plot; then the chart menu's copy window, linear
// scale and white export background on the last mode.
void ComparisonTour()
{
    auto& mainWindow = dynamic_cast<MainWindow&>(TopLevelWindow("mainWindow"));
    auto& pages = Child<QTabWidget>(mainWindow, "chartPages");
    const char* densityBoxes[] = {"oneDonorDensityEdit", "pairDonorDensityEdit", "donor1DensityEdit"};
    const char* charts[] = {"densityByInverseTemperatureChart", "levelByInverseTemperatureChart",
                            "densityByTemperatureChart", "levelByTemperatureChart"};
    for (int mode = 0; mode < 3; ++mode) {
        AnswerNextBox(QMessageBox::YesRole, "tour-clear-question");
        Child<QPushButton>(mainWindow, "clearButton").click();
        Child<RadioGroup>(mainWindow, "dopingModeGroup").ItemButton(mode)->click();
        // A run saved as set mode + 1, a second run, and the saved set loaded beside it.
        for (const char* density : {"1e16", "1e17"}) {
            Child<QLineEdit>(mainWindow, densityBoxes[mode]).setText(QString::fromLatin1(density));
            AnswerNextBox(QMessageBox::NoRole, "tour-save-question");
            Child<QPushButton>(mainWindow, "runButton").click();
            if (density == std::string("1e16")) {
                Child<QPushButton>(mainWindow, "saveButton").click();
                auto& saveDialog = TopLevelWindow("saveDialog");
                Child<QLineEdit>(saveDialog, "numberEdit").setText(QString::number(mode + 1));
                AnswerNextBox(QMessageBox::AcceptRole, "tour-saved");
                Child<QPushButton>(saveDialog, "okButton").click();
            }
        }
        AnswerNextBox(QMessageBox::YesRole, "tour-load-question");
        Child<QPushButton>(mainWindow, "loadButton").click();
        auto& loadDialog = TopLevelWindow("loadDialog");
        Child<QLineEdit>(loadDialog, "numberEdit").setText(QString::number(mode + 1));
        AnswerNextBox(QMessageBox::AcceptRole, "tour-loaded");
        Child<QPushButton>(loadDialog, "loadButton").click();
        auto& first = Child<Chart>(mainWindow, "densityByInverseTemperatureChart");
        for (QAction* action : first.ContextMenu()->actions()) {
            if (action->text() == QStringLiteral("基準線を表示") && !action->isChecked())
                action->trigger();
        }
        for (int tab = 0; tab < 4; ++tab) {
            pages.setCurrentIndex(tab);
            const std::string name = "tour-mode" + std::to_string(mode) + "-chart" + std::to_string(tab + 1);
            Picture(mainWindow, name.c_str());
            auto& chart = Child<Chart>(mainWindow, charts[tab]);
            const QCPLegend* legend = chart.Plot()->legend;
            EXPECT_TRUE(legend->visible()) << name;
            EXPECT_TRUE(QRect(QPoint(), chart.Plot()->size()).contains(legend->outerRect())) << name << ": legend cut";
            const QString exported = ArtifactsFolder() + QLatin1Char('/') + QString::fromStdString(name) + "-export.png";
            EXPECT_EQ(chart.ExportPng(exported), QString()) << name;
        }
    }

    pages.setCurrentIndex(0);
    auto& chart = Child<Chart>(mainWindow, "densityByInverseTemperatureChart");
    QWidget* copy = chart.OpenCopyWindow();
    copy->resize(1200, 900);
    Picture(*copy, "tour-copy-window");
    Chart* copied = copy->findChild<Chart*>();
    ASSERT_NE(copied, nullptr);
    copied->SetLeftScale(AxisScale::Linear);
    Picture(*copy, "tour-copy-window-linear");
    chart.SetWhiteExportBackground(true);
    EXPECT_EQ(chart.ExportPng(ArtifactsFolder() + QStringLiteral("/tour-white-export.png")), QString());
    AnswerNextBox(QMessageBox::YesRole, "tour-clear-question");
    Child<QPushButton>(mainWindow, "clearButton").click();
    EXPECT_EQ(copied->SeriesCount(), chart.SeriesCount()) << "the copy follows the clearing";
    copy->close();

    AnswerNextBox(QMessageBox::AcceptRole, "tour-exit-question");
    Child<QPushButton>(mainWindow, "exitButton").click();
}

// Calls `act` with the next top-level modal window of class T once it is on the screen.
template <class T, class Act>
void OnNextModal(Act act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll->stop();
        poll->deleteLater();
        act(*window);
    });
    poll->start(20);
}

// Hall data of a donor sample (45 meV, 1e16 cm^-3) from the program's own sweep: 40
// temperatures from 30 K to 420 K, each density off by up to ±3 % (a fixed pattern).
QString WriteHallData(const QString& folder)
{
    SampleParameters sample;
    sample.dopingMode = 0;
    sample.donor1 = {LevelFromMilliElectronVolts(45), DensityFromPerCubicCentimetre(1e16)};
    const SweepResult result = Sweep(sample, CarrierModel{});
    const QString path = folder + QStringLiteral("/sample-a.csv");
    std::ofstream file(path.toStdString());
    file << "# Hall measurement, sample A\nT (K),n (cm^-3)\n";
    for (int k = 0; k < 40; ++k) {
        const ResultRow& row = result.rows[static_cast<std::size_t>(200 + 100 * k)];
        file << row.temperature << ',' << row.electronDensity * (1 + 0.03 * std::sin(7.0 * k)) << '\n';
    }
    return path;
}

// Measured points imported, the first guess run and saved, the fit, its values put into the
// boxes and run, the first guess loaded beside it: the density charts with both curves and
// the points, and the fit dialog with its result.
void MeasuredFitTour()
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString hallData = WriteHallData(data.path());
    auto& mainWindow = dynamic_cast<MainWindow&>(TopLevelWindow("mainWindow"));
    auto& pages = Child<QTabWidget>(mainWindow, "chartPages");

    OnNextModal<MeasuredImportDialog>([](MeasuredImportDialog& dialog) {
        Picture(dialog, "measured-import-dialog");
        dialog.accept();
    });
    mainWindow.ImportMeasuredFile(hallData);
    EXPECT_TRUE(Child<QAction>(mainWindow, "fitMeasuredAction").isEnabled());

    Child<RadioGroup>(mainWindow, "dopingModeGroup").ItemButton(0)->click();
    Child<QLineEdit>(mainWindow, "oneDonorLevelEdit").setText(QStringLiteral("60"));
    Child<QLineEdit>(mainWindow, "oneDonorDensityEdit").setText(QStringLiteral("3e15"));
    AnswerNextBox(QMessageBox::NoRole, "measured-save-question");
    Child<QPushButton>(mainWindow, "runButton").click();
    Child<QPushButton>(mainWindow, "saveButton").click();
    auto& saveDialog = TopLevelWindow("saveDialog");
    Child<QLineEdit>(saveDialog, "numberEdit").setText(QStringLiteral("4"));
    AnswerNextBox(QMessageBox::AcceptRole, "measured-saved");
    Child<QPushButton>(saveDialog, "okButton").click();

    OnNextModal<FitDialog>([](FitDialog& dialog) {
        Child<QPushButton>(dialog, "fitButton").click();
        while (dialog.FitRunning()) // the fit runs on its own thread
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(dialog.LastResult().has_value());
        EXPECT_TRUE(dialog.LastResult()->converged) << dialog.LastResult()->failure;
        Picture(dialog, "fit-dialog-result");
        Child<QPushButton>(dialog, "applyButton").click();
        Child<QPushButton>(dialog, "closeButton").click();
    });
    Child<QAction>(mainWindow, "fitMeasuredAction").trigger();
    const double fittedLevel = std::stod(mainWindow.EditText(Box::OneDonorLevel));
    const double fittedDensity = std::stod(mainWindow.EditText(Box::OneDonorDensity));
    EXPECT_NEAR(fittedLevel, 45, 1.5);
    EXPECT_NEAR(fittedDensity / 1e16, 1, 0.05);

    AnswerNextBox(QMessageBox::NoRole, "measured-save-question");
    Child<QPushButton>(mainWindow, "runButton").click();
    AnswerNextBox(QMessageBox::YesRole, "measured-load-question");
    Child<QPushButton>(mainWindow, "loadButton").click();
    auto& loadDialog = TopLevelWindow("loadDialog");
    Child<QLineEdit>(loadDialog, "numberEdit").setText(QStringLiteral("4"));
    AnswerNextBox(QMessageBox::AcceptRole, "measured-loaded");
    Child<QPushButton>(loadDialog, "loadButton").click();

    for (const auto& [tab, chart] :
         {std::pair{0, "densityByInverseTemperatureChart"}, std::pair{2, "densityByTemperatureChart"}}) {
        pages.setCurrentIndex(tab);
        auto& shown = Child<Chart>(mainWindow, chart);
        // Relative differences show on a logarithmic axis, as the chart's menu offers it.
        shown.SetLeftScale(AxisScale::Logarithmic);
        EXPECT_EQ(shown.SeriesCount(), 4) << chart << ": the fitted run and the first guess";
        EXPECT_EQ(shown.ReferenceLineCount(), 1) << chart << ": the measured points";
        const std::string name = std::string("measured-fit-") + chart;
        Picture(mainWindow, name.c_str());
        EXPECT_EQ(shown.ExportPng(ArtifactsFolder() + QLatin1Char('/') + QString::fromStdString(name) + "-export.png"),
                  QString());
    }

    AnswerNextBox(QMessageBox::AcceptRole, "measured-exit-question");
    Child<QPushButton>(mainWindow, "exitButton").click();
}

// Runs this test program again under a virtual X server, with only this test.
void RunUnderXvfb()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian packages xvfb, xauth)";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("FERMISIM_ARTIFACTS"), ArtifactsFolder());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())
        + QLatin1Char('.') + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    child.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                          QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + test});
    ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
    const bool finished = child.waitForFinished(JourneyTimeout);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const std::string output = child.readAll().toStdString();
    EXPECT_TRUE(finished) << "the journey did not end within " << JourneyTimeout / 1000 << " s\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    std::cout << "pictures in " << ArtifactsFolder().toStdString() << '\n';
}

// Starts the program in a fresh working folder inside `folder` and drives it with the
// journey from its event loop; returns the working folder once the program has ended.
std::filesystem::path RunInFolder(const QTemporaryDir& folder, void (*journey)(), MessageBoxes& messages)
{
    const std::filesystem::path working = folder.path().toStdString();
    std::filesystem::create_directory(working / "data");
    std::filesystem::create_directory(working / "option");
    std::ofstream(working / "option" / "option.DAT", std::ios::binary) << "//12345\r\n0\r\n0\r\n\\\r\n\\\r\n";

    const auto store = std::make_unique<ResultStore>(working);
    QTimer::singleShot(0, [journey] {
        try {
            journey();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            QCoreApplication::exit(1);
        }
    });
    EXPECT_EQ(RunProgram(*store, messages), 0);
    return working;
}

// On the X server: runs the journey in a fresh working folder inside `folder` and returns
// that folder once the program has ended. Elsewhere: runs this test again under xvfb-run and
// returns nothing.
std::optional<std::filesystem::path> JourneyOnScreen(const QTemporaryDir& folder, void (*journey)(),
                                                     MessageBoxes& messages)
{
    if (!OnRealDisplay()) {
        RunUnderXvfb();
        return std::nullopt;
    }
    EXPECT_TRUE(folder.isValid());
    return RunInFolder(folder, journey, messages);
}

TEST(RealWindows, RunAnsweredNoDrawsTheChartsAndEveryWindowShows)
{
    QTemporaryDir folder;
    RecordedMessageBoxes messages;
    const std::optional<std::filesystem::path> working = JourneyOnScreen(folder, Journey, messages);
    if (!working)
        return;
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"計算が終了しました。SAVEしますか？",
                                                         "データを上書きする事になります。よろしいですか？",
                                                         "  終了します。よろしいですか？"}));
    EXPECT_TRUE(std::filesystem::is_empty(*working / "data"));
}

TEST(RealWindows, ComparisonOfTwoResultsInEveryModeShowsWhole)
{
    QTemporaryDir folder;
    RecordedMessageBoxes messages;
    JourneyOnScreen(folder, ComparisonTour, messages);
}

TEST(RealWindows, MeasuredPointsWithTheFittedCurveAndTheFirstGuess)
{
    QTemporaryDir folder;
    RecordedMessageBoxes messages;
    JourneyOnScreen(folder, MeasuredFitTour, messages);
}

} // namespace
} // namespace fermisim
