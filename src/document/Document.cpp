/*
 * Keeps an image, its selection and its history in step, and tells views of changes by signals.
 * Changes arrive as whole images through setImage(), as a rectangle through changeInPlace(), or as
 * painting written into paintDevice() and then noted and recorded. These paths meet in
 * recordChange(), which makes the history step or takes the change back when memory runs out. Fade
 * and reduction are tied to a history state id, so they count only while the history stands at
 * that state. While a view expects painting, unshareSoon() has a worker copy the pixels that image
 * and history share.
 */
#include "Document.h"

#include <QFutureWatcher>
#include <QtConcurrent>

Document::Document(const QSize &size, QObject *parent) : QObject(parent)
{
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    stack.push_back(Layer{blank, QString(), true, 1.0});
    // The history starts from pixels(), the front layer's image, so the layer must be in the stack
    // first.
    resetHistory();
}

Document::Document(const QImage &image, const FileFacts &facts, const QString &loadError,
                   QObject *parent)
    : QObject(parent), fileFacts(facts), readError(loadError)
{
    stack.push_back(Layer{image, QString(), true, 1.0});
    resetHistory();
}

Document::~Document() = default;

QImage Document::image() const
{
    return pixels();
}

QImage *Document::paintDevice()
{
    return &pixels();
}

void Document::resetHistory()
{
    history.reset(pixels());
    fade = FadeStep();
    // A remembered step holds the image before it; once stale it goes at the next change.
    connect(this, &Document::contentChanged, this, &Document::forgetStaleFade,
            Qt::UniqueConnection);
    unshareSoon();
}

void Document::setImage(const QImage &newImage, const History::StepName &name)
{
    setImage(newImage, selected.resized(newImage.size()), name);
}

// The new pixels and selection are both in place before recordChange(), as the step holds the
// selection from before and after. If the step fails, recordChange() puts both back, and the state
// id stays as it was.
void Document::setImage(const QImage &newImage, const SelectionMask &newSelection,
                        const History::StepName &name)
{
    const quint64 stateBefore = history.stateId();
    const SelectionMask before = selected;
    pixels() = newImage;
    emit imageReplaced();
    // A mask that does not match the new image's size is dropped for an empty one.
    const bool selectionMoved =
        replaceSelection(newSelection.size() == newImage.size() ? newSelection : SelectionMask());
    history.notePaintedEverywhere();
    recordChange(before, name);
    // An unchanged state id means no step was made; 0 then keeps rememberFade() and markReduced()
    // from marking an older step.
    imageStepState = history.stateId() != stateBefore ? history.stateId() : 0;
    if (selectionMoved || selected != before)
        emit selectionChanged();
    emit contentChanged();
}

void Document::changeInPlace(const std::function<QRect(QImage &image)> &change,
                             const History::StepName &name)
{
    QImage &image = pixels();
    if (!image.isDetached()) {
        // Copying here, before anything is written, lets a failed allocation show as a null image
        // while the document is still untouched. The local copy ends with this block, leaving the
        // image sole owner of its pixels for the change to write into.
        const QImage own = image.copy();
        if (own.isNull()) {
            emit memoryExhausted();
            return;
        }
        image = own;
    }
    // Clipped to the image, so a rectangle reaching over the edge is noted only where there are
    // pixels.
    const QRect changed = change(image) & image.rect();
    if (changed.isEmpty())
        return;
    history.notePainted(changed);
    emit pixelsChanged(changed);
    recordChange(selected, name);
    emit contentChanged();
}

void Document::notePainted(const QRegion &area, bool insideSelection)
{
    // Painting stays inside the selection: outside it the pixels of the last step come back.
    if (insideSelection && !selected.isEmpty())
        selected.keepOutside(pixels(), history.referenceImage(), area.boundingRect());
    emit pixelsChanged(area);
    // A redraw that changed no pixel (a floating paste taken away) is no change.
    if (area.isEmpty())
        return;
    history.notePainted(area.boundingRect());
    emit contentChanged();
}

void Document::notePaintedEverywhere(bool insideSelection)
{
    if (insideSelection && !selected.isEmpty())
        selected.keepOutside(pixels(), history.referenceImage(), pixels().rect());
    history.notePaintedEverywhere();
    emit imageReplaced();
    emit contentChanged();
}

// The selection is passed as its own earlier state, because painting does not alter it.
void Document::recordPainting()
{
    recordChange(selected);
}

void Document::finishPainting()
{
    recordPainting();
    emit contentChanged();
}

// Must follow setImage() directly: once another step has moved the state id on, nothing is
// remembered.
void Document::rememberFade(const QImage &before)
{
    if (imageStepState == 0 || imageStepState != history.stateId())
        return;
    fade = {before, pixels().cacheKey(), imageStepState};
    emit contentChanged();
}

void Document::forgetStaleFade()
{
    // Any writing to the image changes its key; any step changes the state.
    if (fade.state != 0 &&
        (fade.state != history.stateId() || fade.afterKey != pixels().cacheKey()))
        fade = FadeStep();
}

bool Document::canFade() const
{
    return fade.state != 0 && fade.state == history.stateId() &&
           fade.afterKey == pixels().cacheKey();
}

QImage Document::fadeBefore() const
{
    return canFade() ? fade.before : QImage();
}

