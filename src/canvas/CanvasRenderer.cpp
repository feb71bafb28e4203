#include "CanvasRenderer.h"

#include "ViewCache.h"

#include "SelectionMask.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Which image coordinates a run of device pixels shows along one axis: device pixel d shows
// the image pixel under its centre. A centre exactly on the border between two pixels shows the
// one before it, as Qt's own scaled drawing does: ceil((d + 0.5 - origin) / scale) - 1.
struct Axis
{
    int first = 0;
    // Image coordinates sampled, ascending, each once.
    std::vector<int> sampled;
    // For each device pixel from `first` on, its entry in `sampled`.
    std::vector<int> entry;

    bool contiguous() const { return sampled.back() - sampled.front() + 1 == int(sampled.size()); }
    // Zoomed out, the image coordinates each device pixel covers: entry i of `sampled` stands for
    // [spanStart[i], spanStart[i + 1]). Empty when zoomed in or at 100 %.
    std::vector<int> spanStart;
};

Axis sampleAxis(int from, int to, double scale, double origin, int size)
{
    Axis axis;
    if (!(scale > 0))
        return axis;
    // Start near the first device pixel inside the image instead of walking up to it.
    from = std::max(from, int(std::floor(origin)) - 1);
    for (int d = from; d < to; ++d) {
        const int c = int(std::ceil((d + 0.5 - origin) / scale)) - 1;
        if (c < 0)
            continue;
        if (c >= size)
            break;
        if (axis.entry.empty())
            axis.first = d;
        if (axis.sampled.empty() || axis.sampled.back() != c)
            axis.sampled.push_back(c);
        axis.entry.push_back(int(axis.sampled.size()) - 1);
    }
    // Below 100 % every device pixel shows its own image pixel, and the pixels between them would
    // go unseen: a thin line or text would drop out. Each device pixel then stands for the image
    // pixels whose centres lie inside it.
    if (scale < 1.0 && !axis.sampled.empty()) {
        const int count = int(axis.sampled.size());
        axis.spanStart.resize(size_t(count) + 1);
        for (int i = 0; i <= count; ++i) {
            const int edge = int(std::ceil((axis.first + i - origin) / scale - 0.5));
            axis.spanStart[size_t(i)] = std::clamp(edge, 0, size);
        }
        // Exactly so, each span holds the pixel under its device pixel's centre and the spans
        // follow each other without a gap; rounding must not break that.
        axis.spanStart[0] = std::min(axis.spanStart[0], axis.sampled[0]);
        for (int i = 1; i <= count; ++i) {
            const int high = i < count ? axis.sampled[size_t(i)] : size;
            axis.spanStart[size_t(i)] =
                std::clamp(axis.spanStart[size_t(i)], axis.sampled[size_t(i - 1)] + 1, high);
        }
    }
    return axis;
}

