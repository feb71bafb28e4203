#pragma once

#include <QGraphicsScene>
#include <QImage>
#include <QMetaObject>
#include <QPainter>

class PaintWidget;
class QGraphicsPixmapItem;
class Tool;

// The scene of one canvas: holds the document image, shows it over a checkerboard with the
// current tool's overlay, and hands mouse and key input to the tool in image coordinates.
class PaintWidgetPrivate : public QGraphicsScene
{
public:
    explicit PaintWidgetPrivate(PaintWidget *view);

    void setInitialImage(const QImage &newImage);
    void replaceImage(const QImage &newImage);
    void compose();
    void composeWithOverlay(const QImage &overlayImage, QPainter::CompositionMode mode);

    QString filePath;
    QImage image;
    Tool *tool = nullptr;
    QMetaObject::Connection paintedConnection;
    QMetaObject::Connection overlaidConnection;
    QMetaObject::Connection cursorConnection;
    QGraphicsPixmapItem *pixmapItem = nullptr;
    float scale = 1.0f;
    bool strokeChanged = false;
    PaintWidget *view;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QImage composeBase() const;
};
