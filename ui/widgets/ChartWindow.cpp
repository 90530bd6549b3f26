// The copy of a chart in a window of its own, and the copying of everything a chart draws.

#include "ui/widgets/ChartWindow.h"

#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace fermisim {

namespace {

// The copy opens at this multiple of the source chart's size.
constexpr double OpeningScale = 1.5;

void CopyPoints(const ChartSeries& from, ChartSeries& to)
{
    for (const ChartPoint& point : from.Points())
        to.AddPoint(point.x, point.y);
}

} // namespace

ChartWindow::ChartWindow(Chart& source)
    : QWidget(&source, Qt::Window), source_(source), chart_(new Chart(this)), fullScreenAction_(new QAction(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(source.Title());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);
    // Without the labels that stand in the source's corner, the legend names every curve.
    chart_->SetLegendWanted(true);
    chart_->CopyFrom(source, true);
    connect(&source, &Chart::Replotted, this, [this, &source] {
        setWindowTitle(source.Title());
        chart_->CopyFrom(source, false);
    });

    fullScreenAction_->setText(QStringLiteral("全画面表示"));
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreenAction_, &QAction::triggered, this, &ChartWindow::ToggleFullScreen);
    addAction(fullScreenAction_);
    chart_->ContextMenu()->addSeparator();
    chart_->ContextMenu()->addAction(fullScreenAction_);
    resize((source.size() * OpeningScale).expandedTo(QSize(640, 480)));
}

Chart* ChartWindow::CopiedChart() const
{
    return chart_;
}

void ChartWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The text grows with the window beyond the chart's designed size, so that a room can
    // read it from a projector.
    const QSize designed = source_.size().expandedTo(QSize(1, 1));
    const double scale = std::min(static_cast<double>(width()) / designed.width(),
                                  static_cast<double>(height()) / designed.height());
    chart_->SetTextScale(std::max(1.0, scale));
    chart_->Plot()->replot(QCustomPlot::rpQueuedReplot);
}

void ChartWindow::ToggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ChartWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        ToggleFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChartWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        fullScreenAction_->setChecked(isFullScreen());
}

QWidget* Chart::OpenCopyWindow()
{
    if (!copyWindow_)
        copyWindow_ = new ChartWindow(*this);
    copyWindow_->show();
    copyWindow_->raise();
    copyWindow_->activateWindow();
    return copyWindow_;
}

void Chart::SetTextScale(double scale)
{
    QFont font = chartparts::ChartFont();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->setLabelFont(font);
        axis->setTickLabelFont(font);
    }
    plot_->legend->setFont(font);
    readout_->setFont(font);
    if (title_) {
        QFont bold = font;
        bold.setBold(true);
        title_->setFont(bold);
    }
}

void Chart::CopyFrom(const Chart& source, bool withScales)
{
    SetTitle(source.Title());
    AxisSettings bottom = source.bottomAxis_;
    AxisSettings left = source.leftAxis_;
    if (!withScales) {
        bottom.scale = bottomAxis_.scale;
        left.scale = leftAxis_.scale;
    }
    SetBottomAxis(bottom);
    SetLeftAxis(left);
    background_ = source.background_;
    plot_->setBackground(background_);
    SetMarginPercent(source.marginPercent_);
    exportName_ = source.exportName_;
    failureReport_ = source.failureReport_;
    RemoveSeriesFrom(0);
    RemoveReferenceLines();
    for (const auto& one : source.series_)
        CopyPoints(*one, AddSeries(one->Name(), one->Graph()->pen().color(), one->Look()));
    for (const auto& one : source.referenceLines_)
        CopyPoints(*one, AddReferenceLine(one->Name(), one->Graph()->pen().color(), one->Look()));
    Replot();
}

} // namespace fermisim
