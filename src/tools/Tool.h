#pragma once

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>

class OverlayBuffer;
class QKeyEvent;
class QPaintDevice;

// Base of the canvas tools. Tools are shared by every canvas: the canvas that receives input hands
// the tool its document image (setPaintDevice) before each press, and the tool reports back through
// the three signals.
class Tool : public QObject
{
    Q_OBJECT
public:
    explicit Tool(QObject *parent = nullptr);
    ~Tool() override;

    virtual void mousePress(const QPoint &point, Qt::MouseButton button);
    virtual void mouseMove(const QPoint &point);
    virtual void mouseRelease(const QPoint &point);
    virtual void keyPress(QKeyEvent *event);
    virtual void keyRelease(QKeyEvent *event);
    // Finishes work the tool has shown but not painted yet.
    virtual void commit();
    // Whether the tool shows work over its paint device that commit() would paint into it (placed
    // text, a floating paste): the document is not complete without it.
    virtual bool holdsWork() const { return false; }
    virtual QCursor cursor();
    // Whether what the tool paints is kept to the document's selection (a floating paste is not:
    // it lands where the user put it).
    virtual bool paintsInsideSelection() const { return true; }
    // A frame the canvas draws around work in progress, in screen pixels (a floating paste's).
    virtual QRect floatingFrame() const { return QRect(); }
    // Whether that frame has handles to drag (a selection being transformed).
    virtual bool frameHasHandles() const { return false; }
    // Whether the shapes of selectionShaped get smoothed edges.
    virtual bool selectsAntialiased() const { return false; }

    // How a new shape meets the selection there is: Shift adds, Ctrl takes away.
    enum SelectionCombine
    {
        ReplaceSelection,
        AddToSelection,
        SubtractFromSelection
    };
    // The keys held at the last press, and what they make of a selection.
    void setPressModifiers(Qt::KeyboardModifiers modifiers) { keys = modifiers; }
    SelectionCombine selectionCombine() const;
    // The bounding rectangle of the document's selection, empty without one; the canvas sets it
    // before each press.
    void setSelectionBounds(const QRect &bounds) { selectedBounds = bounds; }

    void setPaintDevice(QPaintDevice *device);
    // Whether `device` is the image the tool works on now.
    bool paintsOn(const QPaintDevice *device) const { return device && device == paintDevice; }
    // Called as a document's image goes away: tools are shared and outlive documents, and one
    // still holding the image (the text tool with its text placed) would paint into freed memory.
    static void releasePaintDevice(const QPaintDevice *device);
    void setScale(float scale);

    // For the canvas, while it handles painted() or overlaid(): the area the tool reported for
    // this change. False when the change is unknown: nothing reported since the last take, an
    // overlay shown by reportOverlaidEverywhere(), or painting on another image since; the canvas
    // then redraws everything. An empty area means that nothing changed. Clears the report.
    bool takeChangedRegion(QRegion *region);

signals:
    void cursorChanged(QCursor cursor);
    void painted(QPaintDevice *paintDevice);
    void overlaid(QPaintDevice *paintDevice, QImage overlayImage, QPainter::CompositionMode mode);
    // A selection shape (image coordinates) being dragged, or, once `finished`, made; an empty
    // finished shape in ReplaceSelection drops the selection.
    void selectionShaped(QPaintDevice *paintDevice, QPainterPath shape, int combine, bool finished);
    // The selection's box `from` is being dragged to `to` (moved or resized), or, once
    // `finished`, is put there.
    void selectionMoved(QPaintDevice *paintDevice, QRect from, QRect to, bool finished);

protected:
    // The paint device as an image, or null when there is none or it is not an image.
    QImage *image() const;

    // The only ways a tool emits painted() or overlaid(): each reports where the change lies in
    // image pixels, then emits, so that the canvas redraws and records only that area.
    //
    // reportPainted: `changed` holds every pixel the tool changed on its paint device (empty when
    // it changed none, as when a redraw only takes an overlay off the screen).
    void reportPainted(const QRect &changed);
    void reportPainted(const QRegion &changed);
    // reportOverlaid: `changed` holds every pixel that is not transparent in the new overlay or
    // was not transparent in the one shown before (OverlayBuffer::changedRegion() is that area).
    void reportOverlaid(const QImage &overlay, QPainter::CompositionMode mode,
                        const QRegion &changed);
    // The buffer's image, with its changedRegion().
    void reportOverlaid(const OverlayBuffer &overlay, QPainter::CompositionMode mode);
    // For an overlay whose extent the tool does not bound: the canvas redraws everything.
    void reportOverlaidEverywhere(const QImage &overlay, QPainter::CompositionMode mode);

    // A report the canvas does not take while it handles the signal (no canvas listens, or the
    // signal is about another canvas's image) adds up with the next ones until one is taken; an
    // unknown change among them makes the whole report unknown. A signal emitted without these
    // helpers carries no report of its own, so a tool that never reports is redrawn in full.

    QPaintDevice *paintDevice = nullptr;
    float scale = 1.0f;
    Qt::KeyboardModifiers keys;
    QRect selectedBounds;

private:
    void addReport(const QRegion &changed);

    QRegion changedRegion;
    bool changeReported = false;
    // Set by reportOverlaidEverywhere() until the report is taken.
    bool changeUnknown = false;
};
