#include "MagickConverter.h"

#include "LargeImage.h"
#include "MagickBridge.h"

#include <Magick++.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {
// Runs `rows(first, last)` over bands of rows on every core.
template <typename Rows> void overBands(int height, Rows rows)
{
    // A batch job works on its own thread alone, the other jobs filling the cores.
    const int threads = std::clamp(
        MagickBridge::onParallelThread() ? 1 : int(std::thread::hardware_concurrency()), 1, 16);
    const int bands = std::clamp(height / 64, 1, threads);
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back(rows, height * band / bands, height * (band + 1) / bands);
    rows(0, height / bands);
    for (std::thread &helper : helpers)
        helper.join();
}

// The library's own scaling between 8-bit values and its quanta, so that results are the same as
// handing the pixels over through its import and export.
inline Magick::Quantum toQuantum(quint32 value)
{
    return Magick::Quantum(value * (MaxRGB / 255U));
}
inline quint32 toByte(Magick::Quantum quantum)
{
    return ScaleQuantumToChar(quantum);
}
} // namespace

Magick::Image *MagickConverter::toMagickImage(const QImage &image) const
{
    if (image.isNull())
        return nullptr;
    // An opaque 32-bit image is read as it lies (premultiplied and straight are the same then);
    // anything else as straight alpha.
    const bool opaque = LargeImage::isOpaque(image);
    const bool asItLies =
        image.depth() == 32 && (opaque || image.format() == QImage::Format_ARGB32);
    const QImage pixels = asItLies ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return nullptr;
    const int width = pixels.width();
    const int height = pixels.height();
    auto result = std::make_unique<Magick::Image>();
    // Warnings are no reason to abandon an operation; only errors are thrown.
    result->quiet(true);
    result->size(Magick::Geometry(unsigned(width), unsigned(height)));
    // Without alpha the library works on three channels, not four.
    result->matte(!opaque);
    result->modifyImage();
    // The whole cache at once, written here on every core: the library's own import fills it on
    // one thread.
    Magick::PixelPacket *cache = result->setPixels(0, 0, unsigned(width), unsigned(height));
    if (!cache)
        return nullptr;
    overBands(height, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            Magick::PixelPacket *out = cache + qsizetype(y) * width;
            for (int x = 0; x < width; ++x) {
                const QRgb p = in[x];
                out[x].red = toQuantum(qRed(p));
                out[x].green = toQuantum(qGreen(p));
                out[x].blue = toQuantum(qBlue(p));
                out[x].opacity = opaque ? 0 : MaxRGB - toQuantum(qAlpha(p));
            }
        }
    });
    result->syncPixels();
    return result.release();
}

QImage MagickConverter::toQImage(Magick::Image *image) const
{
    if (!image)
        return QImage();
    const int width = int(image->columns());
    const int height = int(image->rows());
    QImage result = LargeImage::allocate(width, height, QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const Magick::PixelPacket *cache =
        image->getConstPixels(0, 0, unsigned(width), unsigned(height));
    if (!cache)
        return QImage();
    const bool matte = image->matte();
    // Taken once: scanLine() on several threads at once would each detach the image.
    uchar *const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    overBands(height, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const Magick::PixelPacket *in = cache + qsizetype(y) * width;
            auto *out = reinterpret_cast<QRgb *>(bits + y * stride);
            for (int x = 0; x < width; ++x) {
                const quint32 alpha = matte ? toByte(Magick::Quantum(MaxRGB - in[x].opacity)) : 255;
                out[x] = (alpha << 24) | (toByte(in[x].red) << 16) | (toByte(in[x].green) << 8) |
                         toByte(in[x].blue);
            }
        }
    });
    return result;
}
