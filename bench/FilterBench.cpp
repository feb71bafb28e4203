// Filter-menu benchmarks: the library filters through the bridge next to the same library call
// on the same pixels, the editor's own filters next to QImage::copy, and a slider step's live
// preview in the view.

#include "BenchSupport.h"
#include "GoalReporter.h"

#include "MagickBridge.h"
#include "PaintWidget.h"
#include "PixelFilters.h"

#include <Magick++.h>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

using namespace BenchSupport;

namespace {

using Filter = std::function<QImage(const QImage &image, const PixelFilters::Place *place)>;

struct LibraryFilter
{
    const char *name;
    Filter bridge;
    std::function<void(Magick::Image &)> library;
};

const std::vector<LibraryFilter> &libraryFilters()
{
    const MagickBridge *b = MagickBridge::instance();
    static const std::vector<LibraryFilter> list = {
        {"addNoise",
         [b](const QImage &i, const PixelFilters::Place *) {
             return b->addNoise(i, MagickBridge::Noise::Gaussian);
         },
         [](Magick::Image &m) { m.addNoise(MagickLib::GaussianNoise); }},
        {"reduceNoise",
         [b](const QImage &i, const PixelFilters::Place *) { return b->reduceNoise(i, 2); },
         [](Magick::Image &m) { m.reduceNoise(2); }},
        {"despeckle", [b](const QImage &i, const PixelFilters::Place *) { return b->despeckle(i); },
         [](Magick::Image &m) { m.despeckle(); }},
        {"spread", [b](const QImage &i, const PixelFilters::Place *) { return b->spread(i, 3); },
         [](Magick::Image &m) { m.spread(3); }},
        {"threshold",
         [b](const QImage &i, const PixelFilters::Place *) { return b->threshold(i, 128); },
         [](Magick::Image &m) { m.threshold(128 * (MaxRGB / 255.0)); }},
    };
    return list;
}

// The editor's own filters, with the settings their dialogs start with.
const std::vector<std::pair<const char *, Filter>> &ownFilters()
{
    using P = const PixelFilters::Place *;
    static const std::vector<std::pair<const char *, Filter>> list = {
        {"relief", [](const QImage &i, P) { return PixelFilters::relief(i, 0, 4); }},
        {"tint",
         [](const QImage &i, P) { return PixelFilters::tint(i, QColor(230, 150, 60), 50); }},
        {"pixelate", [](const QImage &i, P p) { return PixelFilters::pixelate(i, 8, p); }},
        {"vignette", [](const QImage &i, P p) { return PixelFilters::vignette(i, 50, 60, p); }},
        {"aged", [](const QImage &i, P p) { return PixelFilters::aged(i, 80, 25, true, p); }},
        {"cartoon", [](const QImage &i, P) { return PixelFilters::cartoon(i, 6, 50); }},
        {"edges", [](const QImage &i, P) { return PixelFilters::edges(i, 1); }},
        {"bevel", [](const QImage &i, P p) { return PixelFilters::bevel(i, 12, true, p); }},
        {"plainFrame",
         [](const QImage &i, P p) { return PixelFilters::plainFrame(i, 12, Qt::black, p); }},
        {"convolve3",
         [](const QImage &i, P) {
             return PixelFilters::convolve(i, 3, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0);
         }},
        {"convolve5",
         [](const QImage &i, P) {
             return PixelFilters::convolve(i, 5, std::vector<int>(25, 1), 25, 0);
         }},
        {"texture",
         [](const QImage &i, P p) {
             return PixelFilters::texture(i, PixelFilters::Texture::Canvas, 40, p);
         }},
    };
    return list;
}

void throughBridge(benchmark::State &state, QSize size, const Filter &filter)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        QImage result = filter(image, nullptr);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// Handing the pixels over as straight alpha, the library call, and handing them back.
void bareLibrary(benchmark::State &state, QSize size,
                 const std::function<void(Magick::Image &)> &call)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        const QImage result = throughLibrary(image, call);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// The photo with its top half half-transparent, for Flatten to have work.
const QImage &halfTransparent(const QSize &size)
{
    static QImage big, small;
    QImage &image = size == bigSize ? big : small;
    if (image.isNull()) {
        image = photo(size).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size.height() / 2; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = (line[x] & 0x00ffffffu) | 0x80000000u;
        }
    }
    return image;
}