// The average of the premultiplied pixels each device pixel covers (see Axis::spanStart), one
// pixel per sampled column and row. Large areas are averaged on several cores.
QImage averaged(const QImage &source, const Axis &x, const Axis &y)
{
    const int columns = int(x.sampled.size());
    const int rows = int(y.sampled.size());
    const bool opaque = source.format() == QImage::Format_RGB32;
    // Straight alpha is weighted by the alpha while it is summed; the result is premultiplied.
    const bool straight = source.format() == QImage::Format_ARGB32;
    QImage result(columns, rows, straight ? QImage::Format_ARGB32_Premultiplied : source.format());
    if (result.isNull())
        return result;
    const auto work = [&](int firstRow, int endRow) {
        std::vector<quint32> sums(size_t(columns) * 4);
        for (int j = firstRow; j < endRow; ++j) {
            std::fill(sums.begin(), sums.end(), 0);
            const int top = y.spanStart[size_t(j)];
            const int bottom = y.spanStart[size_t(j) + 1];
            for (int row = top; row < bottom; ++row) {
                const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(row));
                quint32 *sum = sums.data();
                for (int i = 0; i < columns; ++i, sum += 4) {
                    const int left = x.spanStart[size_t(i)];
                    const int right = x.spanStart[size_t(i) + 1];
                    quint32 a = 0, r = 0, g = 0, b = 0;
                    for (int c = left; c < right; ++c) {
                        const QRgb p = straight ? qPremultiply(line[c]) : line[c];
                        a += qAlpha(p);
                        r += qRed(p);
                        g += qGreen(p);
                        b += qBlue(p);
                    }
                    sum[0] += a;
                    sum[1] += r;
                    sum[2] += g;
                    sum[3] += b;
                }
            }
            auto *out = reinterpret_cast<QRgb *>(result.scanLine(j));
            const quint32 *sum = sums.data();
            for (int i = 0; i < columns; ++i, sum += 4) {
                const quint32 count = quint32(x.spanStart[size_t(i) + 1] - x.spanStart[size_t(i)]) *
                                      quint32(bottom - top);
                const auto mean = [count](quint32 total) { return (total + count / 2) / count; };
                out[i] = qRgba(int(mean(sum[1])), int(mean(sum[2])), int(mean(sum[3])),
                               opaque ? 255 : int(mean(sum[0])));
            }
        }
    };
    const qint64 covered = qint64(x.spanStart.back() - x.spanStart.front()) *
                           (y.spanStart.back() - y.spanStart.front());
    const int threads = covered < (qint64(1) << 20)
                            ? 1
                            : std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work, rows * t / threads, rows * (t + 1) / threads);
    work(0, rows / threads);
    for (std::thread &helper : helpers)
        helper.join();
    return result;
}

// Whether the picture of `image` is averaged where the view is zoomed out.
bool averages(const QImage &image, const Axis &x, const Axis &y)
{
    return !x.spanStart.empty() && !y.spanStart.empty() &&
           (image.format() == QImage::Format_ARGB32_Premultiplied ||
            image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

// The pixels of `source` at the given columns and rows, in its own format, so that drawing them
// converts each pixel exactly as drawing the whole image would.
QImage gathered(const QImage &source, const int *columns, int columnCount, const int *rows,
                int rowCount)
{
    const int depth = source.depth();
    if (depth % 8 != 0) {
        QImage result(columnCount, rowCount, QImage::Format_ARGB32);
        for (int j = 0; j < rowCount; ++j) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(j));
            for (int i = 0; i < columnCount; ++i)
                line[i] = source.pixel(columns[i], rows[j]);
        }
        return result;
    }
    QImage result(columnCount, rowCount, source.format());
    if (result.isNull())
        return result;
    result.setColorTable(source.colorTable());
    const int bytes = depth / 8;
    for (int j = 0; j < rowCount; ++j) {
        const uchar *from = source.constScanLine(rows[j]);
        uchar *to = result.scanLine(j);
        if (bytes == 4) {
            const auto *in = reinterpret_cast<const quint32 *>(from);
            auto *out = reinterpret_cast<quint32 *>(to);
            for (int i = 0; i < columnCount; ++i)
                out[i] = in[columns[i]];
        } else {
            for (int i = 0; i < columnCount; ++i)
                std::memcpy(to + i * bytes, from + qsizetype(columns[i]) * bytes, size_t(bytes));
        }
    }
    return result;
}

// Draws the sampled part [i0, i1) x [j0, j1) of `source` at that position of the painter's image.
void drawSampled(QPainter &painter, const QImage &source, const Axis &x, const Axis &y, int i0,
                 int i1, int j0, int j1)
{
    if (i0 >= i1 || j0 >= j1)
        return;
    const bool contiguous = x.sampled[size_t(i1 - 1)] - x.sampled[size_t(i0)] == i1 - 1 - i0 &&
                            y.sampled[size_t(j1 - 1)] - y.sampled[size_t(j0)] == j1 - 1 - j0;
    if (contiguous) {
        painter.drawImage(QPoint(i0, j0), source,
                          QRect(x.sampled[size_t(i0)], y.sampled[size_t(j0)], i1 - i0, j1 - j0));
    } else {
        painter.drawImage(QPoint(i0, j0), gathered(source, x.sampled.data() + i0, i1 - i0,
                                                   y.sampled.data() + j0, j1 - j0));
    }
}

