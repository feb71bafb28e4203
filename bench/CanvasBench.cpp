// Canvas benchmarks: tool moves with their repaint, history steps, undo and redo, and repainting
// the view. Every figure includes delivering the events and painting the view, as the event loop
// does between two mouse moves.

#include "BenchSupport.h"

#include "BlurTool.h"
#include "LineTool.h"
#include "PaintBrushTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "UndoCache.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace BenchSupport;

namespace {

// Until the histories' steps have gone to the undo cache file as far as the budget wants them to.
void settleHistory()
{
    UndoCache::instance().settle();
}

// A smooth closed path of steps of about seven pixels inside the part of the image both views
// show at 100 %.
QPoint pathPoint(int i)
{
    const double t = i * 0.04;
    return QPoint(250 + int(150 * std::cos(t)), 200 + int(100 * std::sin(2 * t)));
}

void dragBenchmark(benchmark::State &state, const QSize &size, Tool &tool,
                   const QString &zoom = QString())
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    if (!zoom.isEmpty()) {
        view->setZoom(zoom);
        flush();
    }
    view->setTool(&tool);
    press(*view, pathPoint(0));
    flush();
    int i = 1;
    // The first move of a stroke may pay for separating the document from its history.
    move(*view, pathPoint(i++));
    flush();
    for (auto _ : state) {
        move(*view, pathPoint(i++));
        flush();
    }
    release(*view, pathPoint(i));
    flush();
    view->setTool(nullptr);
}

void BrushMove(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(10);
    dragBenchmark(state, size, tool);
}

// The same stroke seen at 25 %: the view averages the image pixels under each screen pixel.
void BrushMoveAt25(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(10);
    dragBenchmark(state, size, tool, QStringLiteral("25%"));
}

void LinePreviewMove(benchmark::State &state, QSize size)
{
    LineTool tool;
    tool.setWidth(3);
    dragBenchmark(state, size, tool);
}

void SelectionFrameMove(benchmark::State &state, QSize size)
{
    PointerTool tool;
    dragBenchmark(state, size, tool);
}

// Where a document is a moment after a whole-image step: the history holds its own copy of the
// new state, made on a worker, the undo cache has written what the step put beyond its budget,
// and the program has idled for a moment since. The wait follows the copy, not the image's size.
void momentAfterStep()
{
    // A copy that ends when the state has moved on starts another one. The pool is watched, not
    // waited for: its waitForDone() would also end its idle threads, which the step's next copy
    // would then pay to start again.
    for (int round = 0; round < 3; ++round) {
        longestStallUntil([] {
            return QThreadPool::globalInstance()->activeThreadCount() == 0 &&
                   UndoCache::instance().isIdle();
        });
        flush();
    }
    QTest::qWait(300);
    flush();
}

// The first move of a drag after its press, or its release (`timeRelease`), on a document that has
// just had a whole-image step, a moment after it (as a user starts painting on a photo just opened
// or filtered). Each iteration makes a fresh whole-image step outside the timing.
void firstMoveBenchmark(benchmark::State &state, const QSize &size, Tool &tool, bool timeRelease)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->setTool(&tool);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool horizontal = i++ % 2 == 0;
        view->setImage(photo(size).mirrored(horizontal, !horizontal));
        flush();
        momentAfterStep();
        press(*view, pathPoint(0));
        flush();
        if (timeRelease) {
            for (int k = 1; k <= 5; ++k)
                move(*view, pathPoint(k));
            flush();
        }
        state.ResumeTiming();
        if (timeRelease)
            release(*view, pathPoint(6));
        else
            move(*view, pathPoint(1));
        flush();
        state.PauseTiming();
        if (!timeRelease)
            release(*view, pathPoint(2));
        flush();
        state.ResumeTiming();
    }
    view->setTool(nullptr);
}

void BrushFirstMove(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(10);
    firstMoveBenchmark(state, size, tool, false);
}

