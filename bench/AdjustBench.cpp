// Adjustment benchmarks: a slider step's live preview in a fitted view, the one-click adjustments
// on the whole image next to QImage::copy, and the project's own point operations next to the
// GraphicsMagick calls that do the same.

#include "BenchSupport.h"

#include "Adjustments.h"
#include "BrightContrastDialog.h"
#include "HueSaturationDialog.h"
#include "LevelsDialog.h"
#include "MagickBridge.h"
#include "PaintWidget.h"
#include "PixelMapper.h"

#include <Magick++.h>
#include <QElapsedTimer>
#include <QSlider>
#include <QSpinBox>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace BenchSupport;

namespace {

// The canvas at the zoom that fits the image in the view: a large one reduced, a small one
// enlarged as far as it fits, so that both fill about the same part of the screen.
PaintWidget *fittedCanvas(const QImage &image)
{
    PaintWidget *view = showCanvas(image);
    const double scale =
        qMin(double(view->width()) / image.width(), double(view->height()) / image.height());
    view->setZoom(QString::number(scale * 100, 'f', 4) + QLatin1Char('%'));
    flush();
    return view;
}

// One slider step after another in the open dialog, each with the repaint of the view that the
// event loop then makes. Counter `ms` is the time of one step.
template <typename Dialog>
void previewStep(benchmark::State &state, QSize size, const char *sliderName, int low, int high)
{
    std::unique_ptr<PaintWidget> view(fittedCanvas(photo(size)));
    Dialog dialog(view.get());
    auto *slider = dialog.template findChild<QSlider *>(QLatin1String(sliderName));
    auto *box = dialog.template findChild<QSpinBox *>(QLatin1String(sliderName));
    int i = 0;
    const auto step = [&] {
        const int value = ++i % 2 ? high : low;
        if (slider)
            slider->setValue(value);
        else
            box->setValue(value);
        flush();
    };
    step();
    QElapsedTimer timer;
    timer.start();
    qint64 steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["ms"] = double(timer.nsecsElapsed()) / 1e6 / double(qMax<qint64>(1, steps));
}

void PreviewBrightContrast(benchmark::State &state, QSize size)
{
    previewStep<BrightContrastDialog>(state, size, "sliderBrightness", 20, 21);
}

void PreviewHueSaturation(benchmark::State &state, QSize size)
{
    previewStep<HueSaturationDialog>(state, size, "sliderHue", 40, 41);
}

void PreviewLevels(benchmark::State &state, QSize size)
{
    previewStep<LevelsDialog>(state, size, "spinInputBlack", 10, 11);
}

// The same repaint of the fitted view without any preview, for comparison.
void FittedRepaint(benchmark::State &state, QSize size)
{
    std::unique_ptr<PaintWidget> view(fittedCanvas(photo(size)));
    for (auto _ : state) {
        view->viewport()->update();
        flush();
    }
}

using Own = std::function<QImage(const QImage &)>;

// Only the preview's own work on the pixels a fitted view samples of the large photo.
void ViewPixels(benchmark::State &state, const Own &operation)
{
    const QImage pixels = photo(bigSize).scaled(933, 700);
    for (auto _ : state) {
        QImage result = operation(pixels);
        benchmark::DoNotOptimize(result.constBits());
    }
}

void own(benchmark::State &state, QSize size, const Own &operation)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        QImage result = operation(image);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// Handing the pixels over as straight alpha, the library call, and handing them back: what the
// bridge would cost at best.
void library(benchmark::State &state, QSize size, const std::function<void(Magick::Image &)> &call)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        const QImage result = throughLibrary(image, call);
        benchmark::DoNotOptimize(result.constBits());
    }
}

Own byTables(const ChannelTables &tables)
{
    return [tables](const QImage &image) { return PixelMapper::apply(image, tables, nullptr); };
}

} // namespace

void registerAdjustBenchmarks()
{
    MagickBridge::instance();
    const struct
    {
        const char *name;
        void (*function)(benchmark::State &, QSize);
    } previews[] = {
        {"PreviewBrightContrast", PreviewBrightContrast},
        {"PreviewHueSaturation", PreviewHueSaturation},
        {"PreviewLevels", PreviewLevels},
        {"FittedRepaint", FittedRepaint},
    };
    for (const auto &preview : previews) {
        for (const QSize &size : {bigSize, smallSize}) {
            const std::string name = std::string(preview.name) + "/" + sizeName(size).toStdString();
            benchmark::RegisterBenchmark(name.c_str(), preview.function, size)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }

    Adjustments::Levels levels;
    levels.inputBlack = 20;
    levels.grey = 1.3;
    levels.inputWhite = 235;
    const double gammaUp = (100 + Adjustments::gammaStep) / 100.0;
    const std::vector<std::pair<const char *, Own>> ownOperations = {
        {"negative", byTables(Adjustments::negative())},
        {"brightnessStep",
         byTables(Adjustments::brightnessContrast(Adjustments::brightnessStep, 0))},
        {"gammaStep", byTables(Adjustments::gamma(gammaUp, gammaUp, gammaUp))},
        {"levels", byTables(Adjustments::levels(levels, {}, {}, {}))},
        {"autoLevels",
         [](const QImage &image) { return Adjustments::autoLevelled(image, nullptr); }},
        {"autoContrast",
         [](const QImage &image) { return Adjustments::autoContrasted(image, nullptr); }},
        {"saturationStep",
         [](const QImage &image) {
             return Adjustments::hueSaturation(image, 0, Adjustments::saturationStep, 0, nullptr);
         }},
        {"hueSaturation",
         [](const QImage &image) {
             return Adjustments::hueSaturation(image, 40, 20, 10, nullptr);
         }},
        {"dithering", [](const QImage &image) { return Adjustments::dithered(image, nullptr); }},
    };
    // The library's calls for the same work; modulate's hue turn is in its own units (100 is
    // none, 200 a half turn).
    const std::vector<std::pair<const char *, std::function<void(Magick::Image &)>>> libraryCalls =
        {
            {"negate", [](Magick::Image &m) { m.negate(); }},
            {"gamma", [gammaUp](Magick::Image &m) { m.gamma(gammaUp); }},
            {"level",
             [](Magick::Image &m) { m.level(20.0 / 255 * MaxRGB, 235.0 / 255 * MaxRGB, 1.3); }},
            {"normalize", [](Magick::Image &m) { m.normalize(); }},
            {"modulate", [](Magick::Image &m) { m.modulate(110.0, 120.0, 122.2); }},
        };
    for (const auto &[name, operation] : ownOperations)
        benchmark::RegisterBenchmark(("ViewPixels/" + std::string(name)).c_str(), ViewPixels,
                                     operation)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    for (const QSize &size : {bigSize}) {
        const std::string suffix = "/" + sizeName(size).toStdString();
        for (const auto &[name, operation] : ownOperations)
            benchmark::RegisterBenchmark(("Adjust/" + std::string(name) + suffix).c_str(), own,
                                         size, operation)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        for (const auto &[name, call] : libraryCalls)
            benchmark::RegisterBenchmark(("AdjustMagick/" + std::string(name) + suffix).c_str(),
                                         library, size, call)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
}
