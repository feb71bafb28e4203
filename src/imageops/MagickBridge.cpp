#include "MagickBridge.h"

#include "FloodFill.h"
#include "LargeImage.h"
#include "MagickConverter.h"
#include "OperationProgress.h"
#include "PixelMapper.h"
#include "PixelMover.h"
#include "Swirl.h"

#include <Magick++.h>
#include <QCoreApplication>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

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

// The library's pixel caches and results are large blocks written once in full; faulting them in
// 4 kB pages cost as much as some operations themselves. Plain malloc and free otherwise, so that
// memory allocated either way is freed the same.
void *allocateForLibrary(size_t size)
{
    void *block = std::malloc(size);
    LargeImage::adviseHugePages(block, qsizetype(size));
    return block;
}

void *reallocateForLibrary(void *block, size_t size)
{
    void *moved = std::realloc(block, size);
    if (moved != block)
        LargeImage::adviseHugePages(moved, qsizetype(size));
    return moved;
}
} // namespace

MagickBridge::MagickBridge() : converter(std::make_unique<MagickConverter>())
{
    MagickLib::MagickAllocFunctions(std::free, allocateForLibrary, reallocateForLibrary);
    Magick::InitializeMagick(QCoreApplication::applicationDirPath().toLocal8Bit().constData());
    limitResources();
}

MagickBridge::~MagickBridge() = default;

QString MagickBridge::libraryVersion()
{
    unsigned long number = 0;
    // The text reads "GraphicsMagick 1.3.40 2022-12-26 Q16 http://...": the second word.
    const QString text = QString::fromLatin1(MagickLib::GetMagickVersion(&number));
    return text.section(QLatin1Char(' '), 1, 1);
}

MagickBridge *MagickBridge::instance()
{
    // A function-local static is made exactly once even when several threads ask at the same
    // time (the others wait), so the library is initialised once, by whichever thread is first.
    static MagickBridge *const bridge = new MagickBridge;
    return bridge;
}

namespace {

thread_local OperationProgress *threadProgress = nullptr;
thread_local bool threadNoWait = false;
thread_local bool parallelThread = false;

// The library's progress monitor and its thread limit are process-wide, so its operations run one
// at a time: a monitor installed for one operation then only ever hears that operation. Threads
// in a ParallelScope share the lock, and none of them installs a monitor.
std::shared_mutex &libraryLock()
{
    static std::shared_mutex lock;
    return lock;
}

// How many ParallelScopes live, and the library's thread limit before the first; under the
// library lock.
int parallelScopes = 0;
MagickLib::magick_int64_t threadsBeforeParallel = 0;

// The progress of one operation in phases of given weights: the bridge's own steps and the
// library's passes (a blur makes four: two turns and two blurs). Reports only ever rise; the
// library may call from several of its threads at once.
class PhasedProgress
{
public:
    PhasedProgress(OperationProgress *progress, std::vector<int> phaseWeights)
        : progress(progress), weights(std::move(phaseWeights))
    {
        for (int w : weights)
            total += w;
        total = std::max(total, 1);
    }

    OperationProgress *target() const { return progress; }

    // Throws OperationCancelled once cancelled, otherwise reports `within` (0 to 1) of `phase`.
    void ownStep(int phase, double within)
    {
        progress->checkCancelled();
        const std::lock_guard<std::mutex> guard(lock);
        reportLocked(phase, within);
    }

    // The library's report of `quantum` of `span` in the pass named `text`; a new text begins its
    // next pass, the first of which is phase `firstLibraryPhase`. False once cancelled.
    bool libraryReport(const char *text, qint64 quantum, quint64 span)
    {
        if (progress->isCancelled())
            return false;
        const std::lock_guard<std::mutex> guard(lock);
        if (libraryPhase < 0 || passText != text) {
            passText = text ? text : "";
            ++libraryPhase;
            passBest = 0;
        }
        const double within = span > 0 ? double(std::max<qint64>(quantum, 0)) / double(span) : 0;
        passBest = std::max(passBest, std::min(within, 1.0));
        // More passes than expected (another library version) hold at the last one expected.
        const int last = int(weights.size()) - 2;
        reportLocked(std::min(firstLibraryPhase + libraryPhase, std::max(last, 0)), passBest);
        return !progress->isCancelled();
    }

