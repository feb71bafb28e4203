#include "CommandContext.h"

#include "Document.h"
#include "JobRunner.h"
#include "Operation.h"
#include "OperationType.h"
#include "PaintWidget.h"
#include "PlainMessage.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <new>

namespace {
void showErrorBox(QWidget *parent, const QString &message)
{
    PlainMessage::show(parent, QMessageBox::Critical,
                       QApplication::translate("MainWindow", "Error"), message);
}
} // namespace

void CommandContext::applyToImage(const QString &title, ImageWork work, StepKind kind,
                                  Scope scope) const
{
    applyNamed(title, std::move(work), kind, scope, {title, QString(), QVariantMap()});
}

void CommandContext::applyOperation(const Operation &operation) const
{
    if (!operation.isValid())
        return;
    const OperationType &type = *operation.type();
    applyNamed(operation.title(),
               [operation](const QImage &image, OperationProgress &progress) {
                   return operation.apply(image, progress);
               },
               type.fadable ? FadableStep : PlainStep,
               type.scope == OperationType::Scope::WholeImage ? Scope::WholeImage
                                                              : Scope::InsideSelection,
               {operation.title(), operation.id(), operation.parameters()});
}

void CommandContext::applyNamed(const QString &title, ImageWork work, StepKind kind, Scope scope,
                                const History::StepName &name) const
{
    if (!canvas || canvas->isBusy())
        return;
    const QImage source = canvas->image();
    const SelectionMask selection =
        scope == Scope::InsideSelection ? canvas->selection() : SelectionMask();
    auto result = std::make_shared<QImage>();
    JobRunner::Work job = [source, selection, result,
                           work = std::move(work)](OperationProgress &progress) {
        *result = work(source, progress);
        progress.checkCancelled();
        if (!selection.isEmpty() && result->size() == source.size())
            *result = selection.blend(source, std::move(*result));
        // Operations give no image when they could not allocate one.
        if (result->isNull() && !source.isNull())
            throw std::bad_alloc();
    };
    const QPointer<PaintWidget> target = canvas;
    const auto apply = [target, result, source, kind, name](const JobRunner::Outcome &outcome) {
        if (!target)
            return false;
        target->setBusy(false);
        if (!outcome.succeeded() || result->isNull())
            return true;
        if (kind == FadeStep) {
            // A tool's work under way holds the step back from Fade.
            if (target->canFade())
                target->document()->replaceFadedStep(*result, name);
            return true;
        }
        target->document()->setImage(*result, name);
        if (kind == FadableStep)
            target->rememberFade(source);
        else if (kind == ReducingStep)
            target->markReduced();
        return true;
    };
    runJob(title, qint64(source.width()) * source.height(), std::move(job), apply);
}

void CommandContext::changeInPlace(const QString &title, InPlaceWork work) const
{
    if (!canvas || canvas->isBusy())
        return;
    // The work's copy of the image goes as soon as the work is done with it: the document must
    // hold its pixels alone when the writer comes, or writing would copy all of them.
    auto source = std::make_shared<QImage>(canvas->image());
    const qint64 sourceKey = source->cacheKey();
    const qint64 pixels = qint64(source->width()) * source->height();
    const SelectionMask selection = canvas->selection();
    auto writer = std::make_shared<Writer>();
    JobRunner::Work job = [source, selection, writer,
                           work = std::move(work)](OperationProgress &progress) {
        const QImage image = std::move(*source);
        *writer = work(image, selection, progress);
        progress.checkCancelled();
    };
    const QPointer<PaintWidget> target = canvas;
    const auto apply = [target, writer, sourceKey, title](const JobRunner::Outcome &outcome) {
        if (!target)
            return false;
        target->setBusy(false);
        // What was found on other pixels has no place in a document changed meanwhile.
        if (outcome.succeeded() && *writer && target->image().cacheKey() == sourceKey)
            target->document()->changeInPlace(*writer, {title, QString(), QVariantMap()});
        return true;
    };
    runJob(title, pixels, std::move(job), apply);
}

void CommandContext::runJob(const QString &title, qint64 pixels, JobRunner::Work job,
                            const std::function<bool(const JobRunner::Outcome &)> &apply) const
{
    const QPointer<QWidget> parent = dialogParent;
    // While a worker runs, small work waits its turn there too: the library takes one operation
    // at a time, and the window must not wait for it.
    if (!jobs || (jobs->isIdle() && JobRunner::runsInline(pixels))) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        JobRunner::runHere(job, [apply, parent](const JobRunner::Outcome &outcome) {
            apply(outcome);
            // The wait cursor is gone before any message.
            QApplication::restoreOverrideCursor();
            if (!outcome.error.isEmpty())
                showErrorBox(parent, outcome.error);
        });
        return;
    }
    const auto done = [apply, parent](const JobRunner::Outcome &outcome) {
        if (apply(outcome) && !outcome.error.isEmpty())
            showErrorBox(parent, outcome.error);
    };
    canvas->setBusy(true, false);
    if (!jobs->start(canvas, title, std::move(job), done))
        canvas->setBusy(false);
}

void CommandContext::showError(const QString &message) const
{
    showErrorBox(dialogParent, message);
}
