#include "BatchRunner.h"

#include "BatchSteps.h"
#include "BatchTargets.h"
#include "DocumentFile.h"
#include "ImageTransparency.h"
#include "LargeImage.h"
#include "MagickBridge.h"
#include "OperationProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <system_error>

namespace {
// The decoders' reasons come a sentence a line; a result's reason is one line, as the command
// line prints it.
QString oneLine(const QString &reason)
{
    return reason.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1String("; "));
}
} // namespace

namespace {
bool holdsTransparency(const QByteArray &format)
{
    return format != "jpg" && format != "jpeg" && format != "bmp" && format != "ppm" &&
           format != "pgm" && format != "pbm";
}
} // namespace

BatchRunner::BatchRunner(const BatchRecipe &recipe, QObject *parent)
    : QObject(parent), recipe(recipe), threadLimit(qMax(1, QThread::idealThreadCount())),
      cancelToken(std::make_shared<OperationProgress>())
{
    qRegisterMetaType<BatchRunner::Result>();
}

BatchRunner::~BatchRunner()
{
    cancel();
    joinWorkers();
}

// More workers than cores only share them, and each holds its images and a decoder meanwhile.
void BatchRunner::setThreadCount(int threads)
{
    threadLimit = qBound(1, threads, qMax(1, QThread::idealThreadCount()));
}

int BatchRunner::threadCount() const
{
    return threadLimit;
}

void BatchRunner::joinWorkers()
{
    for (std::thread &worker : workers)
        worker.join();
    workers.clear();
}

void BatchRunner::cancel()
{
    cancelToken->cancel();
}

bool BatchRunner::isCancelled() const
{
    return cancelToken->isCancelled();
}

QVector<BatchRunner::Result> BatchRunner::results() const
{
    QVector<Result> list;
    // A slot not yet recorded holds a default Result, whose outcome is Failed; without this test
    // failures() would list files that are still waiting.
    for (int i = 0; i < outcomes.size(); ++i)
        if (present[i])
            list << outcomes[i];
    return list;
}

QVector<BatchRunner::Result> BatchRunner::failures() const
{
    QVector<Result> list;
    for (const Result &result : results())
        if (result.outcome == Result::Failed)
            list << result;
    return list;
}

void BatchRunner::start()
{
    joinWorkers();
    inputs = recipe.inputs();
    outcomes = QVector<Result>(inputs.size());
    present = QVector<bool>(inputs.size(), false);
    finishedCount = 0;
    next = 0;
    running = true;
    QStringList paths;
    for (const BatchRecipe::Input &input : qAsConst(inputs))
        paths << input.path;
    targets = std::make_shared<BatchTargets>(recipe.clashPolicy, recipe.overwriteInputs, paths);
    if (inputs.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                running = false;
                emit finished();
            },
            Qt::QueuedConnection);
        return;
    }
    QString failure;
    for (int i = 0; i < qMin(threadLimit, inputs.size()); ++i) {
        try {
            workers.emplace_back([this] { work(); });
        } catch (const std::system_error &error) {
            // Out of threads (a memory or process limit): the workers there are do the files.
            failure = QString::fromLocal8Bit(error.what());
            break;
        }
    }
    if (!workers.empty())
        return;
    // Not one: every file fails, and the batch still finishes.
    for (int index = next.exchange(inputs.size()); index < inputs.size(); ++index) {
        Result result;
        result.input = inputs[index].path;
        result.reason = tr("No worker thread could be started: %1").arg(failure);
        QMetaObject::invokeMethod(
            this, [this, index, result] { record(index, result); }, Qt::QueuedConnection);
    }
}

// Runs on a worker: takes files until none is left.
void BatchRunner::work()
{
    for (int index = next++; index < inputs.size(); index = next++) {
        Result result = process(index);
        result.reason = oneLine(result.reason);
        QMetaObject::invokeMethod(
            this, [this, index, result] { record(index, result); }, Qt::QueuedConnection);
    }
}

