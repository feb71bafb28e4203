/*
 * Allocates images whose large buffers are advised to use huge pages, and tests 32-bit images for
 * opacity. The advice must come before the pixels are written, so allocation gives it at once. The
 * opacity test splits the rows among workers that share one flag.
 */
#include "LargeImage.h"

#include "RowParallel.h"

#include <atomic>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Below this a buffer is not worth a huge page of its own.
constexpr qsizetype hugeEnough = qsizetype(4) << 20;
} // namespace

QImage LargeImage::allocate(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    if (!image.isNull())
        adviseHugePages(image.bits(), image.sizeInBytes());
    return image;
}

void LargeImage::adviseHugePages(void *data, qsizetype bytes)
{
    if (!data || bytes < hugeEnough)
        return;
    // Advised before the first write, whole pages only; the kernel backs the 2 MB stretches.
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down, so memory outside the buffer is not advised: with
    // 4096-byte pages, 5000 becomes 8192.
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) / page * page;
    // Only a hint: a failure is ignored and ordinary pages serve.
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

bool LargeImage::isOpaque(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
        return true;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return !image.hasAlphaChannel();
    }
    std::atomic<bool> opaque{true};
    RowParallel::run(image.height(), image.width() / 4, nullptr, [&](int first, int end) {
        // Relaxed order suffices, as the flag only ends the work early.
        for (int y = first; y < end && opaque.load(std::memory_order_relaxed); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            // ANDing a row leaves the top byte at 0xff only if every alpha is 255.
            QRgb all = 0xff000000;
            for (int x = 0; x < image.width(); ++x)
                all &= line[x];
            if ((all & 0xff000000) != 0xff000000)
                opaque.store(false, std::memory_order_relaxed);
        }
    });
    return opaque.load();
}
