// Image-operation benchmarks: each of the fifteen operations through the bridge next to the same
// library call on the same pixels, and the bucket fill and the wand's region search next to
// QImage::fill.

#include "BenchSupport.h"

#include "BucketFill.h"
#include "CommandContext.h"
#include "FloodFill.h"
#include "JobRunner.h"
#include "MagickBridge.h"
#include "MagickConverter.h"
#include "OperationProgress.h"
#include "PaintBucketTool.h"
#include "PaintWidget.h"
#include "ToolManager.h"

#include <Magick++.h>
#include <QColor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace BenchSupport;

namespace {

using BridgeOperation = QImage (MagickBridge::*)(const QImage &) const;

struct BenchedOperation
{
    const char *name;
    BridgeOperation bridge;
    std::function<void(Magick::Image &)> library;
};

const std::vector<BenchedOperation> &operations()
{
    static const std::vector<BenchedOperation> list = {
        {"soften", &MagickBridge::soften, [](Magick::Image &m) { m.blur(0.1, 1.0); }},
        {"blur", &MagickBridge::blur, [](Magick::Image &m) { m.blur(0.5, 1.0); }},
        {"sharpen", &MagickBridge::sharpen, [](Magick::Image &m) { m.sharpen(0.1, 1.0); }},
        {"reinforce", &MagickBridge::reinforce, [](Magick::Image &m) { m.sharpen(0.5, 1.0); }},
        {"oilPaint", &MagickBridge::oilPaint, [](Magick::Image &m) { m.oilPaint(3.0); }},
        {"charcoalDrawing", &MagickBridge::charcoalDrawing,
         [](Magick::Image &m) { m.charcoal(0.0, 1.0); }},
        {"solarize", &MagickBridge::solarize, [](Magick::Image &m) { m.solarize(50.0); }},
        // The bridge's swirl is the project's own; the library's, on one thread (its threaded
        // swirl is unsafe), is what it replaced.
        {"swirl", &MagickBridge::swirl,
         [](Magick::Image &m) {
             const auto limit = MagickLib::GetMagickResourceLimit(MagickLib::ThreadsResource);
             MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
             m.swirl(90.0);
             MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, limit);
         }},
        {"wave", &MagickBridge::wave, [](Magick::Image &m) { m.wave(25.0, 150.0); }},
        {"implode", &MagickBridge::implode, [](Magick::Image &m) { m.implode(0.5); }},
        {"grayScale", &MagickBridge::grayScale,
         [](Magick::Image &m) { m.type(MagickLib::GrayscaleType); }},
        {"flipHorizontal", &MagickBridge::flipHorizontal, [](Magick::Image &m) { m.flop(); }},
        {"flipVertical", &MagickBridge::flipVertical, [](Magick::Image &m) { m.flip(); }},
        {"rotateClockwise", &MagickBridge::rotateClockwise,
         [](Magick::Image &m) { m.rotate(90.0); }},
        {"rotateCounterClockwise", &MagickBridge::rotateCounterClockwise,
         [](Magick::Image &m) { m.rotate(270.0); }},
    };
    return list;
}

void throughBridge(benchmark::State &state, QSize size, BridgeOperation operation)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        QImage result = (MagickBridge::instance()->*operation)(image);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// The same through the bridge with a progress to report into and to check for a cancel.
void withProgress(benchmark::State &state, QSize size, BridgeOperation operation)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        OperationProgress progress;
        QImage result = MagickBridge::instance()->apply(operation, image, &progress);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// The library call alone, on a library image made outside the timing.
void bareLibrary(benchmark::State &state, QSize size,
                 const std::function<void(Magick::Image &)> &call)
{
    const QImage &image = photo(size);
    const MagickConverter converter;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Magick::Image> m(converter.toMagickImage(image));
        state.ResumeTiming();
        call(*m);
        benchmark::DoNotOptimize(m.get());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

// Handing the pixels over to the library and a result of the same size back, as the bridge does
// around each call.
void handOver(benchmark::State &state, QSize size)
{
    const QImage &image = photo(size);
    const MagickConverter converter;
    for (auto _ : state) {
        std::unique_ptr<Magick::Image> m(converter.toMagickImage(image));
        QImage result = converter.toQImage(m.get());
        benchmark::DoNotOptimize(result.constBits());
    }
}

// Runs the event loop until `jobs` has nothing running, and no longer: the last job's result ends
// it, not the next tick of the 1 ms timer that measures the longest time the GUI thread went
// without a turn meanwhile (returned, in ms).
double runJobs(JobRunner &jobs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    const auto turn = [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, turn);
    QObject::connect(&jobs, &JobRunner::runningChanged, &loop, [&] {
        if (jobs.isIdle()) {
            turn();
            loop.quit();
        }
    });
    tick.start();
    if (!jobs.isIdle())
        loop.exec();
    return longest / 1e6;
}

// The bucket as the user gets it: BucketFill on a shown canvas with the bucket as its tool, from
// the click to the filled document and its history step; for the large image that includes the
// worker that finds the area and the hand-over to the GUI thread, which writes it, and the repaint
// that follows. Each fill is undone and forgotten outside the timing, and the history's own copy
// of the image that a whole-image step starts on a worker is waited for, as it is long done before
// a user's next click. Counter `stall_ms`: the longest time the GUI thread went without a turn
// until the fill was in the document.
void bucketFill(benchmark::State &state, const QImage &image, const QPoint &point, int tolerance)
{
    JobRunner jobs;
    // The document's own pixels, as an opened file's are, not shared with the generated picture.
    std::unique_ptr<PaintWidget> canvas(showCanvas(image.copy()));
    canvas->setTool(ToolManager::instance()->paintBucketTool());
    CommandContext context;
    context.canvas = canvas.get();
    context.jobs = &jobs;
    // A copy that ends when the state has moved on starts another one.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            flush();
        }
    };
    settle();
    double stall = 0;
    for (auto _ : state) {
        BucketFill::fill(context, QString(), point, QColor(Qt::red), tolerance);
        stall = std::max(stall, runJobs(jobs));
        flush();
        state.PauseTiming();
        if (canvas->historyPosition() != 1)
            state.SkipWithError("the fill recorded no step");
        canvas->undo();
        // The fill that was undone goes too, as a fill on a document without a redo tail.
        canvas->purgeHistory();
        settle();
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = stall;
}

