#pragma once

#include "SelectionMask.h"
#include "UndoCache.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QVector>

// The undo history of one document. It keeps the document's state at the current position (the
// reference image) and, for every step, only what differs between the two states on either side
// of it: the bytes of the changed rectangle, or a whole image when the size, the format or most of
// the pixels changed. One buffer per step serves both directions: undo and redo swap it with the
// document.
//
// Painting between steps is noted with notePainted(); the next recordStep() compares the image
// with the reference inside the noted rectangles only. The reference never shares its pixels with
// the document once the document has been painted on, so painting never copies the whole image.
//
// The steps' buffers live in an UndoCache, which sends them to its file when the histories of all
// documents hold more than its budget, and brings them back for undo and redo.
class History
{
public:
    // A history whose steps live in `cache`; without one, in the store every document shares.
    explicit History(UndoCache *cache = nullptr);
    ~History();
    History(const History &) = delete;
    History &operator=(const History &) = delete;

    // What a step did, to show it ("Undo Blur") and to repeat it: the title in the language of
    // the moment it was recorded, and for an image operation its id and parameter values. A
    // stroke and other steps without a name have an empty title.
    struct StepName
    {
        QString title;
        QString operationId;
        QVariantMap parameters;
    };

    // Starts over with `current` as the only state.
    void reset(const QImage &current);
    // Forgets every step; the current state, and whether it is the saved one, stay.
    void dropSteps();

    // The document was painted on inside `rect` since the last step.
    void notePainted(const QRect &rect);
    // The document may have changed anywhere since the last step.
    void notePaintedEverywhere();

    // Records `current` as a new step after the current position, dropping the redo tail. The
    // step holds what changed since the last step, as far as noted. When nothing changed, no step
    // is recorded and the redo tail stays; returns whether a step was recorded.
    // The step also keeps the selection on either side of it: undo and redo hand it back.
    // `name` names the step.
    bool recordStep(const QImage &current, const SelectionMask &selectionBefore = SelectionMask(),
                    const SelectionMask &selectionAfter = SelectionMask(),
                    const StepName &name = StepName());
    // Whether the last recordStep(), undo() or redo() did nothing because memory ran out: the
    // steps and the position are as they were, and so is the painting noted since the last step.
    bool ranOutOfMemory() const { return memoryFailed; }
    // Whether the last undo() or redo() found its step damaged in the cache file: the document
    // and its painting stay as they were, and the steps beyond the damaged one, which can no
    // longer be reached, are gone with it. takeDamaged() tells so once.
    bool takeDamaged()
    {
        const bool was = damaged;
        damaged = false;
        return was;
    }
    // Puts the document back to the current state where it was painted since the last step.
    void dropPainting(QImage &document);

    // Whether the current state's pixels are those of `document` itself: then the first painting
    // on the document copies the whole image.
    bool sharesPixelsWith(const QImage &document) const
    {
        return !reference.isNull() && reference.constBits() == document.constBits();
    }
    // Takes `copy`, a copy of `original` made elsewhere, as the current state when that still is
    // `original`'s pixels; returns whether it did.
    bool adoptCopy(const QImage &original, const QImage &copy);

    // Moves one step back or forward, turning `document` into the state there; painting not yet
    // recorded is dropped. Returns the rectangle that changed, or a null rectangle when the whole
    // image was replaced (its size may have changed). Nothing happens at the ends.
    // With `selection`, it receives the selection of the state reached.
    QRect undo(QImage &document, SelectionMask *selection = nullptr);
    QRect redo(QImage &document, SelectionMask *selection = nullptr);

    // The document as of the current state, without the painting since.
    const QImage &referenceImage() const { return reference; }

    // The name of the step undo() or redo() would take; empty at that end.
    StepName undoName() const;
    StepName redoName() const;

    bool canUndo() const;
    bool canRedo() const;
    // Number of states (steps + 1) and the index of the current one.
    int size() const;
    int position() const;
    // Bytes of RAM held by the steps, not counting the reference image; steps in the cache file
    // hold none.
    qint64 byteCount() const;
    // Normally the cache keeps every step within its budget. When it cannot write its file, a
    // step that takes the RAM of all histories beyond the budget makes this history's oldest
    // steps go instead, never the one just recorded; takeTrimmed() then tells so once.
    bool takeTrimmed()
    {
        const bool was = trimmed;
        trimmed = false;
        return was;
    }

    // Names the state at the current position; no other state of this history has the same id,
    // even after the steps around it were dropped.
    quint64 stateId() const;
    // The state with `id` is the one last saved. Reaching it again by undo or redo makes the
    // history clean; once its step is dropped, nothing is clean until the next save.
    void setCleanState(quint64 id);
    // At the saved state, with nothing painted since.
    bool isClean() const;

private:
    struct Step
    {
        // The cache's entry: for a whole-image step, the image of the state on the other side;
        // for a region step, the bytes of the rectangle's rows from `byteLeft` on, `rowBytes` per
        // row, of the state on the other side. The rectangle is kept for repainting.
        quint64 data = 0;
        QRect rect;
        int byteLeft = 0;
        int rowBytes = 0;
        bool whole = false;
        SelectionMask selectionBefore;
        SelectionMask selectionAfter;
        StepName name;
    };

    QRect swapStep(Step &step, QImage &document);
    // Brings the step at `index` back from the cache; when its data is damaged, drops it and
    // the steps beyond it as seen from the current position.
    bool bringBack(int index);
    // Forgets the oldest `count` steps with the states before them, or the steps from `index`
    // on with the states after them.
    void dropOldest(int count);
    void dropFrom(int index);
    // The steps next to the current position are the ones undo and redo need first.
    void pinNeighbours();
    // The bounding rectangle, widened to whole bytes, of the pixels inside `area` in which `a`
    // and `b` differ; both have the same size and format.
    static QRect differingBounds(const QImage &a, const QImage &b, const QRect &area);
    static bool sameLayout(const QImage &a, const QImage &b);

    QVector<Step> steps;
    // The id of each state, one more than there are steps.
    QVector<quint64> stateIds{1};
    quint64 lastStateId = 1;
    quint64 cleanStateId = 1;
    int current = 0;
    QImage reference;
    QRect pending;
    bool pendingEverywhere = false;
    bool memoryFailed = false;
    bool damaged = false;
    bool trimmed = false;
    UndoCache *cache;
    quint64 pinned[2] = {0, 0};
};