    static constexpr int firstLibraryPhase = 1;

private:
    void reportLocked(int phase, double within)
    {
        phase = qBound(0, phase, int(weights.size()) - 1);
        int before = 0;
        for (int i = 0; i < phase; ++i)
            before += weights[size_t(i)];
        const double value = (before + weights[size_t(phase)] * qBound(0.0, within, 1.0)) / total;
        const qint64 permille = qint64(value * 1000);
        if (permille > best) {
            best = permille;
            progress->report(best, 1000);
        }
    }

    OperationProgress *const progress;
    const std::vector<int> weights;
    int total = 0;
    std::mutex lock;
    int libraryPhase = -1;
    std::string passText;
    double passBest = 0;
    qint64 best = -1;
};

std::atomic<PhasedProgress *> monitoredOperation{nullptr};

MagickPassFail monitor(const char *text, const MagickLib::magick_int64_t quantum,
                       const MagickLib::magick_uint64_t span, MagickLib::ExceptionInfo *)
{
    PhasedProgress *operation = monitoredOperation.load(std::memory_order_acquire);
    if (!operation)
        return MagickPass;
    // Failing stops the library's loops: the operation returns early, its result unusable.
    return operation->libraryReport(text, quantum, span) ? MagickPass : MagickFail;
}

// While it lives, the library reports its progress to `operation`. Only under libraryLock().
class MonitorInstalled
{
public:
    explicit MonitorInstalled(PhasedProgress *operation)
    {
        monitoredOperation.store(operation, std::memory_order_release);
        previous = MagickLib::SetMonitorHandler(monitor);
    }
    ~MonitorInstalled()
    {
        MagickLib::SetMonitorHandler(previous);
        monitoredOperation.store(nullptr, std::memory_order_release);
    }
    MonitorInstalled(const MonitorInstalled &) = delete;
    MonitorInstalled &operator=(const MonitorInstalled &) = delete;

private:
    MagickLib::MonitorHandler previous = nullptr;
};

} // namespace

bool MagickBridge::onParallelThread()
{
    return parallelThread;
}

MagickBridge::ProgressScope::ProgressScope(OperationProgress *progress) : previous(threadProgress)
{
    threadProgress = progress;
}

MagickBridge::ProgressScope::~ProgressScope()
{
    threadProgress = previous;
}

MagickBridge::NoWaitScope::NoWaitScope() : previous(threadNoWait)
{
    threadNoWait = true;
}

MagickBridge::NoWaitScope::~NoWaitScope()
{
    threadNoWait = previous;
}

OperationProgress *MagickBridge::currentProgress()
{
    return threadProgress;
}

MagickBridge::ParallelScope::ParallelScope()
{
    instance();
    const std::unique_lock<std::shared_mutex> guard(libraryLock());
    if (parallelScopes++ == 0)
        threadsBeforeParallel = MagickLib::GetMagickResourceLimit(MagickLib::ThreadsResource);
    // Also sets the OpenMP thread count of the calling thread, which is the one the scope is for.
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    parallelThread = true;
}

MagickBridge::ParallelScope::~ParallelScope()
{
    const std::unique_lock<std::shared_mutex> guard(libraryLock());
    parallelThread = false;
    if (--parallelScopes == 0)
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, threadsBeforeParallel);
}

QImage MagickBridge::apply(Operation operation, const QImage &image,
                           OperationProgress *progress) const
{
    const ProgressScope scope(progress);
    return (this->*operation)(image);
}

