#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

class QPainter;

// The document-sized preview image a tool shows through Tool::reportOverlaid(), kept between the
// previews of one gesture so that each new preview clears only what the previous one covered
// instead of filling the whole image again.
//
//     QPainter painter;
//     buffer.begin(document->size(), painter);
//     ... draw the preview ...
//     painter.end();
//     buffer.setCovered(whereItDrew);
//     reportOverlaid(buffer, mode);    // Tool's: the image, with changedRegion() as the report
//
// The covered areas are clipped to the image, the only place a preview can show.
class OverlayBuffer
{
public:
    // Starts the next preview: the image, of `size`, is transparent everywhere. Clears only what
    // the previous preview covered; a first image or one of another size is allocated anew. What
    // the previous preview covered stays in changedRegion() for the report of this one.
    QImage &begin(const QSize &size);
    // The same, and begins `painter` on the image in CompositionMode_Source, so that what the
    // preview draws replaces the transparency instead of blending with it.
    void begin(const QSize &size, QPainter &painter);
    // Where the preview drawn since begin() may not be transparent; replaces what it was told
    // before for this preview.
    void setCovered(const QRegion &area);

    // The area to report for the current preview: what the previous one covered united with what
    // this one covers.
    QRegion changedRegion() const;

    const QImage &image() const { return overlay; }

    // A transparent premultiplied image whose memory the system hands out zeroed, so that a
    // document-sized one costs nothing until it is drawn on, and then only where. Null when the
    // memory is not there.
    static QImage zeroedImage(const QSize &size);
    bool hasImage() const { return !overlay.isNull(); }

    // Frees the image while the canvas still shows the last preview: the next preview's report
    // still includes where it lay.
    void release();
    // Frees the image and forgets the last preview, once the canvas no longer shows it (after the
    // tool's reportPainted(), which takes any overlay off the screen).
    void reset();

private:
    QImage overlay;
    // What the current preview covers, and what the one before it covered.
    QRegion covered;
    QRegion previous;
};
