/*
 * Keeps a selection as one coverage byte per image pixel, 0 for outside to 255 for inside,
 * together with the box around its non-zero bytes. Masks are built from images, rectangles or
 * painted paths, and the operations that reshape a selection hand back another mask and leave the
 * one they are called on as it was. Code that writes coverage bytes must run findBounds()
 * afterwards or set the box itself, because later loops and lookups visit that box alone. The
 * finished coverage then mixes two versions of an image, cuts a piece out, or is traced into
 * border lines.
 */
#include "SelectionMask.h"

#include "RowParallel.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The lowest coverage that counts as inside wherever a yes or no is needed: 128 is in, 127 is out.
// Growing, shrinking, hardening and the outline share it, so they agree on where the edge lies.
constexpr int half = 128;

QImage blankMask(const QSize &size)
{
    // QImage leaves fresh pixels uninitialised, so the fill is what makes them uncovered. A failed
    // allocation comes back as a null image.
    QImage mask(size, QImage::Format_Grayscale8);
    if (!mask.isNull())
        mask.fill(0);
    return mask;
}

// Unions many rectangles in halves, which stays quick where adding them one by one would not.
QRegion unite(const std::vector<QRect> &rects, size_t from, size_t to)
{
    // The range is half open. Two or more entries always split into two non-empty halves, so the
    // recursion ends: five rectangles become 0 to 2 and 2 to 5.
    if (to - from == 1)
        return QRegion(rects[from]);
    if (to == from)
        return QRegion();
    const size_t middle = from + (to - from) / 2;
    return unite(rects, from, middle) | unite(rects, middle, to);
}

// Squared distances along one line to the nearest zero of `f` (the lower envelope of parabolas,
// Felzenszwalb and Huttenlocher); `f` holds squared distances found so far, `out` gets the result.
void envelope(const std::vector<qint64> &f, int n, std::vector<qint64> &out, std::vector<int> &v,
              std::vector<double> &z)
{
    // Each position p contributes the parabola f[p] + (q - p)², and the result at q is the lowest
    // of them. `v` lists the parabolas that form the lower edge, and z[k] to z[k + 1] is the
    // stretch where v[k] is lowest. The caller provides `v` with n entries and `z` with n + 1, and
    // n must be at least 1.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -infinity;
    z[1] = infinity;
    for (int q = 1; q < n; ++q) {
        double s;
        for (;;) {
            const int p = v[size_t(k)];
            // The place where parabolas p and q cross; q is the lower one to the right of it. For
            // f = {0, 9, 1}, positions 0 and 1 cross at 5, positions 1 and 2 at -2.5.
            s = (double(f[size_t(q)] + qint64(q) * q) - double(f[size_t(p)] + qint64(p) * p)) /
                (2.0 * (q - p));
            if (s > z[size_t(k)] || k == 0)
                break;
            // The new parabola undercuts the last one before that one's stretch begins, so the
            // last is never lowest and is dropped. In the example -2.5 lies before 5, so position
            // 1 goes, and position 2 then meets position 0 at 1.25.
            --k;
        }
        if (s <= z[size_t(k)]) {
            v[0] = q;
            z[0] = -infinity;
            z[1] = infinity;
            k = 0;
            continue;
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = infinity;
    }
    // Positions rise, so k only moves forward and the pass stays linear. The infinite last bound
    // stops the inner loop. The example gives {0, 1, 1}.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q)
            ++k;
        const int p = v[size_t(k)];
        out[size_t(q)] = qint64(q - p) * (q - p) + f[size_t(p)];
    }
}

} // namespace

// A null mask gives an empty selection. A Grayscale8 mask is shared without a conversion, other
// formats are converted first, and the box is then searched for in the pixels.
SelectionMask::SelectionMask(const QImage &mask)
{
    if (mask.isNull())
        return;
    coverage = mask.format() == QImage::Format_Grayscale8
                   ? mask
                   : mask.convertToFormat(QImage::Format_Grayscale8);
    findBounds();
}

