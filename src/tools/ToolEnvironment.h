#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

class Document;

// What a tool may ask of the program while it handles an event: the document and its pixels, the
// colours, the view's zoom and grid, and where to report what it changed. A tool gets one with
// every hook and keeps none between events, except for the length of a drag that needs it (the
// spray can's timer), which ends at the release or with forgetEnvironment().
//
// The calls a tool has no use for do nothing, so a test fakes only what its tool asks.
class ToolEnvironment
{
public:
    virtual ~ToolEnvironment();

    // The document the event is about; null where there is none behind the pixels (a bare image
    // in a test), and then nothing that needs one (a selection, a crop, a fill) happens.
    virtual Document *document() { return nullptr; }
    // The pixels the tool paints into, valid for this call only; null without a document.
    virtual QImage *image() = 0;
    // The bounding rectangle of the document's selection, empty without one.
    virtual QRect selectionBounds() const { return QRect(); }
    // The keys held at the press.
    virtual Qt::KeyboardModifiers modifiers() const { return Qt::NoModifier; }
    // The view's zoom factor (1.0 = 100 %), for handles of a size in screen pixels.
    virtual float scale() const { return 1.0f; }
    // The spacing of the view's snapping grid in image pixels; 0 while points do not snap.
    virtual int gridSpacing() const { return 0; }

    virtual QColor primaryColor() const { return Qt::black; }
    virtual QColor secondaryColor() const { return Qt::white; }
    virtual void setPrimaryColor(const QColor &) {}
    virtual void setSecondaryColor(const QColor &) {}

    // The tool changed the pixels inside `changed` (empty: none, as when a redraw only takes an
    // overlay off the screen). With `insideSelection`, what lies outside the selection comes back.
    virtual void painted(const QRegion &changed, bool insideSelection) = 0;
    // Show `overlay` (the image's size) over the document with `mode`; it differs from the one
    // shown before only inside `changed` and is transparent outside it.
    virtual void overlaid(const QImage &overlay, QPainter::CompositionMode mode,
                          const QRegion &changed) = 0;
    // The same for an overlay whose extent the tool does not bound: all of it is shown anew.
    virtual void overlaidEverywhere(const QImage &overlay, QPainter::CompositionMode mode) = 0;
    // A selection shape (image coordinates) being dragged, or, once `finished`, made; an empty
    // finished shape replacing the selection drops it.
    virtual void selectionShaped(const QPainterPath &, int /*combine*/, bool /*finished*/) {}
    // The selection's box `from` is being dragged to `to`, or, once `finished`, is put there.
    virtual void selectionMoved(const QRect &, const QRect &, bool /*finished*/) {}
    // The tool's frame around work in progress (Tool::floatingFrame) may have moved: repaint it.
    virtual void frameChanged() {}
    virtual void setCursor(const QCursor &) {}

    // Fills the connected area of the colours within `tolerance` of the one at `point` with
    // `color`, as a step of the document's history.
    virtual void fill(const QPoint &, const QColor &, int /*tolerance*/) {}
    // Hands the clipboard's image to the document as a floating paste.
    virtual void paste() {}
    // Lets the user edit a placed text; false when the edit was cancelled.
    virtual bool editText(QString * /*text*/, QFont * /*font*/, QColor * /*color*/)
    {
        return false;
    }
};
