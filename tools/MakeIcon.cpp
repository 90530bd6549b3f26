// make-icon: draws the program's picture, an energy-band diagram of doped silicon, with
// QPainter and writes it as PNG into the folder given: 48, 128 and 256 px for the desktop
// entry and 55 x 54 px for the version window. scripts/make-icon runs it for ui/icons/.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

// The drawing is laid out on a 256 x 256 canvas and scaled to each requested size.
constexpr double Canvas = 256.0;

void DrawBandDiagram(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
    QLinearGradient paper(0, 8, 0, 248);
    paper.setColorAt(0, QColor(0xfb, 0xfd, 0xff));
    paper.setColorAt(1, QColor(0xdd, 0xe6, 0xf0));
    painter.fillPath(tile, paper);
    painter.setClipPath(tile);

    // Conduction band above E_c (blue), valence band below E_v (red); the gap between
    // them is about 1.12 eV wide in silicon.
    const double conductionEdge = 84;
    const double valenceEdge = 184;
    QLinearGradient conduction(0, 8, 0, conductionEdge);
    conduction.setColorAt(0, QColor(0x1c, 0x4e, 0xa8));
    conduction.setColorAt(1, QColor(0x5b, 0x8f, 0xe0));
    painter.fillRect(QRectF(8, 8, 240, conductionEdge - 8), conduction);
    QLinearGradient valence(0, valenceEdge, 0, 248);
    valence.setColorAt(0, QColor(0xe0, 0x6a, 0x4e));
    valence.setColorAt(1, QColor(0xa8, 0x2c, 0x1c));
    painter.fillRect(QRectF(8, valenceEdge, 240, 248 - valenceEdge), valence);

    QPen edge(QColor(0x10, 0x20, 0x40), 7, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(edge);
    painter.drawLine(QPointF(8, conductionEdge), QPointF(248, conductionEdge));
    painter.drawLine(QPointF(8, valenceEdge), QPointF(248, valenceEdge));

    // Free electrons in the conduction band, holes in the valence band.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QPointF centre : {QPointF(70, 52), QPointF(128, 38), QPointF(186, 58)})
        painter.drawEllipse(centre, 11, 11);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 6));
    for (const QPointF centre : {QPointF(96, 214), QPointF(164, 222)})
        painter.drawEllipse(centre, 10, 10);

    // The Fermi level against temperature: close below E_c while the donors hold their
    // electrons, falling toward mid-gap as the crystal turns intrinsic.
    QPainterPath fermiLevel(QPointF(28, 102));
    fermiLevel.cubicTo(QPointF(110, 104), QPointF(150, 134), QPointF(228, 136));
    QPen dashed(QColor(0x1a, 0x8a, 0x3a), 9, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({2.0, 1.2});
    painter.setPen(dashed);
    painter.drawPath(fermiLevel);
}

bool WritePicture(int width, int height, const QString& path)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(width / Canvas, height / Canvas);
    DrawBandDiagram(painter);
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icon FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool written = WritePicture(55, 54, folder + QStringLiteral("/fermisim-55x54.png"));
    for (const int size : {48, 128, 256})
        written = WritePicture(size, size, folder + QStringLiteral("/fermisim-%1.png").arg(size)) && written;
    return written ? 0 : 1;
}