// The entries of `axis.sampled` that lie in [low, high].
void entriesWithin(const Axis &axis, int low, int high, int *begin, int *end)
{
    *begin =
        int(std::lower_bound(axis.sampled.begin(), axis.sampled.end(), low) - axis.sampled.begin());
    *end = int(std::upper_bound(axis.sampled.begin(), axis.sampled.end(), high) -
               axis.sampled.begin());
}

} // namespace

QImage &CanvasRenderer::tile()
{
    static QImage tile = QImage(QStringLiteral(":/pixmaps/pixmaps/checkers.png"))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return tile;
}

const QImage &CanvasRenderer::checkerTile()
{
    return tile();
}

void CanvasRenderer::setCheckerboard(int size, const QColor &light, const QColor &dark)
{
    size = qBound(1, size, 256);
    QImage made(2 * size, 2 * size, QImage::Format_ARGB32_Premultiplied);
    // Opaque: the checkerboard stands for the paper behind the image.
    const QRgb lightPixel = light.rgb() | 0xff000000u;
    const QRgb darkPixel = dark.rgb() | 0xff000000u;
    for (int y = 0; y < made.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(made.scanLine(y));
        for (int x = 0; x < made.width(); ++x)
            line[x] = ((x < size) == (y < size)) ? darkPixel : lightPixel;
    }
    tile() = made;
}