SelectionMask SelectionMask::all(const QSize &size)
{
    return rectangle(size, QRect(QPoint(0, 0), size));
}

SelectionMask SelectionMask::rectangle(const QSize &size, const QRect &rect)
{
    SelectionMask result;
    // A rectangle dragged up or to the left has negative sizes, so it is normalised before being
    // clipped to the image. One that lies wholly outside selects nothing.
    const QRect area = rect.normalized() & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return result;
    result.coverage = blankMask(size);
    if (result.coverage.isNull())
        return SelectionMask();
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(result.coverage.scanLine(y) + area.left(), 255, size_t(area.width()));
    // Every byte of the area was just set to 255, so the box is known without a search.
    result.bounds = area;
    return result;
}

SelectionMask SelectionMask::fromPath(const QSize &size, const QPainterPath &path, bool antialiased)
{
    // The path's box is rounded outwards and given one more pixel on each side, so that edge
    // pixels touched by the painter are not cut off, then clipped to the image.
    const QRect area =
        path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return SelectionMask();
    // Only the shape's own rectangle is painted, then put in place.
    QImage part(area.size(), QImage::Format_Alpha8);
    part.fill(0);
    {
        QPainter painter(&part);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        // Path coordinates are those of the whole image, so they are shifted to put the area's
        // corner at the origin of the small one.
        painter.translate(-area.topLeft());
        painter.fillPath(path, Qt::black);
    }
    QImage mask = blankMask(size);
    if (mask.isNull())
        return SelectionMask();
    // Alpha8 and Grayscale8 both use one byte per pixel, so the painted alpha can be copied
    // straight in as coverage.
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(mask.scanLine(area.top() + y) + area.left(), part.constScanLine(y),
                    size_t(area.width()));
    SelectionMask result;
    result.coverage = mask;
    result.findBounds();
    if (result.bounds.isEmpty())
        return SelectionMask();
    return result;
}

// Finds the smallest box around non-zero coverage. Any value above 0 counts here, not just those
// from `half` up, so faint edge pixels stay within the box.
void SelectionMask::findBounds()
{
    bounds = QRect();
    if (coverage.isNull())
        return;
    int left = coverage.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar *line = coverage.constScanLine(y);
        int first = 0;
        while (first < coverage.width() && line[first] == 0)
            ++first;
        if (first == coverage.width())
            continue;
        int last = coverage.width() - 1;
        // Needs no bounds check: the row is known to hold a non-zero byte at `first`, where the
        // search stops at the latest.
        while (line[last] == 0)
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // Nothing is covered, so the pixels are dropped too. A selection that has lost its last pixel
    // thus ends up like one that never had any.
    if (top < 0) {
        coverage = QImage();
        return;
    }
    bounds = QRect(QPoint(left, top), QPoint(right, bottom));
}

int SelectionMask::coverageAt(const QPoint &point) const
{
    // The box lies within the image, so this test also keeps points outside the image from
    // reaching the pixel read.
    if (!bounds.contains(point))
        return 0;
    return coverage.constScanLine(point.y())[point.x()];
}

SelectionMask SelectionMask::combined(const SelectionMask &other, Combine mode) const
{
    if (mode == Combine::Replace)
        return other;
    // Adding to nothing gives the other selection, and taking away from nothing leaves nothing.
    if (isEmpty())
        return mode == Combine::Add ? other : *this;
    if (other.isEmpty() || other.size() != size())
        return *this;
    SelectionMask result = *this;
    // Outside the other's box its coverage is 0, which changes nothing in either mode, so those
    // pixels are not visited.
    const QRect area = other.bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar *line = result.coverage.scanLine(y);
        const uchar *with = other.coverage.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (mode == Combine::Add)
                line[x] = std::max(line[x], with[x]);
            else
                line[x] = uchar(line[x] * (255 - with[x]) / 255);
        }
    }
    result.findBounds();
    return result;
}

