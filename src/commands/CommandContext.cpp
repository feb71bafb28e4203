#include "CommandContext.h"

#include "JobRunner.h"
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
    const QPointer<QWidget> parent = dialogParent;
    const auto apply = [target, result, source, kind](const JobRunner::Outcome &outcome) {
        if (!target)
            return false;
        target->setBusy(false);
        if (!outcome.succeeded() || result->isNull())
            return true;
        if (kind == FadeStep) {
            target->replaceFadedStep(*result);
            return true;
        }
        target->setImage(*result);
        if (kind == FadableStep)
            target->rememberFade(source);
        else if (kind == ReducingStep)
            target->markReduced();
        return true;
    };
    // While a worker runs, small work waits its turn there too: the library takes one operation
    // at a time, and the window must not wait for it.
    if (!jobs ||
        (jobs->isIdle() && JobRunner::runsInline(qint64(source.width()) * source.height()))) {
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
