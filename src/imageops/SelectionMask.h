#pragma once

#include <QImage>
#include <QLine>
#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <QVector>

// The selection of a document: a coverage mask at image resolution, 0 outside, 255 inside and
// between them on an anti-aliased edge. An empty mask (no pixel covered) is no selection. A value:
// copies share the mask's pixels until one of them is changed.
class SelectionMask
{
public:
    enum class Combine
    {
        Replace,
        Add,
        Subtract
    };

    SelectionMask() = default;
    // Takes the grey levels of `mask` (any format) as coverage; all zero makes no selection.
    explicit SelectionMask(const QImage &mask);

    // Every pixel of an image of `size`.
    static SelectionMask all(const QSize &size);
    // The pixels of an image of `size` that `path` (image coordinates) covers, with edges
    // smoothed by their coverage when `antialiased`.
    static SelectionMask fromPath(const QSize &size, const QPainterPath &path, bool antialiased);
    static SelectionMask rectangle(const QSize &size, const QRect &rect);

    bool isEmpty() const { return bounds.isEmpty(); }
    QSize size() const { return coverage.size(); }
    // Grayscale8 of the image's size; null when empty.
    const QImage &mask() const { return coverage; }
    // The smallest rectangle holding every covered pixel.
    QRect boundingRect() const { return bounds; }
    int coverageAt(const QPoint &point) const;

    SelectionMask combined(const SelectionMask &other, Combine mode) const;
    // The uncovered pixels of an image of `size`; all of them for an empty selection.
    SelectionMask inverted(const QSize &size) const;
    SelectionMask boundingBox() const;
    // The same shape moved by `offset`; what leaves the image is lost.
    SelectionMask moved(const QPoint &offset) const;
    // The part within `from` stretched over `to`; what leaves the image is lost.
    SelectionMask transformed(const QRect &from, const QRect &to) const;
    // The same pixels on an image of `size` that keeps the origin (a canvas grown or cut).
    SelectionMask resized(const QSize &size) const;
    // The shape stretched to an image of `size`.
    SelectionMask scaled(const QSize &size) const;
    // Covered pixels within (expand) or beyond (contract) a Euclidean distance of `pixels` of
    // the edge; the image's border counts as an edge for contracting. Hard-edged.
    SelectionMask expanded(int pixels) const;
    SelectionMask contracted(int pixels) const;
    // The edge softened over one pixel each way.
    SelectionMask smoothed() const;
    // Every pixel covered half or more fully covered, the rest not.
    SelectionMask hardened() const;

    // `after` inside the selection and `before` outside, blended by coverage on an edge; `before`
    // and `after` have the same size. Pixels outside keep their bytes in `before`'s format when
    // that has 32 bits per pixel; others are converted to QImage::Format_ARGB32 first.
    QImage blend(const QImage &before, QImage after) const;
    // The same for images of any size and a `coverage` (Grayscale8) of their size, which may be
    // part of a mask: `before` where it is 0, `after` where it is 255.
    static QImage blendByCoverage(const QImage &before, QImage after, const QImage &coverage);
    // The same within `area` of `image`, in place: outside the selection `image` is put back to
    // `before`, which has its size and format (32 bits per pixel).
    void keepOutside(QImage &image, const QImage &before, const QRect &area) const;
    // The bounding box of the selection cut from `image`, transparent where it is not covered.
    QImage cutOut(const QImage &image) const;

    // The borders between covered and uncovered pixels (coverage half or more), in image
    // coordinates on the pixels' corners, joined into straight runs.
    QVector<QLine> outline() const;
    // The pixels along those borders, on both sides.
    QRegion outlineArea() const;

    bool operator==(const SelectionMask &other) const;
    bool operator!=(const SelectionMask &other) const { return !(*this == other); }

private:
    void findBounds();
    // Growing: the pixels within a squared Euclidean distance `limit` of a covered one, looked
    // for up to `margin` around the selection. Shrinking: the covered pixels farther than that
    // from any uncovered one.
    QImage coveredWithin(int margin, qint64 limit, bool grow) const;

    QImage coverage;
    QRect bounds;
};
