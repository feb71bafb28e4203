#pragma once

#include "SelectionMask.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

class Document;
class PaintWidgetPrivate;
class QProgressIndicator;
class QTimer;
class Tool;
class ToolEnvironment;
class ToolProgram;
class ViewToolEnvironment;

// A view of one document: shows its image at a zoom factor with the current tool's overlay and the
// selection's outline, and routes input to the tool. The document is shared by its views, which
// repaint on its signals; the last view to go takes it along.
//
// The model's methods below (image, selection, history, fade...) hand over to the document; they
// stay for the callers that reach the document through its view.
class PaintWidget : public QGraphicsView
{
    Q_OBJECT
public:
    // A view of `document`.
    explicit PaintWidget(std::shared_ptr<Document> document, QWidget *parent = nullptr);
    // A view of a new white document of `size`.
    explicit PaintWidget(const QSize &size, QWidget *parent = nullptr);
    // A view of a new document read from the file `filePath`.
    explicit PaintWidget(const QString &filePath, QWidget *parent = nullptr);
    // A view of a new document of an image already read from `filePath`; `loadError` as
    // loadError() tells.
    PaintWidget(const QImage &image, const QString &filePath, const QString &loadError,
                QWidget *parent = nullptr);
    ~PaintWidget() override;

    Document *document() const { return doc.get(); }
    const std::shared_ptr<Document> &sharedDocument() const { return doc; }

    // For every canvas: the pointer's selection, the line tool's ends and the text box go to the
    // nearest point of a grid of `spacing` image pixels.
    static void setSnapToGrid(bool snap, int spacing);
    static bool snapsToGrid();
    // For every canvas together: the memory the histories' steps may hold in RAM before the
    // least recently used go to the undo cache file; 0 for one eighth of the physical memory.
    static void setHistoryBudget(qint64 bytes);

    // A copy of the document image (implicitly shared until either side is written).
    QImage image() const;
    // Replaces the document image and records one history step. The selection stays where it
    // is, cut to a new size, and goes when nothing of it is left.
    void setImage(const QImage &image);
    // The same with `selection` as the selection after the step.
    void setImage(const QImage &image, const SelectionMask &selection);
    // Changes the image in place: `change` writes into it only inside the rectangle it returns
    // (empty when it wrote nothing), which alone is repainted and compared for the history step it
    // makes, as a stroke's is; no step when no pixel changed. The image is its own first, so that
    // running out of memory for that leaves it as it was.
    void changeInPlace(const std::function<QRect(QImage &image)> &change);

    // The document's selection, empty without one. It is part of the document: it stays across
    // changes of tool, and each history step keeps it, so undo and redo bring it back with the
    // pixels. Changing it alone is no step.
    const SelectionMask &selection() const;
    bool hasSelection() const;
    void setSelection(const SelectionMask &selection);
    void combineSelection(const SelectionMask &shape, SelectionMask::Combine mode);
    // Whether the selection's outline (marching ants) shows.
    void setSelectionShown(bool shown);
    bool isSelectionShown() const;
    // Drops the undo history; the document and its modified state stay.
    void purgeHistory();
    QString filePath() const;
    // Why the file named at construction could not be read, or, with an image, what was wrong with
    // a damaged file that was read only partly; empty when it was read whole.
    QString loadError() const;

    float scale() const;
    // Zooms to the percentage in `text`; a zoom the user chose ends the auto fit.
    void setZoom(const QString &text);
    // Shrinks the zoom until the whole image fits the view, or sets 100 % when it fits there; an
    // image is never enlarged. Before the view is shown at its real size the fit waits for it.
    void fitToView();
    // While on, the document fits its view again whenever the view is resized.
    void setAutoFit(bool on);
    bool autoFit() const { return autoFitting; }
    void setTool(Tool *tool);
    Tool *tool() const;
    // What the view's tool may ask of the program: this document, this view, and `program`'s
    // colours, fill, paste and text dialog (none until the main window lends them).
    ToolEnvironment &toolEnvironment() const;
    // The overlay the tool shows over the image (a preview, a floating paste); null without one.
    const QImage &toolOverlay() const;
    QPainter::CompositionMode toolOverlayMode() const;
    void setToolProgram(ToolProgram *program);
    // Whether the current tool shows work for this document that is not in the image yet (placed
    // text, a floating paste). Such work is part of the document: it counts as a change, and
    // contentChanged() tells when the tool comes to hold some or no longer does.
    bool holdsToolWork() const;
    // Puts that work into the image as a history step of its own; the tool stays current.
    void commitTool();
    // A busy document refuses painting until the work on it ends; with `showIndicator` its views
    // show a spinning indicator over the middle of the image (a scan on its way).
    void setBusy(bool busy, bool showIndicator = true);
    // A live preview of a change the user is setting up: the view shows what `preview` makes of
    // the pixels it would show, computing only those, until clearPreview(). The image and its
    // history are untouched. `preview` gets pixels in the image's format and returns an image of
    // the same size; it runs on the GUI thread at every repaint, so it must be quick per pixel.
    using Preview = std::function<QImage(const QImage &pixels)>;
    void setPreview(Preview preview);
    // The same for a change that depends on where a pixel lies (a vignette, a frame, a fade): it
    // also gets the image column of each column of `pixels` and the image row of each row.
    using PlacedPreview = std::function<QImage(
        const QImage &pixels, const std::vector<int> &columns, const std::vector<int> &rows)>;
    void setPreview(PlacedPreview preview);
    void clearPreview();
    bool hasPreview() const;
    bool isBusy() const;

