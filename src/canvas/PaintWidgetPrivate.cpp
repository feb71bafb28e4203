#include "PaintWidgetPrivate.h"

#include "OverlayBuffer.h"
#include "PaintWidget.h"
#include "Tool.h"

#include <QGraphicsSceneMouseEvent>

#include <cstdlib>
#include <cstring>

namespace {

// Image points are the scene position truncated toward zero; points beside the image pass as they
// are.
QPoint imagePoint(const QPointF &scenePos)
{
    return QPoint(int(scenePos.x()), int(scenePos.y()));
}

// Modes in which a transparent overlay pixel leaves the picture as it is, so that only the
// reported rectangle needs composing.
bool keepsUnderTransparent(QPainter::CompositionMode mode)
{
    return mode == QPainter::CompositionMode_SourceOver ||
           mode == QPainter::CompositionMode_Difference;
}

} // namespace

PaintWidgetPrivate::PaintWidgetPrivate(PaintWidget *owner) : QGraphicsScene(owner), view(owner)
{
    owner->setScene(this);
}

void PaintWidgetPrivate::setInitialImage(const QImage &newImage)
{
    image = newImage;
    view->setSceneRect(image.rect());
    view->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    view->viewport()->update();
}

void PaintWidgetPrivate::replaceImage(const QImage &newImage)
{
    if (newImage.size() != image.size())
        view->setSceneRect(newImage.rect());
    image = newImage;
    compose();
}

void PaintWidgetPrivate::dropOverlay(QRegion *dirty)
{
    if (overlay.isNull())
        return;
    *dirty += overlayArea;
    overlay = QImage();
    overlayArea = QRegion();
    overlayOwned = false;
}

void PaintWidgetPrivate::compose()
{
    QRegion ignored;
    dropOverlay(&ignored);
    view->viewport()->update();
}

void PaintWidgetPrivate::composeRegion(const QRegion &changed)
{
    QRegion dirty = changed;
    dropOverlay(&dirty);
    updateImageRegion(dirty);
}

void PaintWidgetPrivate::composeWithOverlay(const QImage &overlayImage,
                                            QPainter::CompositionMode mode)
{
    overlay = overlayImage;
    overlayMode = mode;
    overlayArea = overlayImage.rect();
    overlayOwned = false;
    view->viewport()->update();
}

void PaintWidgetPrivate::composeOverlayRegion(const QImage &overlayImage,
                                              QPainter::CompositionMode mode,
                                              const QRegion &changed)
{
    if (overlayImage.size() != image.size() ||
        overlayImage.format() != QImage::Format_ARGB32_Premultiplied ||
        !keepsUnderTransparent(mode)) {
        composeWithOverlay(overlayImage, mode);
        return;
    }
    QRegion dirty;
    if (!overlayOwned || overlayMode != mode) {
        dropOverlay(&dirty);
        overlay = OverlayBuffer::zeroedImage(image.size());
        if (overlay.isNull()) {
            composeWithOverlay(overlayImage, mode);
            return;
        }
        overlayOwned = true;
        overlayMode = mode;
    }
    // Outside the reported area both the new overlay and the one shown are transparent.
    const QRegion area = changed & image.rect();
    const qsizetype stride = overlay.bytesPerLine();
    uchar *bits = overlay.bits();
    for (const QRect &rect : area) {
        const size_t offset = size_t(rect.left()) * 4;
        const size_t length = size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(bits + y * stride + offset, overlayImage.constScanLine(y) + offset, length);
    }
    dirty += overlayArea;
    dirty += area;
    overlayArea = area;
    updateImageRegion(dirty);
}

void PaintWidgetPrivate::updateImageRegion(const QRegion &area)
{
    const QTransform transform = view->viewportTransform();
    QRegion onScreen;
    for (const QRect &rect : area)
        onScreen += CanvasRenderer::deviceRect(transform, rect);
    if (!onScreen.isEmpty())
        view->viewport()->update(onScreen);
}

void PaintWidgetPrivate::drawBackground(QPainter *painter, const QRectF &rect)
{
    CanvasRenderer::Layers layers;
    layers.image = &image;
    if (preview)
        layers.preview = &preview;
    if (placedPreview)
        layers.placedPreview = &placedPreview;
    if (!overlay.isNull()) {
        layers.overlay = &overlay;
        layers.overlayArea = overlayArea.boundingRect();
        layers.overlayMode = overlayMode;
    }
    // In a paint event of the view only its exposed region is drawn, rectangle by rectangle;
    // otherwise the whole rectangle asked for.
    const QRegion region = view->paintRegion.isEmpty()
                               ? QRegion(painter->worldTransform().mapRect(rect).toAlignedRect())
                               : view->paintRegion;
    for (const QRect &part : region)
        CanvasRenderer::draw(painter, layers, part);
}

void PaintWidgetPrivate::keyPressEvent(QKeyEvent *event)
{
    if (tool && !busy)
        tool->keyPress(event);
}

void PaintWidgetPrivate::keyReleaseEvent(QKeyEvent *event)
{
    if (tool && !busy)
        tool->keyRelease(event);
}

void PaintWidgetPrivate::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressTaken = tool && !busy;
    if (!pressTaken)
        return;
    // Tools are shared by all canvases: point this one at our image before every stroke.
    tool->setPaintDevice(&image);
    strokeChanged = false;
    tool->mousePress(imagePoint(event->scenePos()), event->button());
}

void PaintWidgetPrivate::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    if (tool && pressTaken && (buttons == Qt::LeftButton || buttons == Qt::RightButton))
        tool->mouseMove(imagePoint(event->scenePos()));
}

void PaintWidgetPrivate::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!tool || !pressTaken)
        return;
    pressTaken = false;
    tool->mouseRelease(imagePoint(event->scenePos()));
    if (strokeChanged)
        view->finishChange();
}

void PaintWidgetPrivate::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The second click of a quick pair is a press like any other for the tools.
    mousePressEvent(event);
}
