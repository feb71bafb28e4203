#pragma once

#include "History.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <functional>

class PaintWidgetPrivate;
class QProgressIndicator;
class Tool;

// One document: the view that shows its image at a zoom factor, routes input to the current tool,
// and keeps the undo history.
class PaintWidget : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PaintWidget(const QSize &size, QWidget *parent = nullptr);
    explicit PaintWidget(const QString &filePath, QWidget *parent = nullptr);
    // A document of an image already read from `filePath`; `loadError` as loadError() tells.
    PaintWidget(const QImage &image, const QString &filePath, const QString &loadError,
                QWidget *parent = nullptr);
    ~PaintWidget() override;

    // For every canvas: the pointer's selection, the line tool's ends and the text box go to the
    // nearest point of a grid of `spacing` image pixels.
    static void setSnapToGrid(bool snap, int spacing);
    static bool snapsToGrid();
    // For every canvas: the memory each document's history may take, 0 for no limit.
    static void setHistoryBudget(qint64 bytes);

    // A copy of the document image (implicitly shared until either side is written).
    QImage image() const;
    // Replaces the document image and records one history step.
    void setImage(const QImage &image);
    QString filePath() const;
    // Why the file named at construction could not be read, or, with an image, what was wrong with
    // a damaged file that was read only partly; empty when it was read whole.
    QString loadError() const;

    float scale() const;
    void setZoom(const QString &text);
    void fitToView();
    void setTool(Tool *tool);
    Tool *tool() const;
    // Whether the current tool shows work for this document that is not in the image yet (placed
    // text, a floating paste). Such work is part of the document: it counts as a change, and
    // contentChanged() tells when the tool comes to hold some or no longer does.
    bool holdsToolWork() const;
    // Puts that work into the image as a history step of its own; the tool stays current.
    void commitTool();
    // A busy document refuses painting until the work on it ends; with `showIndicator` a spinning
    // indicator over the middle of the image shows it (a scan on its way).
    void setBusy(bool busy, bool showIndicator = true);
    // A live preview of a change the user is setting up: the view shows what `preview` makes of
    // the pixels it would show, computing only those, until clearPreview(). The image and its
    // history are untouched. `preview` gets pixels in the image's format and returns an image of
    // the same size; it runs on the GUI thread at every repaint, so it must be quick per pixel.
    using Preview = std::function<QImage(const QImage &pixels)>;
    void setPreview(Preview preview);
    void clearPreview();
    bool hasPreview() const;
    bool isBusy() const;

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    int historySize() const;
    int historyPosition() const;
    // Memory held by the history's steps, in bytes.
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
    // A change could not be recorded, or a step undone or redone, for want of memory; the
    // document is as it was before.
    void memoryExhausted();
    // The oldest steps went to keep the history within its budget; once per document.
    void historyTrimmed();

public slots:
    // Records the painting since the last step as one step, if it changed any pixel.
    void onContentChanged();
    void init();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class PaintWidgetPrivate;

    void onToolPainted(QPaintDevice *device);
    void onToolOverlaid(QPaintDevice *device, const QImage &overlayImage,
                        QPainter::CompositionMode mode);
    void applyToolCursor(const QCursor &cursor);
    // Ends a stroke or a commit: records its step and tells that the content changed.
    void finishChange();
    // Commits what the current tool holds and records it as a step of its own.
    void commitCurrentTool();
    // Tells, through contentChanged(), that the tool's work came or went without painting.
    void followToolWork();
    void applyScale();
    void showHistoryStep(const QSize &sizeBefore, const QRect &changed);

    PaintWidgetPrivate *d;
    History history;
    QProgressIndicator *busyIndicator = nullptr;
    QString readError;
    // What holdsToolWork() said when contentChanged() last told of it.
    bool toolWorkShown = false;
    bool toldTrimmed = false;
    // The viewport region being repainted, while a paint event runs.
    QRegion paintRegion;
};