void Document::replaceFadedStep(const QImage &image, const History::StepName &name)
{
    if (!canFade() || image.isNull())
        return;
    // The old step is undone and the new image recorded from there. With A changed to B, the
    // result C becomes a step from A, so a single undo leads from C back to A.
    fade = FadeStep();
    history.undo(pixels());
    if (history.takeDamaged()) {
        emit historyDamaged();
        emit contentChanged();
        return;
    }
    if (history.ranOutOfMemory()) {
        emit memoryExhausted();
        return;
    }
    setImage(image, name);
}

void Document::markReduced()
{
    if (imageStepState == 0 || imageStepState != history.stateId())
        return;
    reducedState = imageStepState;
    emit contentChanged();
}

bool Document::isReduced() const
{
    // Comparing ids makes this follow undo and redo: if state 5 was reduced, undoing to 4 gives
    // false and redoing to 5 gives true.
    return reducedState != 0 && reducedState == history.stateId();
}

void Document::forgetReduction()
{
    if (reducedState == 0)
        return;
    reducedState = 0;
    emit contentChanged();
}

// Emits nothing itself; callers send selectionChanged() when it returns true, which lets
// setImage() record its step first.
bool Document::replaceSelection(const SelectionMask &newSelection)
{
    if (newSelection == selected)
        return false;
    selected = newSelection;
    return true;
}

void Document::setSelection(const SelectionMask &newSelection)
{
    // A mask of another size is ignored, but an empty one is accepted at any size, as it clears
    // the selection.
    if (!newSelection.isEmpty() && newSelection.size() != pixels().size())
        return;
    if (replaceSelection(newSelection))
        emit selectionChanged();
}

void Document::combineSelection(const SelectionMask &shape, SelectionMask::Combine mode)
{
    setSelection(selected.combined(shape, mode));
}

void Document::setFacts(const FileFacts &facts)
{
    fileFacts = facts;
    emit factsChanged();
}

void Document::setBusy(bool on, bool showIndicator)
{
    busy = on;
    emit busyChanged(on, showIndicator);
}

void Document::purgeHistory()
{
    history.dropSteps();
    emit contentChanged();
}

void Document::recordChange(const SelectionMask &selectionBefore, const History::StepName &name)
{
    const bool recorded = history.recordStep(pixels(), selectionBefore, selected, name);
    if (history.takeTrimmed() && !toldTrimmed) {
        toldTrimmed = true;
        emit historyTrimmed();
    }
    // No step without a lack of memory is not a failure, so only the remaining case is rolled
    // back.
    if (recorded || !history.ranOutOfMemory()) {
        unshareSoon();
        return;
    }
    if (replaceSelection(selectionBefore))
        emit selectionChanged();
    // Without memory for its step the change is taken back, so that undo stays exact.
    history.dropPainting(pixels());
    emit imageReplaced();
    emit memoryExhausted();
}

// The id may be older than the current state, when editing went on during the write; the document
// then still counts as modified.
void Document::markSaved(quint64 stateId)
{
    history.setCleanState(stateId);
    emit contentChanged();
}

void Document::showHistoryStep(const QSize &sizeBefore, const QRect &changed)
{
    // Views are told of a full replacement only when the size changed; otherwise the changed
    // rectangle is enough for them.
    if (pixels().size() != sizeBefore)
        emit imageReplaced();
    emit pixelsChanged(changed);
    unshareSoon();
    emit contentChanged();
}

void Document::undo()
{
    if (!canUndo())
        return;
    const QSize before = pixels().size();
    // Starts as the current selection and is filled in by the history, then compared, so
    // selectionChanged() is sent only for a real difference.
    SelectionMask selection = selected;
    showHistoryStep(before, history.undo(pixels(), &selection));
    if (replaceSelection(selection))
        emit selectionChanged();
    if (history.takeDamaged())
        emit historyDamaged();
    if (history.ranOutOfMemory())
        emit memoryExhausted();
}

void Document::redo()
{
    if (!canRedo())
        return;
    const QSize before = pixels().size();
    SelectionMask selection = selected;
    showHistoryStep(before, history.redo(pixels(), &selection));
    if (replaceSelection(selection))
        emit selectionChanged();
    if (history.takeDamaged())
        emit historyDamaged();
    if (history.ranOutOfMemory())
        emit memoryExhausted();
}

void Document::expectPainting(bool expected)
{
    // Counts the views that expect painting, and never falls below 0 on a surplus false.
    paintingViews = qMax(0, paintingViews + (expected ? 1 : -1));
    unshareSoon();
}

void Document::unshareSoon()
{
    // Copies only when a view expects painting, the pixels are still shared and no other copy is
    // running.
    if (paintingViews == 0 || !history.sharesPixelsWith(pixels()) || unsharing)
        return;
    // One watcher per copy, gone with the document; a copy still running then is simply dropped.
    auto *watcher = new QFutureWatcher<QImage>(this);
    unsharing = watcher;
    // Kept so that the history is told which image the finished copy was made from.
    unsharingFrom = pixels();
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        history.adoptCopy(unsharingFrom, watcher->result());
        unsharingFrom = QImage();
        // Cleared before unshareSoon() is called again, which would otherwise return at once.
        unsharing = nullptr;
        watcher->deleteLater();
        // The state may have moved on meanwhile.
        unshareSoon();
    });
    // Set after the connection, so that a quick copy cannot finish unheard. The worker holds its
    // own reference to the pixels, so a stroke meanwhile detaches the document's image and leaves
    // the source of the copy unchanged.
    watcher->setFuture(QtConcurrent::run([original = pixels()] { return original.copy(); }));
}
