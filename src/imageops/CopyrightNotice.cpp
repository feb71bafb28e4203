/*
 * Returns a premultiplied copy of the image with the text stored in its metadata and painted in
 * the chosen corner. A null image comes back null, and an empty text skips the painting.
 */
#include "CopyrightNotice.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

QImage CopyrightNotice::signedImage(const QImage &image, const QString &text, Corner corner,
                                    int pixelSize, double opacity, const QColor &colour)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.setText(QStringLiteral("Copyright"), text);
    if (text.isEmpty())
        return result;
    QFont font;
    // Qt needs a pixel size above zero.
    font.setPixelSize(qMax(1, pixelSize));
    const QFontMetrics metrics(font);
    const int margin = qMax(2, pixelSize / 2);
    const int width = metrics.horizontalAdvance(text);
    const bool right = corner == BottomRight || corner == TopRight;
    const bool bottom = corner == BottomRight || corner == BottomLeft;
    // A text wider than the space on the right starts at a negative x and loses its beginning.
    const int x = right ? result.width() - margin - width : margin;
    // drawText() takes the baseline, so the descent is kept free below it at the bottom and the
    // ascent above it at the top.
    const int y = bottom ? result.height() - margin - metrics.descent() : margin + metrics.ascent();
    QPainter painter(&result);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setOpacity(qBound(0.0, opacity, 1.0));
    painter.setPen(colour);
    painter.drawText(x, y, text);
    return result;
}