SelectionMask SelectionMask::inverted(const QSize &imageSize) const
{
    // With no selection, or one made for another image size, the inverse is the whole image.
    if (isEmpty() || size() != imageSize)
        return all(imageSize);
    SelectionMask result;
    result.coverage = coverage;
    // Turns each coverage c into 255 - c, so soft edges stay soft. Inverting a fully covered mask
    // leaves only zeros, which findBounds() turns into the empty selection.
    result.coverage.invertPixels();
    result.findBounds();
    return result;
}

SelectionMask SelectionMask::boundingBox() const
{
    return isEmpty() ? SelectionMask() : rectangle(size(), bounds);
}

SelectionMask SelectionMask::moved(const QPoint &offset) const
{
    if (isEmpty())
        return *this;
    // Parts pushed over the image's edge are lost, and moving back does not restore them. Columns
    // 10 to 19 moved by -15 would land on -5 to 4 and are clipped to 0 to 4, which are read from
    // columns 15 to 19.
    const QRect target = bounds.translated(offset) & coverage.rect();
    if (target.isEmpty())
        return SelectionMask();
    SelectionMask result;
    result.coverage = blankMask(size());
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(result.coverage.scanLine(y) + target.left(),
                    coverage.constScanLine(y - offset.y()) + target.left() - offset.x(),
                    size_t(target.width()));
    result.findBounds();
    return result;
}

