#pragma once

#include "CanvasRenderer.h"

#include <QGraphicsScene>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QRegion>

class PaintWidget;
class Tool;

// The scene of one canvas: holds the document image, shows it over a checkerboard with the
// current tool's overlay, and hands mouse and key input to the tool in image coordinates.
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

    void setInitialImage(const QImage &newImage);
    void replaceImage(const QImage &newImage);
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

    QString filePath;
    QImage image;
    Tool *tool = nullptr;
    QMetaObject::Connection paintedConnection;
    QMetaObject::Connection overlaidConnection;
    QMetaObject::Connection cursorConnection;
    float scale = 1.0f;
    bool strokeChanged = false;
    // While busy, presses are refused; a stroke begun before goes on to its release.
    bool busy = false;
    bool pressTaken = false;
    std::function<QImage(const QImage &)> preview;
    PaintWidget *view;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void dropOverlay(QRegion *dirty);

    // What is shown: the checkerboard once anything was composed, and the overlay. An overlay
    // the canvas owns is a document-sized buffer into which the reported rectangles are copied,
    // so that a tool can go on painting its own buffer without it being shared.
    bool checkered = false;
    QImage overlay;
    QPainter::CompositionMode overlayMode = QPainter::CompositionMode_SourceOver;
    QRegion overlayArea;
    bool overlayOwned = false;
};
