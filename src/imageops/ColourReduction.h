#pragma once

#include <QImage>
#include <QVector>

class OperationProgress;

// Reduces an image to a palette of few colours by median cut: the colours are split, box by box,
// along the channel where the box is widest, at the median pixel, and each box becomes the mean of
// its pixels. Alpha is kept as it is; only the colours are reduced.
class ColourReduction
{
public:
    static constexpr int minimumColours = 2;
    static constexpr int maximumColours = 256;

    // The palette, at most `colours` opaque colours (fewer when the image has fewer).
    static QVector<QRgb> palette(const QImage &image, int colours);
    // The image in the document format whose pixels use only the palette's colours; with
    // `dither`, the error of each pixel is spread to its neighbours (Floyd-Steinberg), so that
    // gradients keep their look. Reports rows to `progress` and stops on its cancel.
    static QImage reduced(const QImage &image, int colours, bool dither,
                          OperationProgress *progress = nullptr);
    // How many different colours (alpha included) the image has.
    static qint64 distinctColours(const QImage &image, OperationProgress *progress = nullptr);

private:
    // `exact`, if given, tells whether the palette holds every colour of the image as it is.
    static QVector<QRgb> paletteOf(const QImage &image, int colours, bool *exact);
};
