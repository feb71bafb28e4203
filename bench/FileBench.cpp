// Opening and saving PNG and JPEG files as the editor does, next to bare QImageReader and
// QSaveFile + QImageWriter on the same files.

#include "BenchSupport.h"

#include "BatchRecipe.h"
#include "DocumentFile.h"
#include "ImageDecoder.h"
#include "ImageFile.h"
#include "ImageLoader.h"
#include "OperationProgress.h"
#include "PaintWidget.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace BenchSupport;

namespace {

QString sourceFile(const QSize &size, const char *format)
{
    const QString path =
        scratchPath(QStringLiteral("source-%1.%2").arg(sizeName(size), QLatin1String(format)));
    if (!QFile::exists(path))
        photo(size).save(path, format);
    return path;
}

// The editor's open: the canvas reads the file.
void Open(benchmark::State &state, QSize size, const char *format)
{
    const QString path = sourceFile(size, format);
    for (auto _ : state) {
        PaintWidget canvas(path);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

// The loader alone: the file decoded by the confined decoder program, the pixels shared back.
void Load(benchmark::State &state, QSize size, const char *format)
{
    const QString path = sourceFile(size, format);
    for (auto _ : state) {
        ImageLoader loader;
        loader.load(path);
        benchmark::DoNotOptimize(loader.image().constBits());
        // A user opens files a moment apart: the decoder kept waiting gets ready meanwhile.
        state.PauseTiming();
        QThread::msleep(100);
        state.ResumeTiming();
    }
}

// The same decoding in this process, as the decoder program runs it: the cost of the sandbox is
// the difference.
void Decode(benchmark::State &state, QSize size, const char *format)
{
    const QString path = sourceFile(size, format);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        ImageDecoder decoder(ImageLoader::defaultMaximumSide, ImageLoader::defaultMaximumPixels);
        decoder.decodeFile(file.handle(), format);
        benchmark::DoNotOptimize(decoder.image().constBits());
        state.PauseTiming(); // as for Load
        QThread::msleep(100);
        state.ResumeTiming();
    }
}

void Reader(benchmark::State &state, QSize size, const char *format)
{
    const QString path = sourceFile(size, format);
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Save(benchmark::State &state, QSize size, const char *format)
{
    const QString path =
        scratchPath(QStringLiteral("saved-%1.%2").arg(sizeName(size), QLatin1String(format)));
    const QImage &image = photo(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageFile::write(image, path));
    state.counters["bytes"] = double(QFileInfo(path).size());
}

// Writing a result as a batch does: through DocumentFile, with a recipe's default options.
void BatchSave(benchmark::State &state, QSize size, const char *format)
{
    const QString path =
        scratchPath(QStringLiteral("batch-%1.%2").arg(sizeName(size), QLatin1String(format)));
    const QImage &image = photo(size);
    const DocumentFile::WriteOptions options = BatchRecipe().writeOptions();
    OperationProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DocumentFile::write(image, FileFacts(), path, options, nullptr, &progress));
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void Writer(benchmark::State &state, QSize size, const char *format)
{
    const QString path =
        scratchPath(QStringLiteral("written-%1.%2").arg(sizeName(size), QLatin1String(format)));
    const QImage &image = photo(size);
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        QImageWriter writer(&file, format);
        writer.write(image);
        benchmark::DoNotOptimize(file.commit());
    }
}

} // namespace

void registerFileBenchmarks()
{
    using Function = void (*)(benchmark::State &, QSize, const char *);
    const struct
    {
        const char *name;
        Function function;
        // Pauses between its iterations, which the automatic count does not see: on the small
        // image it would choose hundreds of them, a minute of pauses.
        bool pausing;
    } kinds[] = {{"Open", Open, false},          {"Load", Load, true},  {"Decode", Decode, true},
                 {"Reader", Reader, false},      {"Save", Save, false}, {"Writer", Writer, false},
                 {"BatchSave", BatchSave, false}};
    for (const QSize &size : {bigSize, smallSize}) {
        for (const char *format : {"png", "jpg"}) {
            const std::string label = std::string(format) == "png" ? "PNG" : "JPEG";
            for (const auto &kind : kinds) {
                const std::string name = kind.name + label + "/" + sizeName(size).toStdString();
                auto *b = benchmark::RegisterBenchmark(name.c_str(), kind.function, size, format);
                b->UseRealTime()->Unit(benchmark::kMillisecond);
                if (kind.pausing && size == smallSize)
                    b->Iterations(30);
            }
        }
    }
}
