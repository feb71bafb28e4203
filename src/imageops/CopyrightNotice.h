#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A copyright notice drawn in a corner of the image, and kept in its metadata as the text
// "Copyright", which PNG writes as a text chunk and JPEG as a comment. Safe on any thread.
class CopyrightNotice
{
public:
    enum Corner
    {
        BottomRight,
        BottomLeft,
        TopRight,
        TopLeft
    };
    static QImage signedImage(const QImage &image, const QString &text, Corner corner,
                              int pixelSize, double opacity, const QColor &colour);
};
