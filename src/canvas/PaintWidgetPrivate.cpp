#include "PaintWidgetPrivate.h"

#include "CanvasRenderer.h"
#include "LineTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "TextTool.h"
#include "Tool.h"
#include "ToolManager.h"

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

bool snapping = false;
int snapSpacing = 16;

// The pointer's selection corners, the line's ends and the text box land on grid points while
// snapping: the nearest one, not the pixel under the pointer.
QPoint toolPoint(const Tool *tool, const QPointF &scenePos)
{
    if (!snapping)
        return imagePoint(scenePos);
    const ToolManager *tools = ToolManager::instance();
    if (tool != tools->pointerTool() && tool != tools->lineTool() && tool != tools->textTool())
        return imagePoint(scenePos);
    return CanvasRenderer::snapped(scenePos.toPoint(), snapSpacing);
}

// A transparent premultiplied image whose memory is handed out zeroed by the system, so that a
// large one costs nothing until it is written to.
QImage zeroedImage(const QSize &size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    void *data = std::calloc(size_t(bytesPerLine) * size_t(size.height()), 1);
    if (!data)
        return QImage();
    return QImage(static_cast<uchar *>(data), size.width(), size.height(), int(bytesPerLine),
                  QImage::Format_ARGB32_Premultiplied, std::free, data);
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
    // The plain image is shown until the first composition puts the checkerboard behind it.
    checkered = false;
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
    checkered = true;
    view->viewport()->update();
}

void PaintWidgetPrivate::composeRegion(const QRegion &changed)
{
    if (!checkered) {
        compose();
        return;
    }
    QRegion dirty = changed;
    dropOverlay(&dirty);
    updateImageRegion(dirty);
}

void PaintWidgetPrivate::composeWithOverlay(const QImage &overlayImage,
                                            QPainter::CompositionMode mode)
{
    checkered = true;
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
    if (!checkered || overlayImage.size() != image.size() ||
        overlayImage.format() != QImage::Format_ARGB32_Premultiplied ||
        !keepsUnderTransparent(mode)) {
        composeWithOverlay(overlayImage, mode);
        return;
    }
    QRegion dirty;
    if (!overlayOwned || overlayMode != mode) {
        dropOverlay(&dirty);
        overlay = zeroedImage(image.size());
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
    layers.checkered = checkered;
    if (preview)
        layers.preview = &preview;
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
    tool->mousePress(toolPoint(tool, event->scenePos()), event->button());
}

void PaintWidgetPrivate::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    if (tool && pressTaken && (buttons == Qt::LeftButton || buttons == Qt::RightButton))
        tool->mouseMove(toolPoint(tool, event->scenePos()));
}

void PaintWidgetPrivate::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!tool || !pressTaken)
        return;
    pressTaken = false;
    tool->mouseRelease(toolPoint(tool, event->scenePos()));
    if (strokeChanged)
        view->finishChange();
}

void PaintWidgetPrivate::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The second click of a quick pair is a press like any other for the tools.
    mousePressEvent(event);
}

void PaintWidgetPrivate::setSnapping(bool snap, int spacing)
{
    snapping = snap;
    snapSpacing = qMax(1, spacing);
}

bool PaintWidgetPrivate::isSnapping()
{
    return snapping;
}
