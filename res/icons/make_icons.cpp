// Draws the program's icon, a crane hook on its cable over a yellow tile, at the sizes a
// Linux desktop asks for, and writes liftview-SIZE.png into the folder given as argument.
// The PNGs are kept in the repository; run make_icons.sh after changing the picture.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>

namespace {

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 256.0;
    p.scale(s, s);
    // Small icons get relatively thicker strokes so the hook stays legible.
    const double boost = std::clamp(48.0 / size, 1.0, 2.2);

    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(0xFF, 0xC8, 0x2E));
    tile.setColorAt(1, QColor(0xE8, 0x8C, 0x00));
    p.setPen(QPen(QColor(0x7A, 0x4A, 0x00), 6 * std::min(boost, 1.5)));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);

    const QColor steel(0x26, 0x32, 0x38);
    QPen cable(steel, 8 * boost, Qt::SolidLine, Qt::FlatCap);
    p.setPen(cable);
    p.drawLine(QPointF(128, 8), QPointF(128, 58));

    QPen ring(steel, 12 * boost);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(128, 76), 18, 18);

    QPainterPath hook;
    hook.moveTo(128, 96);
    hook.lineTo(128, 150);
    hook.arcTo(QRectF(62, 118, 66, 66), 0, -215);
    QPen body(steel, 22 * boost, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(body);
    p.drawPath(hook);

    // The hook's throat shows a glint, so that larger sizes read as metal.
    if (size >= 48) {
        QPen glint(QColor(0x90, 0xA4, 0xAE), 5, Qt::SolidLine, Qt::RoundCap);
        p.setPen(glint);
        p.drawArc(QRectF(70, 126, 50, 50), -30 * 16, -120 * 16);
    }
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: liftview-make-icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48, 256}) {
        const QString path = folder.filePath(QStringLiteral("liftview-%1.png").arg(size));
        if (!DrawIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
