#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

// The pixels a bucket fill takes, one bit each, as FloodFill::region() finds them on an image it
// only reads. paint() then writes them into that image's pixels in place, so the search can run on
// a shared read-only copy while the document stays where it is.
class FillRegion
{
public:
    FillRegion() = default;

    bool isEmpty() const { return bounds.isEmpty(); }
    QSize size() const { return regionSize; }
    // The smallest rectangle holding every pixel of the region.
    QRect boundingRect() const { return bounds; }
    bool contains(const QPoint &point) const;

    // The region as a mask of its size (QImage::Format_Grayscale8): 255 inside, 0 outside.
    QImage mask() const;

    // The formats paint() writes in place; others are to be converted first.
    static bool paintsInPlace(QImage::Format format);
    // Whether paint() would change any pixel of `image`.
    bool changes(const QImage &image, const QColor &color, const QImage &coverage = QImage()) const;
    // Paints the region's pixels of `image` (its size, a format paintsInPlace() takes) with the
    // opaque `color`. With a `coverage` (Grayscale8 of the same size, a selection's mask) only
    // where that is not 0, blended with the pixel there by it as SelectionMask::blend() does.
    // Returns the region's bounding rectangle, empty when nothing was written; writing detaches
    // a shared image.
    QRect paint(QImage &image, const QColor &color, const QImage &coverage = QImage()) const;

private:
    friend class FloodFill;
    explicit FillRegion(const QSize &size);
    quint64 *row(int y) { return words.data() + size_t(y) * size_t(stride); }
    const quint64 *row(int y) const { return words.data() + size_t(y) * size_t(stride); }
    // Calls `run(left, end)` for each run of the region's pixels on row `y`, left to right, until
    // it returns true; returns whether one did.
    template <typename Run> bool forEachRun(int y, Run run) const;
    bool fits(const QImage &image, const QImage &coverage) const;

    QSize regionSize;
    // 64-bit words per row: each row starts on a word of its own.
    int stride = 0;
    std::vector<quint64> words;
    QRect bounds;
};
