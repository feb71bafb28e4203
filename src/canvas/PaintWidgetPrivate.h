#pragma once

#include "CanvasRenderer.h"
#include "SelectionMask.h"
#include "ViewCache.h"

#include <QGraphicsScene>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QRegion>
#include <QTransform>

class Document;
class PaintWidget;
class Tool;

// The scene of one view: shows the document image over a checkerboard with the current tool's
// overlay and the selection's outline, and hands mouse and key input to the tool in image
// coordinates.
//
// Nothing is composed ahead: the view asks the scene to draw the part it repaints, and every
// change repaints only the rectangle it touched, so the cost of a change follows its size and
// the view's, not the image's.
class PaintWidgetPrivate : public QGraphicsScene
{
public:
    explicit PaintWidgetPrivate(PaintWidget *view);

    // Shared by every canvas: see PaintWidget::setSnapToGrid.
    static void setSnapping(bool snap, int spacing);
    static bool isSnapping();
    static int snappingSpacing();

    // Shows the document's image as it is now, at first.
    void showImage();
    // The document's image changed inside `area`, or anywhere (its size too).
    void showChange(const QRegion &area);
    void showReplacedImage();
    // Shows the image changed anywhere, without an overlay.
    void compose();
    // Shows the image changed inside `changed` (image pixels), without an overlay.
    void composeRegion(const QRegion &changed);
    // Shows `overlayImage` over the image.
    void composeWithOverlay(const QImage &overlayImage, QPainter::CompositionMode mode);
    // The same when the overlay differs from the one shown only inside `changed`, and is
    // transparent outside it (the tools' report).
    void composeOverlayRegion(const QImage &overlayImage, QPainter::CompositionMode mode,
                              const QRegion &changed);
    // Repaints the view where it shows `area` of the image.
    void updateImageRegion(const QRegion &area);

    // Shows the outline of the document's selection as it is now.
    void followSelection();
    // Repaints where the marching ants are, for their next step.
    void updateAnts();
    // Every update asked for so far has been painted.
    void painted();
    // The shape being dragged and the floating frame, shown as ants too.
    void setPendingShape(const QPainterPath &shape, int combine);
    void followFloatingFrame();
    const QImage &shownOverlay() const { return overlay; }
    QPainter::CompositionMode shownOverlayMode() const { return overlayMode; }

    Document *document = nullptr;
    Tool *tool = nullptr;
    QMetaObject::Connection cursorConnection;
    float scale = 1.0f;
    bool strokeChanged = false;
    // While the document is busy, presses are refused; a stroke begun before goes on to its
    // release.
    bool pressTaken = false;
    std::function<QImage(const QImage &)> preview;
    std::function<QImage(const QImage &, const std::vector<int> &, const std::vector<int> &)>
        placedPreview;
    PaintWidget *view;

    bool selectionShown = true;
    // The ants' dashes move one step at every tick.
    int antsPhase = 0;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void dropOverlay(QRegion *dirty);
    const QImage &image() const;
    // A new size gives the scene a new rectangle; any other change leaves it as it is.
    void followSize();
    QSize shownSize;

    // The selection's borders, found once per selection, and the pixels along them.
    QVector<QLine> outline;
    QRegion outlineArea;
    // The outline in the view's pixels, for the transform it was made for, and the tiles of the
    // view it crosses: a tick repaints those only.
    void followView();
    QTransform antsTransform;
    bool antsStale = true;
    QVector<QLine> deviceOutline;
    QRegion antsTiles;
    // The view's pictures of the image, taken again where only the ants are repainted (view
    // pixels asked for by the ants alone since the last paint).
    ViewCache viewCache;
    QRegion antsOnly;
    QRegion contentDirty;
    QPainterPath pendingShape;
    int pendingCombine = 0;
    QRect floatingFrame;
    bool frameHandles = false;

    // The overlay shown over the image and its checkerboard. An overlay the canvas owns is a
    // document-sized buffer into which the reported rectangles are copied, so that a tool can go on
    // painting its own buffer without it being shared.
    QImage overlay;
    QPainter::CompositionMode overlayMode = QPainter::CompositionMode_SourceOver;
    QRegion overlayArea;
    bool overlayOwned = false;
};
