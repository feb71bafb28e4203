// Long work on a worker thread, as the editor runs it: the time of the whole job from the command
// to its result in the document, and the longest the GUI thread's event loop went without a turn
// meanwhile (counter `stall_ms`). A 1 ms timer on the GUI thread measures the turns.

#include "BenchSupport.h"

#include "AutoSaver.h"
#include "CommandContext.h"
#include "DocumentArea.h"
#include "ImageFile.h"
#include "JobRunner.h"
#include "MagickBridge.h"
#include "PaintWidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace BenchSupport;

namespace {

// Runs the event loop until `jobs` has nothing running; the longest gap between two turns, in ms.
double longestStall(JobRunner &jobs)
{
    return longestStallUntil([&jobs] { return jobs.isIdle(); });
}

void WorkerBlur(benchmark::State &state, QSize size)
{
    JobRunner::setInlinePixelLimit(0);
    JobRunner jobs;
    PaintWidget canvas(size);
    canvas.setImage(photo(size));
    CommandContext context;
    context.canvas = &canvas;
    context.jobs = &jobs;
    double stall = 0;
    for (auto _ : state) {
        context.applyToImage(QString(), [](const QImage &image, OperationProgress &progress) {
            return MagickBridge::instance()->apply(&MagickBridge::blur, image, &progress);
        });
        stall = std::max(stall, longestStall(jobs));
        state.PauseTiming();
        canvas.undo();
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = stall;
}

void WorkerSavePNG(benchmark::State &state, QSize size)
{
    JobRunner jobs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    const QImage image = photo(size);
    QObject owner;
    double stall = 0;
    for (auto _ : state) {
        jobs.start(&owner, QString(),
                   [image, path](OperationProgress &progress) {
                       ImageFile::write(image, path, nullptr, &progress);
                   },
                   {});
        stall = std::max(stall, longestStall(jobs));
    }
    state.counters["stall_ms"] = stall;
}

// One round of copies for recovery of a changed document, from taking its image to the copy
// written.
void WorkerAutosave(benchmark::State &state, QSize size)
{
    QWidget window;
    QMdiArea area(&window);
    window.resize(viewSize);
    DocumentArea documents(&area, &window, nullptr);
    AutoSaver saver(&documents, scratchPath(QStringLiteral("recovery")));
    auto *canvas = new PaintWidget(photo(size), QString(), QString());
    documents.addDocument(canvas);
    window.show();
    flush();
    // Each round copies a change: the document turns between two pictures.
    const QImage pictures[] = {photo(size).mirrored(), photo(size)};
    int turn = 0;
    double stall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        canvas->setImage(pictures[turn++ % 2]);
        flush();
        state.ResumeTiming();
        saver.saveChanged();
        stall = std::max(stall, longestStallUntil([&saver] { return saver.isIdle(); }));
    }
    state.counters["stall_ms"] = stall;
    saver.finish();
}

} // namespace

void registerWorkerBenchmarks()
{
    const QSize size = bigSize;
    const std::string suffix = "/" + sizeName(size).toStdString();
    benchmark::RegisterBenchmark(("WorkerBlur" + suffix).c_str(), WorkerBlur, size)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("WorkerSavePNG" + suffix).c_str(), WorkerSavePNG, size)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("WorkerAutosave" + suffix).c_str(), WorkerAutosave, size)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}
