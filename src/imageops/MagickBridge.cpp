#include "MagickBridge.h"

#include "FloodFill.h"
#include "MagickConverter.h"

#include <Magick++.h>
#include <QCoreApplication>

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
    return transformed(image, [](Magick::Image &m) { m.swirl(90.0); });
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

QImage MagickBridge::flipHorizontal(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.flop(); });
}

QImage MagickBridge::flipVertical(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.flip(); });
}

QImage MagickBridge::rotateClockwise(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.rotate(90.0); });
}

QImage MagickBridge::rotateCounterClockwise(const QImage &image) const
{
    return transformed(image, [](Magick::Image &m) { m.rotate(270.0); });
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