SelectionMask SelectionMask::transformed(const QRect &from, const QRect &to) const
{
    if (isEmpty() || from.isEmpty() || to.isEmpty())
        return isEmpty() ? *this : SelectionMask();
    // Equal sizes need no resampling, so this becomes a plain shift by the distance between the
    // two corners.
    if (from.size() == to.size())
        return moved(to.topLeft() - from.topLeft());
    const QImage part =
        coverage.copy(from).scaled(to.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect target = to & coverage.rect();
    if (target.isEmpty() || part.isNull())
        return SelectionMask();
    QImage mask = blankMask(size());
    // The scaled piece has its origin at the corner of `to`, which may lie outside the image.
    // Subtracting that corner skips the rows and columns that were clipped away.
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(mask.scanLine(y) + target.left(),
                    part.constScanLine(y - to.top()) + (target.left() - to.left()),
                    size_t(target.width()));
    return SelectionMask(mask);
}

SelectionMask SelectionMask::resized(const QSize &newSize) const
{
    if (isEmpty() || newSize == size())
        return *this;
    // The top left corner stays fixed: pixels keep their coordinates, a smaller size cuts off the
    // right and bottom, and a larger one adds uncovered space there.
    const QRect kept = bounds & QRect(QPoint(0, 0), newSize);
    if (kept.isEmpty())
        return SelectionMask();
    SelectionMask result;
    result.coverage = blankMask(newSize);
    for (int y = kept.top(); y <= kept.bottom(); ++y)
        std::memcpy(result.coverage.scanLine(y) + kept.left(),
                    coverage.constScanLine(y) + kept.left(), size_t(kept.width()));
    result.findBounds();
    return result;
}

SelectionMask SelectionMask::scaled(const QSize &newSize) const
{
    if (isEmpty() || newSize == size() || newSize.isEmpty())
        return newSize.isEmpty() ? SelectionMask() : *this;
    // Nearest pixels: a hard edge stays hard, and a box stays the same box in proportion.
    return SelectionMask(coverage.scaled(newSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Finds each pixel's squared distance to the nearest seed and compares it with `limit`, itself a
// square, so no roots are taken. Growing uses the covered pixels as seeds and keeps what is within
// the limit; shrinking uses the uncovered ones and keeps what is farther away. The result has hard
// edges, 0 or 255.
QImage SelectionMask::coveredWithin(int margin, qint64 limit, bool grow) const
{
    // The distance transform runs over the selection's box with a margin: growing needs room to
    // grow into, shrinking a ring of uncovered pixels around (the image's border among them).
    QRect box = bounds.adjusted(-margin, -margin, margin, margin);
    // Only growing is clipped. When shrinking, the ring may lie outside the image, where the seed
    // test reports uncovered pixels, so a selection touching the image's border shrinks from there
    // as well.
    if (grow)
        box &= coverage.rect();
    const QRect inImage = box & coverage.rect();
    const int width = box.width();
    const int height = box.height();
    // Squared distances within the box fit 32 bits for any image the editor opens.
    using Distance = qint32;
    const Distance far = std::numeric_limits<Distance>::max() / 2;
    std::vector<Distance> distance(size_t(width) * size_t(height));
    // Along the rows: squared distance to the nearest seed pixel in the row.
    for (int j = 0; j < height; ++j) {
        const int y = box.top() + j;
        const bool rowInImage = y >= 0 && y < coverage.height();
        const uchar *line = rowInImage ? coverage.constScanLine(y) : nullptr;
        Distance *row = distance.data() + size_t(j) * size_t(width);
        auto seed = [&](int i) {
            const int x = box.left() + i;
            const bool covered = line && x >= 0 && x < coverage.width() && line[x] >= half;
            return grow ? covered : !covered;
        };
        // One pass to the right and one to the left give the distance to the nearer seed. With
        // seeds at 2 and 6 in a row of 8, the distances are 2 1 0 1 2 1 0 1, squared by the last
        // loop.
        int last = -1;
        for (int i = 0; i < width; ++i) {
            if (seed(i))
                last = i;
            row[i] = last < 0 ? far : Distance(i - last);
        }
        last = -1;
        for (int i = width - 1; i >= 0; --i) {
            if (row[i] == 0)
                last = i;
            if (last >= 0)
                row[i] = std::min(row[i], Distance(last - i));
        }
        // A row without any seed keeps `far` unsquared; the pass over the columns brings in seeds
        // from other rows.
        for (int i = 0; i < width; ++i)
            row[i] = row[i] >= far ? far : row[i] * row[i];
    }
    // Along the columns, over the row distances.
    std::vector<qint64> column(static_cast<size_t>(height)), result(static_cast<size_t>(height));
    std::vector<int> v(static_cast<size_t>(height));
    std::vector<double> z(static_cast<size_t>(height) + 1);
    QImage mask = blankMask(coverage.size());
    for (int i = 0; i < width; ++i) {
        const int x = box.left() + i;
        // Columns of the ring outside the image have no pixel to write. Rows outside are skipped
        // only after the envelope has run, since their seeds count for the pixels inside.
        if (x < inImage.left() || x > inImage.right())
            continue;
        for (int j = 0; j < height; ++j)
            column[size_t(j)] = distance[size_t(j) * size_t(width) + size_t(i)];
        envelope(column, height, result, v, z);
        for (int j = 0; j < height; ++j) {
            const int y = box.top() + j;
            if (y < inImage.top() || y > inImage.bottom())
                continue;
            const bool covered = grow ? result[size_t(j)] <= limit : result[size_t(j)] > limit;
            if (covered)
                mask.scanLine(y)[x] = 255;
        }
    }
    return mask;
}

SelectionMask SelectionMask::expanded(int pixels) const
{
    // A negative amount shrinks instead, and zero only hardens the edge, so soft coverage is gone
    // whatever the amount.
    if (isEmpty() || pixels <= 0)
        return pixels < 0 ? contracted(-pixels) : hardened();
    // Beyond the image's diagonal every pixel is within reach.
    const int reach = std::min(pixels, coverage.width() + coverage.height());
    // With 2 pixels the limit is 4: a pixel one across and one down is at 2 and joins, one at two
    // across and one down is at 5 and does not. Corners therefore grow round.
    return SelectionMask(coveredWithin(reach, qint64(reach) * reach, true));
}

SelectionMask SelectionMask::contracted(int pixels) const
{
    if (isEmpty() || pixels <= 0)
        return pixels < 0 ? expanded(-pixels) : hardened();
    // A margin of 1 is enough for any amount, because everything beyond the box is uncovered and
    // the ring holds the nearest of it. Shrinking a 5 x 5 square by 1 drops its rim, at distance
    // 1, and keeps the 3 x 3 centre.
    return SelectionMask(coveredWithin(1, qint64(pixels) * pixels, false));
}

SelectionMask SelectionMask::smoothed() const
{
    if (isEmpty())
        return *this;
    // A 3 x 3 box over the edge's neighbourhood; the inside and the outside stay as they are.
    const QRect area = bounds.adjusted(-1, -1, 1, 1) & coverage.rect();
    QImage result = coverage.copy();
    const int w = coverage.width();
    const int h = coverage.height();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Sums are read from `coverage` and written to `result`, so pixels already averaged do not
        // feed into their neighbours.
        uchar *out = result.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h)
                    continue;
                const uchar *line = coverage.constScanLine(yy);
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx;
                    if (xx >= 0 && xx < w)
                        sum += line[xx];
                }
            }
            // Adding 4 rounds to the nearest. Along a straight hard edge, the pixel just inside
            // has six covered cells and gets 170, the one just outside has three and gets 85.
            out[x] = uchar((sum + 4) / 9);
        }
    }
    return SelectionMask(result);
}

