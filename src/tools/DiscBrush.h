#pragma once

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QSize>

// The round brush of the stamp and blur tools. Its `radius` setting has always been the width of
// the brush: a dab covers `radius` pixels square, with the offsets -h to h - 1 from its centre
// (h = radius / 2), and the disc is the offsets within h of the centre.
class DiscBrush
{
public:
    explicit DiscBrush(int radius = 32) : r(radius) {}

    void setRadius(int radius) { r = radius; }
    int radius() const { return r; }

    // A radius below 2 leaves no pixel in the disc: a dab changes nothing.
    bool isEmpty() const { return half() <= 0; }
    // The size of the brush picture.
    QSize size() const { return QSize(r, r); }
    // Where a dab centred on `centre` lands: the brush picture's place in the image.
    QRect area(const QPoint &centre) const
    {
        return QRect(centre - QPoint(half(), half()), size());
    }
    // The brush picture's pixel for an offset from the centre.
    QPoint pixel(const QPoint &offset) const { return offset + QPoint(half(), half()); }

    // The squared distance from the centre to the rim.
    int rimSquared() const { return r * r / 4; }
    bool contains(int distanceSquared) const { return distanceSquared <= rimSquared(); }

    // Calls visit(offset, distanceSquared) for every offset of the brush's square, not only those
    // in the disc (contains() tells them apart), in the order the tools have always painted them:
    // x from -h, and for each x, y from -h.
    template <typename Visit> void forEachOffset(Visit visit) const
    {
        const int h = half();
        for (int i = -h; i < h; ++i)
            for (int j = -h; j < h; ++j)
                visit(QPoint(i, j), i * i + j * j);
    }

    // A dashed grey circle as wide as the brush at zoom `scale`, at least 5 screen pixels.
    QCursor cursor(float scale) const;

private:
    int half() const { return r / 2; }

    int r;
};
