#include "PaintWidgetPrivate.h"

#include "PaintWidget.h"
#include "Tool.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>

namespace {

// Image points are the scene position truncated toward zero; points beside the image pass as they
// are.
QPoint imagePoint(const QPointF &scenePos)
{
    return QPoint(int(scenePos.x()), int(scenePos.y()));
}

const QImage &checkerTile()
{
    static const QImage tile(QStringLiteral(":/pixmaps/pixmaps/checkers.png"));
    return tile;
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
    pixmapItem = addPixmap(QPixmap::fromImage(image));
    view->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
}

void PaintWidgetPrivate::replaceImage(const QImage &newImage)
{
    if (newImage.size() != image.size())
        view->setSceneRect(newImage.rect());
    image = newImage;
    compose();
}

QImage PaintWidgetPrivate::composeBase() const
{
    QImage picture(image.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(picture.rect(), QBrush(checkerTile()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, image);
    return picture;
}

void PaintWidgetPrivate::compose()
{
    pixmapItem->setPixmap(QPixmap::fromImage(composeBase()));
}

void PaintWidgetPrivate::composeWithOverlay(const QImage &overlayImage,
                                            QPainter::CompositionMode mode)
{
    QImage picture = composeBase();
    {
        QPainter painter(&picture);
        painter.setCompositionMode(mode);
        painter.drawImage(0, 0, overlayImage);
    }
    pixmapItem->setPixmap(QPixmap::fromImage(picture));
}

void PaintWidgetPrivate::keyPressEvent(QKeyEvent *event)
{
    if (tool)
        tool->keyPress(event);
}

void PaintWidgetPrivate::keyReleaseEvent(QKeyEvent *event)
{
    if (tool)
        tool->keyRelease(event);
}

void PaintWidgetPrivate::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!tool)
        return;
    // Tools are shared by all canvases: point this one at our image before every stroke.
    tool->setPaintDevice(&image);
    strokeChanged = false;
    tool->mousePress(imagePoint(event->scenePos()), event->button());
}

void PaintWidgetPrivate::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    if (tool && (buttons == Qt::LeftButton || buttons == Qt::RightButton))
        tool->mouseMove(imagePoint(event->scenePos()));
}

void PaintWidgetPrivate::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!tool)
        return;
    tool->mouseRelease(imagePoint(event->scenePos()));
    if (strokeChanged) {
        view->onContentChanged();
        emit view->contentChanged();
    }
}