// `phaseWeights` are the relative costs of the library's passes for `call`, in the order it makes
// them; handing the pixels over and back weighs 1 each.
template <typename Call>
QImage MagickBridge::transformed(const QImage &image, std::initializer_list<int> phaseWeights,
                                 Call call) const
{
    OperationProgress *const progress = threadProgress;
    if (parallelThread) {
        if (progress)
            progress->checkCancelled();
        const std::shared_lock<std::shared_mutex> guard(libraryLock());
        std::unique_ptr<Magick::Image> magickImage(converter->toMagickImage(image));
        if (!magickImage)
            return QImage();
        call(*magickImage);
        QImage result = converter->toQImage(magickImage.get());
        if (progress)
            progress->checkCancelled();
        return result;
    }
    if (!progress) {
        std::unique_lock<std::shared_mutex> guard(libraryLock(), std::defer_lock);
        if (!threadNoWait)
            guard.lock();
        else if (!guard.try_lock())
            return QImage();
        std::unique_ptr<Magick::Image> magickImage(converter->toMagickImage(image));
        if (!magickImage)
            return QImage();
        call(*magickImage);
        return converter->toQImage(magickImage.get());
    }

    std::vector<int> weights{1};
    weights.insert(weights.end(), phaseWeights.begin(), phaseWeights.end());
    weights.push_back(1);
    const int lastPhase = int(weights.size()) - 1;
    PhasedProgress phases(progress, std::move(weights));
    phases.ownStep(0, 0);
    const std::lock_guard<std::shared_mutex> guard(libraryLock());
    phases.ownStep(0, 0);
    std::unique_ptr<Magick::Image> magickImage(converter->toMagickImage(image));
    if (!magickImage)
        return QImage();
    phases.ownStep(0, 1);
    try {
        const MonitorInstalled monitored(&phases);
        call(*magickImage);
    } catch (...) {
        // Stopped by the monitor, the library may report its own error; the cancel is the reason.
        progress->checkCancelled();
        throw;
    }
    // Stopped by the monitor, most operations give an unfinished image and no error at all.
    phases.ownStep(lastPhase, 0);
    QImage result = converter->toQImage(magickImage.get());
    phases.ownStep(lastPhase, 1);
    return result;
}

QImage MagickBridge::soften(const QImage &image) const
{
    return transformed(image, {1, 4, 1, 4}, [](Magick::Image &m) { m.blur(0.1, 1.0); });
}

QImage MagickBridge::blur(const QImage &image) const
{
    return transformed(image, {1, 4, 1, 4}, [](Magick::Image &m) { m.blur(0.5, 1.0); });
}

QImage MagickBridge::sharpen(const QImage &image) const
{
    return transformed(image, {6}, [](Magick::Image &m) { m.sharpen(0.1, 1.0); });
}

QImage MagickBridge::reinforce(const QImage &image) const
{
    return transformed(image, {6}, [](Magick::Image &m) { m.sharpen(0.5, 1.0); });
}

QImage MagickBridge::oilPaint(const QImage &image) const
{
    return transformed(image, {10}, [](Magick::Image &m) { m.oilPaint(3.0); });
}

QImage MagickBridge::charcoalDrawing(const QImage &image) const
{
    return transformed(image, {2, 5, 1, 4, 1, 4, 1, 2, 2},
                       [](Magick::Image &m) { m.charcoal(0.0, 1.0); });
}

QImage MagickBridge::solarize(const QImage &image) const
{
    // A point operation: the project's own on every core, without handing the pixels over and
    // back. The library's solarize(50) turns over every channel above 50 of its 65535 levels,
    // which in 8 bits is every channel but 0.
    // Mapped in the image's own format, then made straight alpha in place: RGB32 words already
    // are the opaque result.
    QImage result = PixelMapper::map(
        image,
        [](QRgb p) {
            const auto turned = [](int v) { return v * 257 > 50 ? 255 - v : v; };
            return qRgb(turned(qRed(p)), turned(qGreen(p)), turned(qBlue(p)));
        },
        threadProgress, 2);
    if (result.format() == QImage::Format_RGB32)
        result.reinterpretAsFormat(QImage::Format_ARGB32);
    else
        result.convertTo(QImage::Format_ARGB32);
    if (OperationProgress *progress = threadProgress)
        progress->checkCancelled();
    return result;
}

// The project's own: the library's threaded swirl now and then overwrites its own stack, and on
// one thread it is several times slower.
QImage MagickBridge::swirl(const QImage &image) const
{
    return Swirl::apply(image, 90.0, threadProgress);
}

QImage MagickBridge::wave(const QImage &image) const
{
    return transformed(image, {12}, [](Magick::Image &m) { m.wave(25.0, 150.0); });
}

QImage MagickBridge::implode(const QImage &image) const
{
    return transformed(image, {12}, [](Magick::Image &m) { m.implode(0.5); });
}