QImage CanvasRenderer::render(const Layers &layers, const QTransform &imageToDevice,
                              const QRect &deviceRect, QPoint *topLeft)
{
    if (!layers.image || layers.image->isNull() || deviceRect.isEmpty())
        return QImage();
    const QImage &image = *layers.image;
    const Axis x = sampleAxis(deviceRect.left(), deviceRect.right() + 1, imageToDevice.m11(),
                              imageToDevice.dx(), image.width());
    const Axis y = sampleAxis(deviceRect.top(), deviceRect.bottom() + 1, imageToDevice.m22(),
                              imageToDevice.dy(), image.height());
    if (x.entry.empty() || y.entry.empty())
        return QImage();

    // First the picture of the sampled image pixels, one pixel each.
    const int columns = int(x.sampled.size());
    const int rows = int(y.sampled.size());
    QImage picture(columns, rows, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    if (layers.checkered) {
        const QImage &tile = checkerTile();
        std::vector<int> tileColumn(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            tileColumn[size_t(i)] = x.sampled[size_t(i)] % tile.width();
        for (int j = 0; j < rows; ++j) {
            const auto *from = reinterpret_cast<const QRgb *>(
                tile.constScanLine(y.sampled[size_t(j)] % tile.height()));
            auto *to = reinterpret_cast<QRgb *>(picture.scanLine(j));
            for (int i = 0; i < columns; ++i)
                to[i] = from[tileColumn[size_t(i)]];
        }
    } else {
        picture.fill(Qt::transparent);
    }
    {
        QPainter painter(&picture);
        const bool average = averages(image, x, y);
        QImage shown = average ? averaged(image, x, y) : QImage();
        // A preview gets the pixels in the image's own format.
        const auto pixels = [&] {
            return average ? shown.convertToFormat(image.format())
                           : gathered(image, x.sampled.data(), columns, y.sampled.data(), rows);
        };
        QImage previewed;
        if (layers.placedPreview && *layers.placedPreview)
            previewed = (*layers.placedPreview)(pixels(), x.sampled, y.sampled);
        else if (layers.preview && *layers.preview)
            previewed = (*layers.preview)(pixels());
        if (layers.selection && !previewed.isNull() && previewed.size() == picture.size()) {
            // The mask is sampled with the pixels, so the preview ends where the change will.
            previewed = SelectionMask::blendByCoverage(
                pixels(), previewed,
                gathered(*layers.selection, x.sampled.data(), columns, y.sampled.data(), rows));
        }
        if (previewed.size() == picture.size())
            shown = previewed;
        if (shown.size() == picture.size())
            painter.drawImage(0, 0, shown);
        else
            drawSampled(painter, image, x, y, 0, columns, 0, rows);
        if (layers.overlay && !layers.overlay->isNull()) {
            const QRect area = layers.overlayArea & layers.overlay->rect() & image.rect();
            if (!area.isEmpty()) {
                int i0, i1, j0, j1;
                entriesWithin(x, area.left(), area.right(), &i0, &i1);
                entriesWithin(y, area.top(), area.bottom(), &j0, &j1);
                painter.setCompositionMode(layers.overlayMode);
                drawSampled(painter, *layers.overlay, x, y, i0, i1, j0, j1);
            }
        }
    }

    *topLeft = QPoint(x.first, y.first);
    const int width = int(x.entry.size());
    const int height = int(y.entry.size());
    if (width == columns && height == rows)
        return picture;

    // Zoomed in: each sampled pixel becomes a block of device pixels.
    QImage blocks(width, height, QImage::Format_ARGB32_Premultiplied);
    if (blocks.isNull())
        return blocks;
    for (int r = 0; r < height; ++r) {
        auto *to = reinterpret_cast<QRgb *>(blocks.scanLine(r));
        if (r > 0 && y.entry[size_t(r)] == y.entry[size_t(r - 1)]) {
            std::memcpy(to, blocks.constScanLine(r - 1), size_t(width) * sizeof(QRgb));
            continue;
        }
        const auto *from =
            reinterpret_cast<const QRgb *>(picture.constScanLine(y.entry[size_t(r)]));
        for (int i = 0; i < width; ++i)
            to[i] = from[x.entry[size_t(i)]];
    }
    return blocks;
}

void CanvasRenderer::draw(QPainter *painter, const Layers &layers, const QRect &deviceRect)
{
    if (!layers.image || layers.image->isNull())
        return;
    const QTransform world = painter->worldTransform();
    QPoint topLeft;
    if (world.type() > QTransform::TxScale) {
        // Not a view of this program; compose the image pixels under the rectangle and let the
        // painter transform them.
        const QRect area =
            world.inverted().mapRect(QRectF(deviceRect)).toAlignedRect() & layers.image->rect();
        const QImage part = render(layers, QTransform::fromTranslate(-area.left(), -area.top()),
                                   QRect(QPoint(0, 0), area.size()), &topLeft);
        if (!part.isNull())
            painter->drawImage(area.topLeft(), part);
        return;
    }
    // The painter works in device-independent pixels; the picture is made for the device's own.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QTransform toPixels = QTransform::fromScale(ratio, ratio);
    const QTransform toDevice = world * toPixels;
    const QRect pixelRect = toPixels.mapRect(QRectF(deviceRect)).toAlignedRect();
    ViewCache *cache = layers.preview || layers.placedPreview ? nullptr : layers.cache;
    if (cache) {
        ViewCache::Key key;
        key.image = layers.image->cacheKey();
        key.overlay = layers.overlay ? layers.overlay->cacheKey() : 0;
        key.overlayArea = layers.overlay ? layers.overlayArea : QRect();
        key.overlayMode = int(layers.overlayMode);
        key.checkered = layers.checkered;
        key.checkers = checkerTile().cacheKey();
        key.toDevice = toDevice;
        cache->use(key);
    }
    painter->save();
    painter->setWorldTransform(toPixels.inverted());
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (cache && (QRegion(deviceRect) - layers.reusable).isEmpty() && cache->holds(pixelRect)) {
        // Where no image pixel shows, the kept pixels are transparent and draw nothing.
        painter->drawImage(pixelRect.topLeft(), cache->pixels(),
                           pixelRect.translated(-cache->origin()));
    } else {
        const QImage picture = render(layers, toDevice, pixelRect, &topLeft);
        if (!picture.isNull())
            painter->drawImage(topLeft, picture);
        if (cache)
            cache->keep(pixelRect, picture, topLeft);
    }
    painter->restore();
    const Grid shownGrid = grid();
    if (shownGrid.shown) {
        painter->save();
        painter->resetTransform();
        drawGrid(painter, world, layers.image->size(), deviceRect, shownGrid);
        painter->restore();
    }
}

namespace {
CanvasRenderer::Grid &currentGrid()
{
    static CanvasRenderer::Grid grid;
    return grid;
}
} // namespace

void CanvasRenderer::setGrid(const Grid &grid)
{
    currentGrid() = grid;
    currentGrid().spacing = qMax(1, grid.spacing);
}

CanvasRenderer::Grid CanvasRenderer::grid()
{
    return currentGrid();
}

void CanvasRenderer::drawGrid(QPainter *painter, const QTransform &imageToDevice,
                              const QSize &imageSize, const QRect &deviceRect, const Grid &grid)
{
    const qreal scale = imageToDevice.m11();
    if (scale <= 0 || imageSize.isEmpty())
        return;
    // Image columns and rows whose edges fall into the rectangle, and the image's own area.
    const QRectF imageArea = imageToDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(imageSize)));
    const QRectF visible = imageArea & QRectF(deviceRect);
    if (visible.isEmpty())
        return;
    const QRectF inImage = imageToDevice.inverted().mapRect(visible);
    const int firstX = qMax(0, int(std::floor(inImage.left())));
    const int lastX = qMin(imageSize.width(), int(std::ceil(inImage.right())));
    const int firstY = qMax(0, int(std::floor(inImage.top())));
    const int lastY = qMin(imageSize.height(), int(std::ceil(inImage.bottom())));
    const bool pixels = scale >= pixelGridScale;
    QColor faint = grid.color;
    faint.setAlphaF(grid.color.alphaF() * 0.4);
    painter->setClipRect(visible);
    painter->setRenderHint(QPainter::Antialiasing, false);
    auto line = [&](bool major) -> bool {
        if (!major && !pixels)
            return false;
        painter->setPen(QPen(major ? grid.color : faint, 0));
        return true;
    };
    const int spacing = qMax(1, grid.spacing);
    // A spacing finer than four screen pixels would hide the image; it shows from there on.
    const bool majors = spacing * scale >= 4;
    for (int x = firstX; x <= lastX; ++x) {
        const bool major = majors && x % spacing == 0;
        if (!line(major))
            continue;
        const qreal at = std::floor(imageToDevice.map(QPointF(x, 0)).x());
        painter->drawLine(QPointF(at, visible.top()), QPointF(at, visible.bottom()));
    }
    for (int y = firstY; y <= lastY; ++y) {
        const bool major = majors && y % spacing == 0;
        if (!line(major))
            continue;
        const qreal at = std::floor(imageToDevice.map(QPointF(0, y)).y());
        painter->drawLine(QPointF(visible.left(), at), QPointF(visible.right(), at));
    }
}

QPoint CanvasRenderer::snapped(const QPoint &point, int spacing)
{
    spacing = qMax(1, spacing);
    auto nearest = [spacing](int value) {
        const int below =
            value >= 0 ? value / spacing * spacing : -((-value + spacing - 1) / spacing) * spacing;
        return value - below >= spacing - (value - below) ? below + spacing : below;
    };
    return QPoint(nearest(point.x()), nearest(point.y()));
}

QRect CanvasRenderer::deviceRect(const QTransform &imageToDevice, const QRect &rect)
{
    if (rect.isEmpty())
        return QRect();
    return imageToDevice.mapRect(QRectF(rect)).toAlignedRect().adjusted(-1, -1, 1, 1);
}