SelectionMask SelectionMask::hardened() const
{
    if (isEmpty())
        return *this;
    SelectionMask result = *this;
    // Pixels outside the box are 0 already. The box is searched for again afterwards, since faint
    // pixels along its rim may have become 0.
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        uchar *line = result.coverage.scanLine(y);
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            line[x] = line[x] >= half ? 255 : 0;
    }
    result.findBounds();
    return result;
}

QImage SelectionMask::blend(const QImage &before, QImage after) const
{
    // With no selection the edit applies everywhere, so `after` is returned whole. The same
    // happens when the sizes do not match.
    if (isEmpty() || before.size() != size() || after.size() != size())
        return after;
    // Handed on, not copied: the result is written in place when it is the only holder.
    return blendByCoverage(before, std::move(after), coverage);
}

QImage SelectionMask::blendByCoverage(const QImage &before, QImage after, const QImage &cover)
{
    if (before.size() != after.size() || cover.size() != before.size() ||
        cover.format() != QImage::Format_Grayscale8)
        return after;
    // Both images are brought to one 32-bit format, that of `before` when it has 32 bits, so that
    // the loop can mix them byte by byte. The result has this format too.
    const QImage base =
        before.depth() == 32 ? before : before.convertToFormat(QImage::Format_ARGB32);
    QImage result =
        after.format() == base.format() ? std::move(after) : after.convertToFormat(base.format());
    if (base.isNull() || result.isNull())
        return QImage();
    const size_t rowBytes = size_t(base.width()) * 4;
    const int width = base.width();
    // Taken once: the bands below write their own rows on several threads.
    uchar *const outBits = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const uchar *const inBits = base.constBits();
    const qsizetype inStride = base.bytesPerLine();
    const uchar *const coverBits = cover.constBits();
    const qsizetype coverStride = cover.bytesPerLine();
    RowParallel::run(base.height(), width / 2, nullptr, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            const uchar *c = coverBits + y * coverStride;
            const uchar *in = inBits + y * inStride;
            // Rows the selection misses come back whole.
            int first = 0;
            while (first < width && c[first] == 0)
                ++first;
            uchar *out = outBits + y * outStride;
            if (first == width) {
                std::memcpy(out, in, rowBytes);
                continue;
            }
            for (int x = first; x < width;) {
                const int k = c[x];
                if (k == 255 || k == 0) {
                    // Whole runs inside or outside, eight coverage bytes at a time.
                    const quint64 run = k ? ~quint64(0) : 0;
                    int end = x + 1;
                    quint64 eight;
                    // `end + 8 <= width` keeps the read within the row, and the loop after it
                    // takes the rest singly. A run from 3 to 20 in a row of 24 jumps from 4 to 12
                    // to 20, then steps to 21.
                    while (end + 8 <= width && (std::memcpy(&eight, c + end, 8), eight == run))
                        end += 8;
                    while (end < width && c[end] == k)
                        ++end;
                    // Only uncovered runs need copying. Where coverage is full, the output already
                    // holds the pixels of `after`.
                    if (k == 0)
                        std::memcpy(out + x * 4, in + x * 4, size_t(end - x) * 4);
                    x = end;
                    continue;
                }
                uchar *o = out + x * 4;
                const uchar *i = in + x * 4;
                for (int b = 0; b < 4; ++b)
                    o[b] = uchar((o[b] * k + i[b] * (255 - k) + 127) / 255);
                ++x;
            }
            // The uncovered stretch before the first covered pixel was skipped by the loop and is
            // filled in here.
            std::memcpy(out, in, size_t(first) * 4);
        }
    });
    return result;
}

