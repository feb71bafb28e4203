// Image menu benchmarks: the reduction to a palette by the editor's median cut next to
// GraphicsMagick's quantize on the same pixels (with and without dithering), and Lanczos
// resampling both ways.

#include "BenchSupport.h"

#include "ColourReduction.h"
#include "ImageResize.h"
#include "MagickBridge.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

using namespace BenchSupport;

namespace {

void MedianCut(benchmark::State &state, QSize size, bool dither)
{
    // Fetched before the loop, so that getting the picture is not part of the measured time.
    const QImage &image = photo(size);
    for (auto _ : state) {
        QImage result = ColourReduction::reduced(image, 256, dither);
        // Handing over the pixel pointer keeps the compiler from dropping a result nobody reads;
        // constBits() does not detach, so no copy is added to the time.
        benchmark::DoNotOptimize(result.constBits());
    }
}

void MagickQuantize(benchmark::State &state, QSize size, bool dither)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        // The picture goes in and comes back as a QImage, so the time covers the conversions both
        // ways as well as the reduction.
        const QImage result = throughLibrary(image, [dither](Magick::Image &m) {
            m.quantizeColors(256);
            // The two setters only store options that quantize() reads, so they have to come
            // before it.
            m.quantizeDither(dither);
            m.quantize();
        });
        benchmark::DoNotOptimize(result.constBits());
    }
}

// How far the reduced pixels lie from the photo's, on average per channel: the quality side of
// the comparison, reported as a counter.
double meanError(const QImage &a, const QImage &b)
{
    // Both sides are brought to the same unpremultiplied format before their channels are
    // compared. The images must not be empty and must have the same size, since the loops and the
    // divisor use only the size of `left`.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            // Alpha is left out: (10, 20, 30) against (13, 20, 24) adds 3 + 0 + 6 = 9, which for a
            // single pixel gives a mean of 9 / 3 = 3.
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * left.width() * left.height());
}

void MedianCutError(benchmark::State &state, QSize size)
{
    const QImage &image = photo(size);
    QImage result;
    for (auto _ : state)
        result = ColourReduction::reduced(image, 256, false);
    // Computed after the loop, so the comparison is not timed; it sees the result of the last
    // iteration.
    state.counters["meanError"] = meanError(image, result);
}

void MagickQuantizeError(benchmark::State &state, QSize size)
{
    const QImage &image = photo(size);
    QImage result;
    for (auto _ : state) {
        // Four bytes per pixel leave no padding at the row ends, so the library can read the
        // pixels as one block.
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        Magick::Image m;
        m.quiet(true);
        m.read(straight.width(), straight.height(), pixelMap, Magick::CharPixel,
               straight.constBits());
        m.quantizeColors(256);
        m.quantizeDither(false);
        m.quantize();
        // The new image starts uninitialised; it takes its size from the library's image so that
        // write() fills every pixel of it.
        result = QImage(int(m.columns()), int(m.rows()), QImage::Format_ARGB32);
        m.write(0, 0, m.columns(), m.rows(), pixelMap, Magick::CharPixel, result.bits());
    }
    state.counters["meanError"] = meanError(image, result);
}

void Lanczos(benchmark::State &state, QSize size, double factor)
{
    const QImage &image = photo(size);
    // The cast drops fractions: a 101 x 75 picture at 0.5 becomes 50 x 37.
    const QSize target(int(size.width() * factor), int(size.height() * factor));
    for (auto _ : state) {
        QImage result = ImageResize::resized(image, target, nullptr, ImageResize::Lanczos);
        benchmark::DoNotOptimize(result.constBits());
    }
}

} // namespace

void registerImageMenuBenchmarks()
{
    // Initialises the library before MagickQuantizeError makes its own Magick::Image.
    MagickBridge::instance();
    for (const QSize &size : {bigSize, smallSize}) {
        const std::string suffix = "/" + sizeName(size).toStdString();
        for (bool dither : {false, true}) {
            const std::string kind = dither ? "Dithered" : "";
            // The name is put together from its parts, as in "IndexedMode/medianCutDithered" plus
            // the size suffix. Real time is reported because the CPU time of the calling thread
            // would miss work done on other threads.
            benchmark::RegisterBenchmark(("IndexedMode/medianCut" + kind + suffix).c_str(),
                                         MedianCut, size, dither)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("IndexedMode/magickQuantize" + kind + suffix).c_str(),
                                         MagickQuantize, size, dither)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        // One iteration is enough, as the figure wanted here is the error counter and not the
        // time.
        benchmark::RegisterBenchmark(("IndexedModeError/medianCut" + suffix).c_str(),
                                     MedianCutError, size)
            ->UseRealTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("IndexedModeError/magickQuantize" + suffix).c_str(),
                                     MagickQuantizeError, size)
            ->UseRealTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ImageSize/lanczosHalf" + suffix).c_str(), Lanczos, size, 0.5)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ImageSize/lanczosDouble" + suffix).c_str(), Lanczos, size,
                                     2.0)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}
