// A batch as a user with a folder of photos runs it: 64 generated 2000 x 1500 JPEGs resized,
// sharpened and saved as JPEG, once on every core and once on one worker, and the most the
// resident memory grew meanwhile, counted in decoded input images (the decoders' memory, shared
// with the editor, included).

#include "BenchSupport.h"

#include "BatchRecipe.h"
#include "BatchRunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

using namespace BenchSupport;

namespace {
const QSize photoSize(2000, 1500);
const int photoCount = 64;
// The one-worker run does a quarter of the files: its time per file is what counts.
const int oneThreadCount = 16;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

QString inputFolder()
{
    static const QString folder = [] {
        const QString path = scratchPath(QStringLiteral("batch-in"));
        QDir().mkpath(path);
        const QImage &image = photo(photoSize);
        for (int i = 0; i < photoCount; ++i)
            image.save(QDir(path).filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QChar('0'))),
                       "JPEG", 90);
        return path;
    }();
    return folder;
}

void runBatch(benchmark::State &state, int threads, int files)
{
    const QString in = inputFolder();
    BatchRecipe recipe;
    recipe.files = QDir(in).entryList(QDir::Files, QDir::Name).mid(0, files);
    for (QString &name : recipe.files)
        name = QDir(in).filePath(name);
    recipe.steps = {{"resize", {{"width", 1600}, {"height", 1200}}}, {"sharpen", {}}};
    recipe.format = QStringLiteral("jpg");
    recipe.clashPolicy = BatchRecipe::Overwrite;
    recipe.outputFolder = scratchPath(QStringLiteral("batch-out"));
    double peakImages = 0;
    for (auto _ : state) {
        BatchRunner runner(recipe);
        runner.setThreadCount(threads);
        const qint64 before = residentBytes();
        std::atomic<bool> sampling{true};
        std::atomic<qint64> peak{before};
        std::thread sampler([&] {
            while (sampling) {
                peak = std::max(peak.load(), residentBytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        QEventLoop loop;
        QObject::connect(&runner, &BatchRunner::finished, &loop, &QEventLoop::quit);
        runner.start();
        loop.exec();
        sampling = false;
        sampler.join();
        if (!runner.failures().isEmpty())
            state.SkipWithError("a file failed");
        const double imageBytes = double(photoSize.width()) * photoSize.height() * 4;
        peakImages = std::max(peakImages, (peak - before) / imageBytes);
    }
    state.counters["workers"] = threads;
    state.counters["peak_images"] = peakImages;
    // At most 1 where the memory grew by no more than (workers + 2) images.
    state.counters["of_budget"] = peakImages / (threads + 2);
    state.counters["files_per_s"] =
        benchmark::Counter(double(files) * state.iterations(), benchmark::Counter::kIsRate);
}
} // namespace

void registerBatchBenchmarks()
{
    const int cores = QThread::idealThreadCount();
    benchmark::RegisterBenchmark(
        "BatchAllCores", [cores](benchmark::State &state) { runBatch(state, cores, photoCount); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "BatchOneThread", [](benchmark::State &state) { runBatch(state, 1, oneThreadCount); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}