// Puts the pixels of `before` back into `image`, within `rect`, as far as the selection does not
// cover them. An empty selection restricts nothing, so the image stays as edited. The formats must
// match because raw bytes are copied.
void SelectionMask::keepOutside(QImage &image, const QImage &before, const QRect &rect) const
{
    if (isEmpty() || image.size() != size() || before.size() != size() ||
        before.format() != image.format() || image.depth() % 8 != 0)
        return;
    const QRect area = rect & image.rect();
    if (area.isEmpty())
        return;
    const int bytes = image.depth() / 8;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *cover = coverage.constScanLine(y);
        const uchar *in = before.constScanLine(y);
        uchar *out = nullptr;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int c = cover[x];
            if (c == 255)
                continue;
            // Only rows that change are written, so a shared image is not copied for nothing.
            const uchar *i = in + x * bytes;
            if (!out) {
                // Compares from the first pixel not fully covered to the end of the area. If
                // nothing differs, there is nothing to restore in this row and scanLine(), which
                // would detach a shared image, is not called.
                if (std::memcmp(image.constScanLine(y) + x * bytes, i,
                                size_t((area.right() - x + 1) * bytes)) == 0)
                    break;
                out = image.scanLine(y);
            }
            uchar *o = out + x * bytes;
            if (c == 0 || bytes != 4) {
                // Pixels of other sizes than four bytes are not mixed: below `half` the old pixel
                // returns, from `half` up the new one stays.
                if (c < half || bytes == 4)
                    std::memcpy(o, i, size_t(bytes));
                continue;
            }
            for (int k = 0; k < 4; ++k)
                o[k] = uchar((o[k] * c + i[k] * (255 - c) + 127) / 255);
        }
    }
}

QImage SelectionMask::cutOut(const QImage &image) const
{
    if (isEmpty() || image.size() != size())
        return image;
    // The piece is as large as the selection's box, not the image. Premultiplied pixels let the
    // coverage scale colour and alpha alike.
    QImage part = image.copy(bounds).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (part.isNull())
        return part;
    for (int y = 0; y < part.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(part.scanLine(y));
        const uchar *cover = coverage.constScanLine(bounds.top() + y) + bounds.left();
        for (int x = 0; x < part.width(); ++x) {
            const int c = cover[x];
            if (c == 255)
                continue;
            const QRgb p = line[x];
            // At coverage 128 an opaque pixel with red 200 becomes alpha 128 and red 100. All four
            // round down in the same way, so no colour exceeds its alpha.
            line[x] = qRgba(qRed(p) * c / 255, qGreen(p) * c / 255, qBlue(p) * c / 255,
                            qAlpha(p) * c / 255);
        }
    }
    return part;
}

