// Build-time helper: turns the hand-drawn SVG pictures into the PNG files compiled into the editor.
//
//   svgrender INPUT.svg OUTPUT.png WIDTH HEIGHT [--binary-alpha]
//   svgrender --checkers OUTPUT.png
//
// --binary-alpha makes every pixel either fully opaque or exactly transparent. The advanced brush
// turns every pixel that is not exactly transparent into a solid one, so a brush picture with
// soft edges would stamp a fatter shape than it shows; thresholding keeps picture and stamp alike.

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "svgrender: %s\n", qPrintable(message));
    return 1;
}

// The canvas tile behind transparent pixels: 8 x 8 squares, light grey at top-left and
// bottom-right, white at the other two corners. Drawn pixel by pixel so no painter rounding
// can touch it.
QImage checkerTile()
{
    QImage tile(16, 16, QImage::Format_RGB32);
    const QRgb grey = qRgb(220, 220, 220);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            tile.setPixel(x, y, ((x < 8) == (y < 8)) ? grey : white);
    }
    return tile;
}

void thresholdAlpha(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha < 128) {
                line[x] = 0;
            } else {
                // Un-premultiply before raising the alpha, so the colour stays what was drawn.
                line[x] = qRgba(qRed(pixel) * 255 / alpha, qGreen(pixel) * 255 / alpha,
                                qBlue(pixel) * 255 / alpha, 255);
            }
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // No application object: painting into a QImage needs no display, and the build has none.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.size() == 2 && args.at(0) == QLatin1String("--checkers")) {
        if (!checkerTile().save(args.at(1), "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(args.at(1)));
        return 0;
    }

    if (args.size() != 4 && !(args.size() == 5 && args.at(4) == QLatin1String("--binary-alpha")))
        return fail(QStringLiteral("usage: svgrender INPUT.svg OUTPUT.png WIDTH HEIGHT "
                                   "[--binary-alpha] | svgrender --checkers OUTPUT.png"));

    bool widthOk = false;
    bool heightOk = false;
    const int width = args.at(2).toInt(&widthOk);
    const int height = args.at(3).toInt(&heightOk);
    if (!widthOk || !heightOk || width <= 0 || height <= 0)
        return fail(QStringLiteral("bad size %1 x %2").arg(args.at(2), args.at(3)));

    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(args.at(0)));

    // Premultiplied, so every fully transparent pixel is stored as 0x00000000 exactly.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();

    if (args.size() == 5)
        thresholdAlpha(image);

    if (!image.save(args.at(1), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(args.at(1)));
    return 0;
}