QImage MagickBridge::grayScale(const QImage &image) const
{
    // A point operation: the project's own on every core, the library's luma (Rec. 601 weights).
    // RGB32 is mapped as it lies: its words are those of the opaque premultiplied result.
    const bool opaque = image.format() == QImage::Format_RGB32;
    QImage gray = PixelMapper::map(
        opaque ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        [](QRgb p) {
            // Truncated, as the library's 16-bit intensity is when it comes back to 8 bits.
            const int y = int(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            return qRgb(y, y, y);
        },
        threadProgress, 2);
    if (opaque)
        gray.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    if (OperationProgress *progress = threadProgress)
        progress->checkCancelled();
    return gray;
}

// Mirrors and quarter turns only move pixels: no trip through the library.
QImage MagickBridge::flipHorizontal(const QImage &image) const
{
    return PixelMover::mirrored(image, true, false, threadProgress);
}

QImage MagickBridge::flipVertical(const QImage &image) const
{
    return PixelMover::mirrored(image, false, true, threadProgress);
}

QImage MagickBridge::rotateClockwise(const QImage &image) const
{
    return PixelMover::quarterTurned(image, true, threadProgress);
}

QImage MagickBridge::rotateCounterClockwise(const QImage &image) const
{
    return PixelMover::quarterTurned(image, false, threadProgress);
}

// GraphicsMagick's own flood fill drops work on large ragged areas, so both of these fill
// over the pixels themselves.
QImage MagickBridge::floodFill(const QImage &image, const QPoint &point, const QColor &color,
                               int tolerance) const
{
    return FloodFill::fill(image, point, color, threadProgress, tolerance);
}

QPolygon MagickBridge::selectColorRegion(const QImage &image, const QPoint &point, int tolerance,
                                         bool matchAll) const
{
    return FloodFill::selectRegion(image, point, tolerance, matchAll, threadProgress);
}

namespace {

// `result` with the alpha channel of `source` (both the same size; `result` straight ARGB).
QImage withAlphaOf(QImage result, const QImage &source)
{
    if (result.isNull() || !source.hasAlphaChannel() || result.size() != source.size())
        return result;
    // Both 32-bit formats keep alpha in the same place, premultiplied or not: no conversion.
    const bool words = source.format() == QImage::Format_ARGB32 ||
                       source.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage alpha = words ? source : source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *to = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto *from = reinterpret_cast<const QRgb *>(alpha.constScanLine(y));
        for (int x = 0; x < result.width(); ++x)
            to[x] = (to[x] & 0x00ffffffu) | (from[x] & 0xff000000u);
    }
    return result;
}

MagickLib::NoiseType noiseType(MagickBridge::Noise kind)
{
    switch (kind) {
    case MagickBridge::Noise::Uniform:
        return MagickLib::UniformNoise;
    case MagickBridge::Noise::Gaussian:
        return MagickLib::GaussianNoise;
    case MagickBridge::Noise::Impulse:
        return MagickLib::ImpulseNoise;
    case MagickBridge::Noise::Laplacian:
        return MagickLib::LaplacianNoise;
    case MagickBridge::Noise::Poisson:
        return MagickLib::PoissonNoise;
    }
    return MagickLib::UniformNoise;
}

} // namespace

QImage MagickBridge::addNoise(const QImage &image, Noise kind) const
{
    const MagickLib::NoiseType type = noiseType(kind);
    return withAlphaOf(transformed(image, {4}, [type](Magick::Image &m) { m.addNoise(type); }),
                       image);
}

QImage MagickBridge::reduceNoise(const QImage &image, double radius) const
{
    return withAlphaOf(
        transformed(image, {8}, [radius](Magick::Image &m) { m.reduceNoise(radius); }), image);
}

QImage MagickBridge::despeckle(const QImage &image) const
{
    return withAlphaOf(transformed(image, {8}, [](Magick::Image &m) { m.despeckle(); }), image);
}

QImage MagickBridge::spread(const QImage &image, int radius) const
{
    const unsigned amount = unsigned(std::max(radius, 1));
    return transformed(image, {3}, [amount](Magick::Image &m) { m.spread(amount); });
}

QImage MagickBridge::threshold(const QImage &image, int level) const
{
    const double value = double(qBound(0, level, 255)) * (MaxRGB / 255.0);
    return withAlphaOf(transformed(image, {2}, [value](Magick::Image &m) { m.threshold(value); }),
                       image);
}
