#pragma once

#include "FileFacts.h"
#include "History.h"
#include "Layer.h"
#include "SelectionMask.h"

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QString>

#include <functional>
#include <vector>

template <typename T> class QFutureWatcher;

// One picture being edited, apart from any view of it: its pixels as a stack of layers (one for
// now), its selection, its undo history with the fade and colour-reduction state of its last step,
// whether work on it is under way, and what is known of its file. Views show it and repaint on its
// signals, so any number of them may show one document.
//
// Uses no widgets.
class Document : public QObject
{
    Q_OBJECT
public:
    // A white document of `size`.
    explicit Document(const QSize &size, QObject *parent = nullptr);
    // A document of `image`, read from the file `facts` describe; `loadError` as loadError()
    // tells.
    explicit Document(const QImage &image, const FileFacts &facts = FileFacts(),
                      const QString &loadError = QString(), QObject *parent = nullptr);
    ~Document() override;

    // The stack of layers, bottom first; there is always one.
    const std::vector<Layer> &layers() const { return stack; }

    // A copy of the document image, the one layer's (implicitly shared until either side is
    // written).
    QImage image() const;
    // The image itself, for the tools that paint into it; its address stays for the document's
    // life. Whoever paints into it tells notePainted() where.
    QImage *paintDevice();
    // Replaces the document image and records one history step. The selection stays where it
    // is, cut to a new size, and goes when nothing of it is left.
    // `name` names the step.
    void setImage(const QImage &image, const History::StepName &name = History::StepName());
    // The same with `selection` as the selection after the step.
    void setImage(const QImage &image, const SelectionMask &selection,
                  const History::StepName &name = History::StepName());
    // Changes the image in place: `change` writes into it only inside the rectangle it returns
    // (empty when it wrote nothing), which alone is repainted and compared for the history step it
    // makes, as a stroke's is; no step when no pixel changed. The image is its own first, so that
    // running out of memory for that leaves it as it was.
    void changeInPlace(const std::function<QRect(QImage &image)> &change,
                       const History::StepName &name = History::StepName());

    // Painting straight into paintDevice(): the pixels changed inside `area` (anywhere, with
    // notePaintedEverywhere()). With `insideSelection` and a selection, the pixels outside it come
    // back from the last step. No step is recorded until recordPainting() or finishPainting().
    void notePainted(const QRegion &area, bool insideSelection);
    void notePaintedEverywhere(bool insideSelection);
    // Records the painting since the last step as one step, if it changed any pixel.
    void recordPainting();
    // The same, then tells that the content changed even without a step: painting that changed
    // nothing leaves the document as saved again.
    void finishPainting();

    // The document's selection, empty without one. It is part of the document: it stays across
    // changes of tool, and each history step keeps it, so undo and redo bring it back with the
    // pixels. Changing it alone is no step.
    const SelectionMask &selection() const { return selected; }
    bool hasSelection() const { return !selected.isEmpty(); }
    void setSelection(const SelectionMask &selection);
    void combineSelection(const SelectionMask &shape, SelectionMask::Combine mode);

    // What is known of the document's file.
    const FileFacts &facts() const { return fileFacts; }
    void setFacts(const FileFacts &facts);
    QString filePath() const { return fileFacts.path; }
    // Why the file named at construction could not be read, or, with an image, what was wrong with
    // a damaged file that was read only partly; empty when it was read whole.
    QString loadError() const { return readError; }

    // A busy document refuses painting until the work on it ends; `showIndicator` asks its views
    // to show that it is busy over the image (a scan on its way).
    void setBusy(bool busy, bool showIndicator = true);
    bool isBusy() const { return busy; }

    // Starts the history over with the current image as its only state.
    void resetHistory();
    // Drops the undo history; the document and its modified state stay.
    void purgeHistory();