void BrushRelease(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(10);
    firstMoveBenchmark(state, size, tool, true);
}

void LineFirstMove(benchmark::State &state, QSize size)
{
    LineTool tool;
    tool.setWidth(3);
    firstMoveBenchmark(state, size, tool, false);
}

void SelectionFirstMove(benchmark::State &state, QSize size)
{
    PointerTool tool;
    firstMoveBenchmark(state, size, tool, false);
}

// The spray can paints the same disc on a move as on a timer tick.
void SprayTick(benchmark::State &state, QSize size)
{
    SprayCanTool tool;
    dragBenchmark(state, size, tool);
}

// A dab of the blur brush at its widest, 500 pixels, as a large photo needs.
void WideBlurMove(benchmark::State &state, QSize size)
{
    BlurTool tool;
    tool.setRadius(500);
    dragBenchmark(state, size, tool);
}

// A stroke that touches at most 64 x 64 pixels with its top-left corner at `corner`.
void smallStroke(PaintWidget &view, const QPoint &corner)
{
    press(view, corner + QPoint(5, 5));
    for (int k = 1; k <= 6; ++k)
        move(view, corner + QPoint(5 + 9 * k, 5 + (k % 2) * 50));
    release(view, corner + QPoint(59, 55));
}

// The release of a small stroke, where the history step is recorded; `bytes` is what one
// stroke adds to the heap, painting included.
void StrokeStep(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(8);
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->setTool(&tool);
    smallStroke(*view, QPoint(100, 100));
    flush();
    double bytes = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = heapBytes();
        const QPoint corner(64 * (i % 6), 64 * (i / 6 % 5));
        ++i;
        press(*view, corner + QPoint(5, 5));
        for (int k = 1; k <= 6; ++k)
            move(*view, corner + QPoint(5 + 9 * k, 5 + (k % 2) * 50));
        flush();
        state.ResumeTiming();
        release(*view, corner + QPoint(59, 55));
        flush();
        state.PauseTiming();
        bytes += double(heapBytes() - before);
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes / double(state.iterations());
    view->setTool(nullptr);
}

// What 100 small strokes, spread over the image, add to the heap; the time is that of the
// strokes.
void HistoryOf100Strokes(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(8);
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
        view->setTool(&tool);
        // A first stroke separates the document from the picture it was made from.
        smallStroke(*view, QPoint(0, 0));
        flush();
        const qint64 before = heapBytes();
        state.ResumeTiming();
        for (int k = 0; k < 100; ++k) {
            const QPoint corner((k % 10) * (size.width() - 64) / 9,
                                (k / 10) * (size.height() - 64) / 9);
            smallStroke(*view, corner);
            flush();
        }
        state.PauseTiming();
        megabytes += double(heapBytes() - before) / 1e6;
        view->setTool(nullptr);
        view.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = megabytes / double(state.iterations());
}

// Undo and redo of one small stroke, each with its repaint.
void StrokeUndoRedo(benchmark::State &state, QSize size)
{
    PaintBrushTool tool;
    tool.setWidth(8);
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->setTool(&tool);
    smallStroke(*view, QPoint(0, 0));
    smallStroke(*view, QPoint(200, 150));
    flush();
    for (auto _ : state) {
        view->undo();
        flush();
        view->redo();
        flush();
    }
    view->setTool(nullptr);
}

// The baseline of StrokeUndoRedo: twice copying the stroke's 64 x 64 pixels and repainting them.
void StrokeCopyAndRepaint(benchmark::State &state, QSize size)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    const QRect changed(200, 150, 64, 64);
    const QImage image = view->image();
    const QRect onScreen = view->mapFromScene(QRectF(changed)).boundingRect();
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            QImage copy = image.copy(changed);
            benchmark::DoNotOptimize(copy.constBits());
            view->viewport()->update(onScreen);
            flush();
        }
    }
}

