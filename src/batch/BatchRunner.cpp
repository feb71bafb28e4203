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

#include <exception>

namespace {
bool holdsTransparency(const QByteArray &format)
{
    return format != "jpg" && format != "jpeg" && format != "bmp" && format != "ppm" &&
           format != "pgm" && format != "pbm";
}
} // namespace

BatchRunner::BatchRunner(const BatchRecipe &recipe, QObject *parent)
    : QObject(parent), recipe(recipe), cancelToken(std::make_shared<OperationProgress>())
{
    qRegisterMetaType<BatchRunner::Result>();
    pool.setMaxThreadCount(QThread::idealThreadCount());
    // A worker that waits a moment for the next file is cheaper than one made anew for it.
    pool.setExpiryTimeout(5000);
}

BatchRunner::~BatchRunner()
{
    cancel();
    pool.waitForDone();
}

void BatchRunner::setThreadCount(int threads)
{
    pool.setMaxThreadCount(qMax(1, threads));
}

int BatchRunner::threadCount() const
{
    return pool.maxThreadCount();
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
    inputs = recipe.inputFiles();
    outcomes = QVector<Result>(inputs.size());
    present = QVector<bool>(inputs.size(), false);
    finishedCount = 0;
    running = true;
    targets = std::make_shared<BatchTargets>(recipe.clashPolicy, recipe.overwriteInputs, inputs);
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
    for (int index = 0; index < inputs.size(); ++index) {
        pool.start([this, index] {
            const Result result = process(index);
            QMetaObject::invokeMethod(
                this, [this, index, result] { record(index, result); }, Qt::QueuedConnection);
        });
    }
}

void BatchRunner::record(int index, const Result &result)
{
    outcomes[index] = result;
    present[index] = true;
    ++finishedCount;
    emit fileFinished(result, finishedCount, inputs.size());
    if (finishedCount == inputs.size()) {
        running = false;
        emit finished();
    }
}

// Runs on a worker. Everything it reads of the runner is fixed before the jobs start.
BatchRunner::Result BatchRunner::process(int index)
{
    Result result;
    result.input = inputs[index];
    OperationProgress &progress = *cancelToken;
    if (progress.isCancelled()) {
        result.outcome = Result::Cancelled;
        return result;
    }
    QMetaObject::invokeMethod(
        this, [this, input = result.input] { emit fileStarted(input); }, Qt::QueuedConnection);

    QString target = recipe.targetPath(result.input, index + 1, inputs.size());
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
    } catch (const std::exception &error) {
        result.reason = QString::fromLocal8Bit(error.what());
    } catch (...) {
        result.reason = tr("Unknown error.");
    }
    return result;
}