void FloodFillNearUniform(benchmark::State &state, QSize size)
{
    bucketFill(state, nearUniform(size), QPoint(0, 0), 0);
}

void WandSearch(benchmark::State &state, QSize size)
{
    const QImage &image = nearUniform(size);
    for (auto _ : state) {
        QImage mask = FloodFill::regionMask(image, QPoint(0, 0), 30, false);
        benchmark::DoNotOptimize(mask.constBits());
    }
}

// A photo as a JPEG opens: opaque RGB32.
const QImage &openedPhoto(const QSize &size)
{
    static QImage big, small;
    QImage &cached = size == bigSize ? big : small;
    if (cached.isNull())
        cached = photo(size).convertToFormat(QImage::Format_RGB32);
    return cached;
}

// The bucket and the wand on that photo, where the noise keeps the region small: what is left
// is what the operation costs besides the region itself.
void FloodFillPhoto(benchmark::State &state, QSize size)
{
    bucketFill(state, openedPhoto(size), QPoint(size.width() / 2, 10), 8);
}

void WandSearchPhoto(benchmark::State &state, QSize size)
{
    const QImage &image = openedPhoto(size);
    for (auto _ : state) {
        QImage mask = FloodFill::regionMask(image, QPoint(size.width() / 2, 10), 8, false);
        benchmark::DoNotOptimize(mask.constBits());
    }
}

void ImageFill(benchmark::State &state, QSize size)
{
    QImage image = nearUniform(size).copy();
    for (auto _ : state) {
        image.fill(Qt::red);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// QImage::fill on the image as the bucket gets it, shared with the document: it copies first.
void ImageFillShared(benchmark::State &state, QSize size)
{
    for (auto _ : state) {
        QImage shared = nearUniform(size);
        shared.fill(Qt::red);
        benchmark::DoNotOptimize(shared.constBits());
    }
}

} // namespace

void registerImageOpsBenchmarks()
{
    // Initialises the library before the bare calls need it.
    MagickBridge::instance();
    // On the small image the library's flips and turns take a fraction of a millisecond, far less
    // than the hand-over before each call outside the timing, which the automatic count does not
    // see: its thousands of calls spent up to 20 s of hand-overs each on a busy machine. A tenth
    // of a second still holds a hundred calls or more.
    const std::set<std::string> quickOnSmall = {"flipHorizontal", "flipVertical", "rotateClockwise",
                                                "rotateCounterClockwise"};
    for (const QSize &size : {bigSize, smallSize}) {
        const std::string suffix = "/" + sizeName(size).toStdString();
        benchmark::RegisterBenchmark(("HandOver" + suffix).c_str(), handOver, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        for (const BenchedOperation &operation : operations()) {
            benchmark::RegisterBenchmark(("Op/" + std::string(operation.name) + suffix).c_str(),
                                         throughBridge, size, operation.bridge)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            auto *bare = benchmark::RegisterBenchmark(
                ("Magick/" + std::string(operation.name) + suffix).c_str(), bareLibrary, size,
                operation.library);
            bare->UseRealTime()->Unit(benchmark::kMillisecond);
            if (size == smallSize && quickOnSmall.count(operation.name))
                bare->MinTime(0.1);
        }
        benchmark::RegisterBenchmark(("OpWithProgress/blur" + suffix).c_str(), withProgress, size,
                                     &MagickBridge::blur)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FloodFill" + suffix).c_str(), FloodFillNearUniform, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WandSearch" + suffix).c_str(), WandSearch, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FloodFillPhoto" + suffix).c_str(), FloodFillPhoto, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WandSearchPhoto" + suffix).c_str(), WandSearchPhoto, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ImageFill" + suffix).c_str(), ImageFill, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ImageFillShared" + suffix).c_str(), ImageFillShared, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}