void Flatten(benchmark::State &state, QSize size)
{
    const QImage &image = halfTransparent(size);
    for (auto _ : state) {
        QImage result = PixelFilters::flatten(image, Qt::white);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// Fade's blend of the image before a filter with its result.
void FadeBlend(benchmark::State &state, QSize size)
{
    const QImage &before = photo(size);
    const QImage after = PixelFilters::tint(before, Qt::red, 80);
    for (auto _ : state) {
        QImage result = PixelFilters::blend(before, after, 50);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// One slider step of a dialog's live preview on the document fitted in the view: a new preview
// function and the repaint that computes it over the pixels shown. Counter `ms` is the time.
void PreviewStep(benchmark::State &state, QSize size, const Filter &filter)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->fitToView();
    flush();
    const QSize whole = size;
    int step = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A new function each step, as a slider move makes.
        ++step;
        view->setPreview([filter, whole, step](const QImage &pixels,
                                               const std::vector<int> &columns,
                                               const std::vector<int> &rows) {
            const PixelFilters::Place place{whole, columns, rows};
            const MagickBridge::NoWaitScope noWait;
            benchmark::DoNotOptimize(step);
            return filter(pixels, &place);
        });
        flush();
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - started;
    state.counters["ms"] =
        spent.count() / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The warm baseline: copying the image's bytes into a buffer already written once, so that no
// page is faulted in while timing.
void ImageCopyWarm(benchmark::State &state, QSize size)
{
    const QImage &image = photo(size);
    QImage target(image.size(), image.format());
    std::memcpy(target.bits(), image.constBits(), size_t(image.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(target.bits(), image.constBits(), size_t(image.sizeInBytes()));
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
}

void registerTimed(const std::string &name, std::function<void(benchmark::State &)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerFilterBenchmarks()
{
    MagickBridge::instance();
    const std::string big = "/" + sizeName(bigSize).toStdString();
    for (const QSize &size : {bigSize, smallSize}) {
        const std::string suffix = "/" + sizeName(size).toStdString();
        for (const LibraryFilter &filter : libraryFilters()) {
            registerTimed(
                "FilterOp/" + std::string(filter.name) + suffix,
                [size, &filter](benchmark::State &s) { throughBridge(s, size, filter.bridge); });
            registerTimed(
                "FilterMagick/" + std::string(filter.name) + suffix,
                [size, &filter](benchmark::State &s) { bareLibrary(s, size, filter.library); });
        }
        for (const auto &[name, filter] : ownFilters()) {
            const Filter work = filter;
            registerTimed("Own/" + std::string(name) + suffix,
                          [size, work](benchmark::State &s) { throughBridge(s, size, work); });
        }
        registerTimed("ImageCopyWarm" + suffix,
                      [size](benchmark::State &s) { ImageCopyWarm(s, size); });
        registerTimed("Own/flatten" + suffix, [size](benchmark::State &s) { Flatten(s, size); });
        registerTimed("Own/fade" + suffix, [size](benchmark::State &s) { FadeBlend(s, size); });
        for (const auto &[name, filter] : ownFilters()) {
            if (std::string(name) != "relief" && std::string(name) != "tint" &&
                std::string(name) != "vignette" && std::string(name) != "edges")
                continue;
            const Filter work = filter;
            registerTimed("FilterPreview/" + std::string(name) + suffix,
                          [size, work](benchmark::State &s) { PreviewStep(s, size, work); });
        }
        // The library's edge call, which the editor's own edges replace.
        registerTimed("FilterMagick/edges" + suffix, [size](benchmark::State &s) {
            bareLibrary(s, size, [](Magick::Image &m) { m.edge(1); });
        });
    }

    for (const LibraryFilter &filter : libraryFilters())
        GoalReporter::addTimeGoal(std::string(filter.name) +
                                      " through the bridge against the bare library call",
                                  "FilterOp/" + std::string(filter.name) + big,
                                  "FilterMagick/" + std::string(filter.name) + big, 1, 1.5);
    GoalReporter::addTimeGoal("edges (own) against the library's edge call", "Own/edges" + big,
                              "FilterMagick/edges" + big, 1, 1.5);
    // The editor's own filters against one copy of the image: a filter over each pixel alone
    // costs a few copies, one over a neighbourhood more.
    const std::vector<std::pair<const char *, double>> ownLimits = {
        {"tint", 2},    {"vignette", 2}, {"bevel", 2},      {"plainFrame", 2}, {"texture", 2},
        {"flatten", 2}, {"fade", 2},     {"pixelate", 2.5}, {"relief", 2.5},   {"aged", 3},
        {"cartoon", 3}, {"edges", 3},    {"convolve3", 3},  {"convolve5", 5}};
    for (const auto &[name, limit] : ownLimits)
        GoalReporter::addTimeGoal(std::string(name) + " (own) against QImage::copy",
                                  "Own/" + std::string(name) + big, "ImageCopy" + big, 1, limit);
    // Point operations and pixel moves against both baselines: a copy into fresh memory pays for
    // faulting its pages in, a warm copy only for moving the bytes.
    for (const char *name : {"solarize", "grayScale"}) {
        GoalReporter::addTimeGoal(std::string(name) + " against QImage::copy",
                                  "Op/" + std::string(name) + big, "ImageCopy" + big, 1, 1.5);
        GoalReporter::addTimeGoal(std::string(name) + " against a warm copy",
                                  "Op/" + std::string(name) + big, "ImageCopyWarm" + big, 1, 3);
    }
    for (const char *name :
         {"flipHorizontal", "flipVertical", "rotateClockwise", "rotateCounterClockwise"})
        GoalReporter::addTimeGoal(std::string(name) + " against a warm copy",
                                  "Op/" + std::string(name) + big, "ImageCopyWarm" + big, 1, 3);
    for (const char *name : {"relief", "tint", "vignette", "edges"})
        GoalReporter::addAmountGoal(std::string("a preview step of ") + name +
                                        ", 4000x3000 fitted in the view",
                                    "FilterPreview/" + std::string(name) + big, "ms", "ms", 30);
}
