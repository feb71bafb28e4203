// Selection benchmarks: the marching ants' tick with its repaint, a filter inside a selection
// against the same filter on the whole image, and moving a selection's edge by 20 pixels.

#include "BenchSupport.h"

#include "CommandContext.h"
#include "MagickBridge.h"
#include "PaintWidget.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <memory>

using namespace BenchSupport;

namespace {

// An ellipse over most of the image: a long curved edge, the costly case for the ants.
SelectionMask bigEllipse(const QSize &size)
{
    QPainterPath path;
    path.addEllipse(
        QRectF(size.width() * 0.05, size.height() * 0.05, size.width() * 0.9, size.height() * 0.9));
    return SelectionMask::fromPath(size, path, true);
}

void AntsTick(benchmark::State &state, QSize size)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->setSelection(bigEllipse(size));
    // Zoomed out so that the whole edge is on view.
    view->fitToView();
    flush();
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        clock.start();
        view->advanceAnts();
        flush();
        nanoseconds += clock.nsecsElapsed();
    }
    state.counters["ms"] = nanoseconds / 1e6 / double(state.iterations());
}

// One filter through the command context, as a menu command runs it, then undone untimed so that
// the history does not grow.
void filterBenchmark(benchmark::State &state, QSize size, bool inSelection)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    if (inSelection)
        view->setSelection(bigEllipse(size));
    CommandContext context;
    context.canvas = view.get();
    for (auto _ : state) {
        context.applyToImage(QString(), [](const QImage &image, OperationProgress &progress) {
            return MagickBridge::instance()->apply(&MagickBridge::grayScale, image, &progress);
        });
        flush();
        state.PauseTiming();
        view->undo();
        flush();
        state.ResumeTiming();
    }
}

void FilterWhole(benchmark::State &state, QSize size)
{
    filterBenchmark(state, size, false);
}

void FilterInSelection(benchmark::State &state, QSize size)
{
    filterBenchmark(state, size, true);
}

void ContractBy20(benchmark::State &state, QSize size)
{
    const SelectionMask selection = bigEllipse(size);
    for (auto _ : state) {
        const SelectionMask contracted = selection.contracted(20);
        benchmark::DoNotOptimize(contracted.mask().constBits());
    }
}

void ExpandBy20(benchmark::State &state, QSize size)
{
    const SelectionMask selection = bigEllipse(size);
    for (auto _ : state) {
        const SelectionMask expanded = selection.expanded(20);
        benchmark::DoNotOptimize(expanded.mask().constBits());
    }
}

} // namespace

void registerSelectionBenchmarks()
{
    using Function = void (*)(benchmark::State &, QSize);
    const struct
    {
        const char *name;
        Function function;
        int iterations;
    } entries[] = {{"AntsTick", AntsTick, 0},
                   {"FilterWhole", FilterWhole, 3},
                   {"FilterInSelection", FilterInSelection, 3},
                   {"ContractBy20", ContractBy20, 0},
                   {"ExpandBy20", ExpandBy20, 0}};
    for (const auto &entry : entries) {
        for (const QSize &size : {bigSize, smallSize}) {
            const std::string name = std::string(entry.name) + "/" + sizeName(size).toStdString();
            auto *b = benchmark::RegisterBenchmark(name.c_str(), entry.function, size);
            b->UseRealTime()->Unit(benchmark::kMillisecond);
            if (entry.iterations > 0)
                b->Iterations(entry.iterations);
        }
    }
}