    // Fade (see Document); no fade while the tool holds work for the document.
    void rememberFade(const QImage &before);
    bool canFade() const;
    QImage fadeBefore() const;
    // Replaces the remembered step by one to `image`, so that undo goes back to before it; does
    // nothing when canFade() no longer holds.
    void replaceFadedStep(const QImage &image);

    // Indexed Mode (see Document).
    void markReduced();
    bool isReduced() const;
    void forgetReduction();

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    int historySize() const;
    int historyPosition() const;
    // RAM held by the history's steps, in bytes; steps in the undo cache file hold none.
    qint64 historyBytes() const;

    // Whether the image differs from the state last saved (or opened): undoing back to that
    // state makes it unmodified again.
    bool isModified() const;
    // Names the current state, for markSaved() once a write of it has ended.
    quint64 savedStateId() const;
    void markSaved(quint64 stateId);

signals:
    // The image or its history changed, or holdsToolWork() did; isModified() may have changed
    // with it.
    void contentChanged();
    void zoomChanged(float scale);
    // The user zoomed (wheel or setZoom) while the auto fit was on, which ended it.
    void autoFitEnded();
    // A change could not be recorded, or a step undone or redone, for want of memory; the
    // document is as it was before.
    void memoryExhausted();
    void selectionChanged();
    // The oldest steps went to keep the history within its budget, as the undo cache file could
    // not be written; once per document.
    void historyTrimmed();
    // An undo or redo found its step damaged in the undo cache file: the document stayed as it
    // was, and the steps that could no longer be reached are gone.
    void historyDamaged();

public slots:
    // Records the painting since the last step as one step, if it changed any pixel.
    void onContentChanged();
    // Starts the document's history over with its current image, as opening does.
    void init();
    // Moves the marching ants one step: the animation's tick.
    void advanceAnts();

protected:
    // Ctrl+wheel zooms around the pointer; the wheel scrolls, with Shift sideways.
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PaintWidgetPrivate;
    friend class ViewToolEnvironment;

    // What the tool reports through the environment.
    void onToolPainted(const QRegion &changed, bool insideSelection);
    // `changed` null: the overlay may differ anywhere.
    void onToolOverlaid(const QImage &overlayImage, QPainter::CompositionMode mode,
                        const QRegion *changed);
    void onToolSelectionShaped(const QPainterPath &shape, int combine, bool finished);
    void onToolSelectionMoved(const QRect &from, const QRect &to, bool finished);
    void applyToolCursor(const QCursor &cursor);
    // Ends a stroke or a commit: records its step and tells that the content changed.
    void finishChange();
    // Commits what the current tool holds and records it as a step of its own.
    void commitCurrentTool();
    // Tells, through contentChanged(), that the tool's work came or went without painting.
    void followToolWork();
    void applyScale();
    void fitNow();
    // A zoom the user chose: the auto fit ends.
    void endAutoFit();
    void zoomByWheel(const QWheelEvent *event);
    // Follows the document's signals from construction on.
    void attach();
    void showBusy(bool busy, bool showIndicator);
    // The document's image, without a copy.
    const QImage &shownImage() const;

    std::shared_ptr<Document> doc;
    PaintWidgetPrivate *d;
    std::unique_ptr<ViewToolEnvironment> toolEnv;
    QProgressIndicator *busyIndicator = nullptr;
    QTimer *antsTimer = nullptr;
    // What holdsToolWork() said when contentChanged() last told of it.
    bool toolWorkShown = false;
    // The viewport region being repainted, while a paint event runs.
    QRegion paintRegion;
    bool autoFitting = false;
    // A fit asked for before the view was shown: it follows the view's size until the view is
    // first painted, by when its window has its real size.
    bool fitPending = false;
};