void BatchRunner::record(int index, const Result &result)
{
    outcomes[index] = result;
    present[index] = true;
    ++finishedCount;
    emit fileFinished(result, finishedCount, inputs.size());
    // Every job reports exactly once, cancelled ones included, so this count is reached after a
    // cancel too.
    if (finishedCount == inputs.size()) {
        running = false;
        emit finished();
    }
}

// Runs on a worker. Everything it reads of the runner is fixed before the jobs start.
BatchRunner::Result BatchRunner::process(int index)
{
    Result result;
    result.input = inputs[index].path;
    OperationProgress &progress = *cancelToken;
    if (progress.isCancelled()) {
        result.outcome = Result::Cancelled;
        return result;
    }
    if (!inputs[index].refusal.isEmpty()) {
        result.reason = inputs[index].refusal;
        return result;
    }
    QMetaObject::invokeMethod(
        this, [this, input = result.input] { emit fileStarted(input); }, Qt::QueuedConnection);

    QString target = recipe.targetPath(result.input, index + 1, inputs.size(), &result.reason);
    if (target.isEmpty())
        return result;
    switch (targets->claim(&target)) {
    case BatchTargets::SkipExisting:
        result.output = target;
        result.outcome = Result::Skipped;
        result.reason = tr("%1 exists.").arg(QDir::toNativeSeparators(target));
        return result;
    case BatchTargets::RefuseInput:
        result.output = target;
        result.reason = tr("The result would replace an input file.");
        return result;
    case BatchTargets::Use:
        break;
    }
    result.output = target;

    const MagickBridge::ParallelScope parallel;
    const MagickBridge::ProgressScope scope(&progress);
    try {
        QImage image;
        FileFacts facts;
        {
            // The reading goes at once, so that the first step's result need not share memory
            // with a copy of the decoded pixels.
            DocumentFile::Reading reading = DocumentFile::read(result.input, &progress);
            if (reading.status == ImageLoader::Cancelled) {
                result.outcome = Result::Cancelled;
                return result;
            }
            // A damaged file would give a result with missing pixels under a good file's name.
            if (reading.status != ImageLoader::Opened) {
                result.reason = reading.reason;
                return result;
            }
            image = std::move(reading.image);
            facts = std::move(reading.facts);
        }
        for (const BatchRecipe::Step &step : recipe.steps) {
            const BatchSteps::Step *known = BatchSteps::find(step.name);
            if (!known) {
                result.reason = tr("Unknown step: %1.").arg(step.name);
                return result;
            }
            image = known->apply(image, step.parameters, progress);
            if (image.isNull()) {
                result.reason = tr("The step %1 gave no image.").arg(known->label());
                return result;
            }
            // A step from elsewhere may not check the size it makes; the next one must not
            // work on it.
            const QString tooLarge = ImageLoader::sizeRefusal(image.size());
            if (!tooLarge.isEmpty()) {
                result.reason = tooLarge;
                return result;
            }
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            result.reason = tr("The folder %1 cannot be made.")
                                .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
            return result;
        }
        const QByteArray format = QFileInfo(target).suffix().toLower().toLatin1();
        if (!DocumentFile::canWrite(target)) {
            result.reason =
                tr("This machine cannot write %1 files.").arg(QString::fromLatin1(format));
            return result;
        }
        // Formats without transparency get the image over white, as it looks in the editor's
        // print and paper, instead of the black that dropped alpha leaves.
        if (!holdsTransparency(format) && image.hasAlphaChannel() &&
            !(image.depth() == 32 && LargeImage::isOpaque(image)))
            image = ImageTransparency::flattened(image, Qt::white);
        QString error;
        if (!DocumentFile::write(image, facts, target, recipe.writeOptions(), &error, &progress)) {
            if (progress.isCancelled()) {
                result.outcome = Result::Cancelled;
                return result;
            }
            result.reason = error;
            return result;
        }
        result.outcome = Result::Written;
    } catch (const OperationProgress::OperationCancelled &) {
        result.outcome = Result::Cancelled;
    } catch (const BatchSteps::Refused &refused) {
        result.reason = refused.reason;
    } catch (const std::exception &error) {
        result.reason = QString::fromLocal8Bit(error.what());
    } catch (...) {
        result.reason = tr("Unknown error.");
    }
    return result;
}