// Lines run along pixel corners, so pixel (5, 7) alone gives borders at x = 5 and 6 and at y = 7
// and 8. Horizontal and vertical borders are collected in separate passes and come back as loose
// segments, not as closed loops.
QVector<QLine> SelectionMask::outline() const
{
    QVector<QLine> lines;
    if (isEmpty())
        return lines;
    const int left = bounds.left();
    const int right = bounds.right();
    // A null line or a column outside the box counts as outside, which lets both passes look one
    // step past the box and close the border there.
    auto inside = [this](const uchar *line, int x) {
        return line && x >= bounds.left() && x <= bounds.right() && line[x] >= half;
    };
    // Borders between a row and the one above it.
    for (int y = bounds.top(); y <= bounds.bottom() + 1; ++y) {
        const uchar *above = y > bounds.top() ? coverage.constScanLine(y - 1) : nullptr;
        const uchar *below = y <= bounds.bottom() ? coverage.constScanLine(y) : nullptr;
        int start = -1;
        for (int x = left; x <= right + 1; ++x) {
            // The extra step to right + 1 is never an edge, so a run still open at the right side
            // is ended there. Only a difference matters, so a run goes on where the covered side
            // changes from above to below.
            const bool edge = x <= right && inside(above, x) != inside(below, x);
            if (edge && start < 0)
                start = x;
            if (!edge && start >= 0) {
                lines << QLine(start, y, x, y);
                start = -1;
            }
        }
    }
    // Borders between a column and the one left of it, joined down the rows.
    const int columns = right - left + 2;
    // Per border column, counted from `left`: the row where its open line began, or -1 for none.
    // `seenInRow` holds the last row with a border there, which saves clearing it for every row.
    std::vector<int> openSince(size_t(columns), -1);
    std::vector<int> open, next;
    std::vector<int> seenInRow(size_t(columns), -1);
    for (int y = bounds.top(); y <= bounds.bottom() + 1; ++y) {
        next.clear();
        if (y <= bounds.bottom()) {
            const uchar *line = coverage.constScanLine(y);
            for (int x = left; x <= right + 1; ++x) {
                if (inside(line, x - 1) != inside(line, x)) {
                    next.push_back(x);
                    seenInRow[size_t(x - left)] = y;
                }
            }
        }
        for (int x : open) {
            // The border was there in the row above but not in this one, so its line ends at y.
            // The extra round at bottom + 1 finds no borders and so closes all lines still open.
            if (seenInRow[size_t(x - left)] != y) {
                lines << QLine(x, openSince[size_t(x - left)], x, y);
                openSince[size_t(x - left)] = -1;
            }
        }
        for (int x : next) {
            if (openSince[size_t(x - left)] < 0)
                openSince[size_t(x - left)] = y;
        }
        open.swap(next);
    }
    return lines;
}

// The pixels on both sides of every border line. Pixel (5, 7) alone gives itself and its four
// direct neighbours. Along the image's border the region reaches one pixel outside.
QRegion SelectionMask::outlineArea() const
{
    std::vector<QRect> rects;
    for (const QLine &line : outline()) {
        // QRect's corner points are inclusive while the line's end is a pixel corner, hence the -
        // 1 on the far end. The other - 1 takes in the pixel above, or to the left of, the line.
        if (line.y1() == line.y2())
            rects.emplace_back(QPoint(line.x1(), line.y1() - 1), QPoint(line.x2() - 1, line.y1()));
        else
            rects.emplace_back(QPoint(line.x1() - 1, line.y1()), QPoint(line.x1(), line.y2() - 1));
    }
    return unite(rects, 0, rects.size());
}

bool SelectionMask::operator==(const SelectionMask &other) const
{
    // Two empty selections are equal whatever image they were made for. Otherwise the boxes are
    // compared first, which spares comparing pixels when they differ.
    if (isEmpty() || other.isEmpty())
        return isEmpty() == other.isEmpty();
    return bounds == other.bounds && coverage == other.coverage;
}