    // Fade: the last step may be blended with the image before it. rememberFade() after a
    // setImage() that recorded a step keeps `before`, the image that step began with, for as long
    // as the document shows that step's result; any other change forgets it.
    void rememberFade(const QImage &before);
    bool canFade() const;
    QImage fadeBefore() const;
    // Replaces the remembered step by one to `image`, so that undo goes back to before it; does
    // nothing when canFade() no longer holds.
    void replaceFadedStep(const QImage &image, const History::StepName &name = History::StepName());

    // Indexed Mode: the step setImage() just recorded reduced the image to a palette. The
    // reduction applies while the document shows that step's state, by undo and redo too; any
    // other step leaves it, and so does forgetReduction() (RGB Mode).
    void markReduced();
    bool isReduced() const;
    void forgetReduction();

    void undo();
    void redo();
    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    // The names of the steps undo() and redo() would take, for the menu ("Undo Blur").
    History::StepName undoName() const { return history.undoName(); }
    History::StepName redoName() const { return history.redoName(); }
    int historySize() const { return history.size(); }
    int historyPosition() const { return history.position(); }
    // RAM held by the history's steps, in bytes; steps in the undo cache file hold none.
    qint64 historyBytes() const { return history.byteCount(); }

    // Whether the image differs from the state last saved (or opened): undoing back to that
    // state makes it unmodified again.
    bool isModified() const { return !history.isClean(); }
    // Names the current state, for markSaved() once a write of it has ended.
    quint64 savedStateId() const { return history.stateId(); }
    void markSaved(quint64 stateId);

    // A view that routes a tool's painting here says so while it does: after opening and after a
    // whole-image step the document and its history share their pixels, and the first stroke
    // would copy the whole image between two mouse moves, so meanwhile a worker makes the
    // history's copy instead. Calls of true and false pair up.
    void expectPainting(bool expected);

signals:
    // The pixels inside `area` changed; the image keeps its size.
    void pixelsChanged(const QRegion &area);
    // The image may have changed anywhere, its size too.
    void imageReplaced();
    void selectionChanged();
    // The image or its history changed; isModified() may have changed with it.
    void contentChanged();
    void busyChanged(bool busy, bool showIndicator);
    void factsChanged();
    // A change could not be recorded, or a step undone or redone, for want of memory; the
    // document is as it was before.
    void memoryExhausted();
    // The oldest steps went to keep the history within its budget, as the undo cache file could
    // not be written; once per document.
    void historyTrimmed();
    // An undo or redo found its step damaged in the undo cache file: the document stayed as it
    // was, and the steps that could no longer be reached are gone.
    void historyDamaged();

private:
    QImage &pixels() { return stack.front().image; }
    const QImage &pixels() const { return stack.front().image; }
    // Takes `selection` as the selection and tells so; false when it is the same.
    bool replaceSelection(const SelectionMask &selection);
    // Records the change since the last step, the selection being `selectionBefore` before it.
    void recordChange(const SelectionMask &selectionBefore,
                      const History::StepName &name = History::StepName());
    void showHistoryStep(const QSize &sizeBefore, const QRect &changed);
    void forgetStaleFade();
    void unshareSoon();

    // A vector that never shares its buffer: the tools hold the address of the layer's image.
    std::vector<Layer> stack;
    SelectionMask selected;
    History history;
    FileFacts fileFacts;
    QString readError;
    bool busy = false;
    bool toldTrimmed = false;
    int paintingViews = 0;
    // The history's own copy of the current state, made by a worker: see expectPainting().
    QFutureWatcher<QImage> *unsharing = nullptr;
    QImage unsharingFrom;
    // The state the last setImage() recorded, or 0 when it recorded none.
    quint64 imageStepState = 0;
    // The state Indexed Mode made, or 0.
    quint64 reducedState = 0;
    struct FadeStep
    {
        QImage before;
        // The document's key while it shows the step's result: holding the result itself
        // would make the next stroke copy the whole image.
        qint64 afterKey = 0;
        quint64 state = 0;
    };
    FadeStep fade;
};
