#include "MagickBridge.h"

#include "FloodFill.h"
#include "MagickConverter.h"

#include <Magick++.h>
#include <QCoreApplication>
#include <QTransform>

#include <unistd.h>

namespace {
// The largest image an operation works on: the same as the largest image that opens by default.
constexpr qint64 maximumSide = 16384;
constexpr qint64 maximumPixels = maximumSide * maximumSide;

qint64 physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : qint64(8) << 30;
}

// Without limits the library takes what an operation asks for, and beyond memory it caches
// pixels on disk: a huge image would swap the machine to death or fill the disk. With these, the
// operation fails with a library error instead and the document stays as it was.
void limitResources()
{
    const qint64 memory = physicalMemory() / 2;
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, memory);
    MagickLib::SetMagickResourceLimit(MagickLib::MapResource, memory);
    MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, maximumPixels);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, maximumSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, maximumSide);
}
} // namespace

MagickBridge::MagickBridge() : converter(std::make_unique<MagickConverter>())
{
    Magick::InitializeMagick(QCoreApplication::applicationDirPath().toLocal8Bit().constData());
    limitResources();
}

MagickBridge::~MagickBridge() = default;

MagickBridge *MagickBridge::instance()
{
    // Only the GUI thread runs image operations, so creation on first use needs no lock.
    static MagickBridge *bridge = new MagickBridge;
    return bridge;
}

namespace {

// Runs library calls on one thread while it lives. GraphicsMagick 1.3's swirl now and then
// overwrites its own stack when it runs on several threads, which ends the program.
class SingleThreaded
{
public:
    SingleThreaded() : limit(MagickLib::GetMagickResourceLimit(MagickLib::ThreadsResource))
    {
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    }
    ~SingleThreaded() { MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, limit); }
    SingleThreaded(const SingleThreaded &) = delete;
    SingleThreaded &operator=(const SingleThreaded &) = delete;

private:
    const MagickLib::magick_int64_t limit;
};

} // namespace

template <typename Operation>
QImage MagickBridge::transformed(const QImage &image, Operation operation) const
{
    std::unique_ptr<Magick::Image> magickImage(converter->toMagickImage(image));
    if (!magickImage)
        return QImage();
    operation(*magickImage);
    return converter->toQImage(magickImage.get());
}

QImage MagickBridge::soften(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.blur(0.1, 1.0); });
}

QImage MagickBridge::blur(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.blur(0.5, 1.0); });
}

QImage MagickBridge::sharpen(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.sharpen(0.1, 1.0); });
}

QImage MagickBridge::reinforce(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.sharpen(0.5, 1.0); });
}

QImage MagickBridge::oilPaint(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.oilPaint(3.0); });
}

QImage MagickBridge::charcoalDrawing(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.charcoal(0.0, 1.0); });
}

QImage MagickBridge::solarize(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.solarize(50.0); });
}

QImage MagickBridge::swirl(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) {
        const SingleThreaded guard;
        m.swirl(90.0);
    });
}

QImage MagickBridge::wave(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.wave(25.0, 150.0); });
}

QImage MagickBridge::implode(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.implode(0.5); });
}

QImage MagickBridge::grayScale(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.type(MagickLib::GrayscaleType); })
        .convertToFormat(QImage::Format_ARGB32_Premultiplied, Qt::AutoColor);
}

namespace {

// The mirror image in the straight-alpha format of the library's results. Qt converts on several
// threads into new memory, so the conversion comes first and the mirroring then works in place.
QImage mirroredStraight(const QImage &image, bool horizontal, bool vertical)
{
    if (image.format() == QImage::Format_ARGB32)
        return image.mirrored(horizontal, vertical);
    return image.convertToFormat(QImage::Format_ARGB32).mirrored(horizontal, vertical);
}

} // namespace

// Mirrors and quarter turns only move pixels, so Qt does them without a trip through the
// library. Converting before or after the move converts each pixel the same.
QImage MagickBridge::flipHorizontal(const QImage &image) const
{
    return mirroredStraight(image, true, false);
}

QImage MagickBridge::flipVertical(const QImage &image) const
{
    return mirroredStraight(image, false, true);
}

QImage MagickBridge::rotateClockwise(const QImage &image) const
{
    return image.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_ARGB32);
}

QImage MagickBridge::rotateCounterClockwise(const QImage &image) const
{
    return image.transformed(QTransform().rotate(270)).convertToFormat(QImage::Format_ARGB32);
}

// GraphicsMagick's own flood fill drops work on large ragged areas, so both of these fill
// over the pixels themselves.
QImage MagickBridge::floodFill(const QImage &image, const QPoint &point, const QColor &color) const
{
    return FloodFill::fill(image, point, color);
}

QPolygon MagickBridge::selectColorRegion(const QImage &image, const QPoint &point, int tolerance,
                                         bool matchAll) const
{
    return FloodFill::selectRegion(image, point, tolerance, matchAll);
}