// One whole-image step through setImage, with its repaint. `copies` is what an operation and its
// step add to the heap, in copies of the image: the operation's new image becomes the document,
// and the history keeps what it replaced. The new image is made outside the timing.
void WholeImageStep(benchmark::State &state, QSize size)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    const double imageBytes = double(photo(size).sizeInBytes());
    double copies = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = heapBytes();
        // Mirrored one way, then the other: always a new image, never equal to the last one.
        const bool horizontal = i++ % 2 == 0;
        QImage next = photo(size).mirrored(horizontal, !horizontal);
        state.ResumeTiming();
        view->setImage(next);
        next = QImage();
        flush();
        state.PauseTiming();
        copies += double(heapBytes() - before) / imageBytes;
        state.ResumeTiming();
    }
    state.counters["copies"] = copies / double(state.iterations());
}

// Undo and redo of a whole-image step, each with its repaint.
void WholeImageUndoRedo(benchmark::State &state, QSize size)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->setImage(photo(size).mirrored(true, false));
    flush();
    for (auto _ : state) {
        view->undo();
        flush();
        view->redo();
        flush();
    }
}

// Fifty whole-image steps (filters on a photo, say) with the histories' memory set to 512 MB.
// Counter `MB` is the RAM the steps hold once the history has settled, `states` how many states
// undo can still reach, `stall_ms` the longest the GUI thread was held: by a step with its repaint
// (the new image is made outside), or by the event loop's turns while the steps go to the file.
void HistoryOf50WholeImageSteps(benchmark::State &state, QSize size)
{
    PaintWidget::setHistoryBudget(qint64(512) << 20);
    double megabytes = 0;
    double states = 0;
    double stall = 0;
    for (auto _ : state) {
        std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
        for (int k = 0; k < 50; ++k) {
            const bool horizontal = k % 2 == 0;
            QImage next = photo(size).mirrored(horizontal, !horizontal);
            QElapsedTimer step;
            step.start();
            view->setImage(next);
            next = QImage();
            flush();
            stall = std::max(stall, step.nsecsElapsed() / 1e6);
        }
        stall = std::max(stall, longestStallUntil([] { return UndoCache::instance().isIdle(); }));
        state.PauseTiming();
        settleHistory();
        megabytes += double(view->historyBytes()) / double(1 << 20);
        states += view->historySize();
        view.reset();
        state.ResumeTiming();
    }
    PaintWidget::setHistoryBudget(0);
    state.counters["MB"] = megabytes / double(state.iterations());
    state.counters["states"] = states / double(state.iterations());
    state.counters["stall_ms"] = stall;
}

// Undo of a whole-image step whose image lives in the undo cache file, with its repaint. The
// budget is below one image, so every step goes to the file; the redo that puts the step back and
// its writing are outside the timing.
void UndoFromCache(benchmark::State &state, QSize size)
{
    PaintWidget::setHistoryBudget(1 << 20);
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->setImage(photo(size).mirrored(true, false));
    view->setImage(photo(size).mirrored(false, true));
    flush();
    for (auto _ : state) {
        state.PauseTiming();
        settleHistory();
        state.ResumeTiming();
        view->undo();
        flush();
        state.PauseTiming();
        view->redo();
        flush();
        state.ResumeTiming();
    }
    view.reset();
    PaintWidget::setHistoryBudget(0);
}

