// The chart's exports: the picture as a PNG or a PDF page, the file name they propose, the
// file chooser that asks for the path, and the report of a failure.

#include "files/text/AtomicFile.h"
#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qcustomplot.h>

#include <utility>

namespace fermisim {

namespace {

constexpr double ExportScale = 3;  // a PNG holds three pixels for every pixel on the screen

// A file name from free text: the characters no file system takes become '_'.
QString FileNamePart(QString text)
{
    static const QString Forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : text) {
        if (Forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return text.trimmed();
}

} // namespace

namespace chartparts {

QString AskWithSaveDialog(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
}

} // namespace chartparts

QString Chart::ExportPng(const QString& path)
{
    UseExportBackground(true);
    QImage image = plot_->toPixmap(plot_->width(), plot_->height(), ExportScale).toImage();
    UseExportBackground(false);
    {
        QPainter painter(&image);
        painter.scale(ExportScale, ExportScale);
        PaintLabels(painter);
    }
    // Encoded in memory first: the file is written with a whole picture or not at all.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QStringLiteral("PNG 画像を作れませんでした");
    return WriteFileAtomically(path, png);
}

QString Chart::ExportPdf(const QString& path)
{
    const int width = plot_->width();
    const int height = plot_->height();
    // The page is made in memory first: the file is written with a whole page or not at all.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // One point per pixel on the screen, as the plot library's own PDF export does.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("fermisim"));
        writer.setTitle(Title());
        QPageLayout page;
        page.setMode(QPageLayout::FullPageMode);
        page.setOrientation(QPageLayout::Portrait);
        page.setMargins(QMarginsF(0, 0, 0, 0));
        page.setPageSize(QPageSize(QSize(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageLayout(page);
        QCPPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("PDF を作れませんでした");
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        painter.setWindow(0, 0, width, height);
        UseExportBackground(true);
        plot_->toPainter(&painter, width, height);
        UseExportBackground(false);
        PaintLabels(painter);
        painter.end();
    }
    return WriteFileAtomically(path, pdf);
}

void Chart::PaintLabels(QPainter& painter) const
{
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->isHidden())
            continue;
        painter.save();
        painter.translate(plot_->mapFrom(this, label->pos()));
        label->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
}

void Chart::SetExportName(const QString& name)
{
    exportName_ = name;
}

QString Chart::ProposedFileName(const QString& suffix) const
{
    QStringList parts;
    for (const QString& part : {FileNamePart(exportName_), FileNamePart(Title())}) {
        if (!part.isEmpty())
            parts << part;
    }
    if (parts.isEmpty())
        parts << QStringLiteral("chart");
    return parts.join(QLatin1Char('_')) + QLatin1Char('.') + suffix;
}

void Chart::SetFileChooser(FileChooser chooser)
{
    fileChooser_ = std::move(chooser);
}

QString Chart::ChooseFile(const QString& caption, const QString& proposedPath, const QString& filter) const
{
    return fileChooser_(caption, proposedPath, filter);
}

void Chart::SetFailureReport(FailureReport report)
{
    failureReport_ = std::move(report);
}

void Chart::ExportAs(bool pdf)
{
    const QString suffix = pdf ? QStringLiteral("pdf") : QStringLiteral("png");
    const QString path = ChooseFile(pdf ? QStringLiteral("PDF で保存") : QStringLiteral("PNG で保存"),
                                    QDir::current().filePath(ProposedFileName(suffix)),
                                    pdf ? QStringLiteral("PDF 文書 (*.pdf)") : QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    const QString cause = pdf ? ExportPdf(path) : ExportPng(path);
    if (!cause.isEmpty() && failureReport_)
        failureReport_(QStringLiteral("%1 に書き出せませんでした。\n%2").arg(QDir::toNativeSeparators(path), cause));
}

} // namespace fermisim