void ImageCopy(benchmark::State &state, QSize size)
{
    const QImage &image = photo(size);
    for (auto _ : state) {
        QImage copy = image.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}

// Repainting the whole view at the fit-to-view zoom.
void FitViewRepaint(benchmark::State &state, QSize size)
{
    std::unique_ptr<PaintWidget> view(showCanvas(photo(size)));
    view->fitToView();
    flush();
    for (auto _ : state) {
        view->viewport()->update();
        flush();
    }
}

// The picture of the whole document at 100 %, composed the straightforward way: the
// checkerboard, then the image over it.
void ComposeWholeImage(benchmark::State &state, QSize size)
{
    const QImage &image = photo(size);
    const QImage tile(QStringLiteral(":/pixmaps/pixmaps/checkers.png"));
    for (auto _ : state) {
        QImage picture(image.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(picture.rect(), QBrush(tile));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, image);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

void registerCanvasBenchmarks()
{
    using Function = void (*)(benchmark::State &, QSize);
    struct Entry
    {
        const char *name;
        Function function;
        // Fixed iteration counts where an unlimited history would otherwise grow without end.
        int iterations;
        int repetitions;
    };
    const Entry entries[] = {
        {"BrushMove", BrushMove, 0, 0},
        {"BrushMoveAt25", BrushMoveAt25, 0, 0},
        {"LinePreviewMove", LinePreviewMove, 0, 0},
        {"SelectionFrameMove", SelectionFrameMove, 0, 0},
        {"SprayTick", SprayTick, 0, 0},
        // Each iteration is a whole-image step: a fixed few.
        {"BrushFirstMove", BrushFirstMove, 8, 0},
        {"BrushRelease", BrushRelease, 8, 0},
        {"LineFirstMove", LineFirstMove, 8, 0},
        {"SelectionFirstMove", SelectionFirstMove, 8, 0},
        {"WideBlurMove", WideBlurMove, 0, 0},
        {"StrokeStep", StrokeStep, 20, 0},
        {"HistoryOf100Strokes", HistoryOf100Strokes, 1, 1},
        {"StrokeUndoRedo", StrokeUndoRedo, 0, 0},
        {"StrokeCopyAndRepaint", StrokeCopyAndRepaint, 0, 0},
        {"WholeImageStep", WholeImageStep, 6, 0},
        {"WholeImageUndoRedo", WholeImageUndoRedo, 0, 0},
        {"HistoryOf50WholeImageSteps", HistoryOf50WholeImageSteps, 1, 1},
        {"UndoFromCache", UndoFromCache, 0, 0},
        {"ImageCopy", ImageCopy, 0, 0},
        {"FitViewRepaint", FitViewRepaint, 0, 0},
        {"ComposeWholeImage", ComposeWholeImage, 0, 0},
    };
    for (const Entry &entry : entries) {
        for (const QSize &size : {bigSize, smallSize}) {
            const std::string name = std::string(entry.name) + "/" + sizeName(size).toStdString();
            auto *b = benchmark::RegisterBenchmark(name.c_str(), entry.function, size);
            b->UseRealTime()->Unit(benchmark::kMicrosecond);
            if (entry.iterations > 0)
                b->Iterations(entry.iterations);
            if (entry.repetitions > 0)
                b->Repetitions(entry.repetitions);
        }
    }
    // The figures that must not grow with the image, once more on a far larger one: once each,
    // with fixed counts (about those the automatic choice reaches, 0 for the entry's own), as each
    // trial run of the automatic choice would show a canvas of 400 MB anew. The photo goes once the
    // last of them is done.
    const std::map<std::string, int> sizeFree = {
        {"BrushMove", 10000},      {"BrushFirstMove", 0}, {"BrushRelease", 0},
        {"LinePreviewMove", 5000}, {"LineFirstMove", 0},  {"SelectionFrameMove", 4000},
        {"SelectionFirstMove", 0}, {"ImageCopy", 2},      {"FitViewRepaint", 20},
        {"ComposeWholeImage", 2}};
    std::string last;
    for (const Entry &entry : entries)
        if (sizeFree.count(entry.name))
            last = entry.name;
    for (const Entry &entry : entries) {
        const auto found = sizeFree.find(entry.name);
        if (found == sizeFree.end())
            continue;
        const std::string name = std::string(entry.name) + "/" + sizeName(hugeSize).toStdString();
        const Function function = entry.function;
        const bool isLast = last == entry.name;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [function, isLast](benchmark::State &state) {
                                         function(state, hugeSize);
                                         if (isLast)
                                             forgetPhoto(hugeSize);
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(1)
            ->Iterations(found->second > 0 ? found->second : entry.iterations);
    }
}
