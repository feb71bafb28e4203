#pragma once

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPoint>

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
    virtual QCursor cursor();

    void setPaintDevice(QPaintDevice *device);
    // Called as a document's image goes away: tools are shared and outlive documents, and one
    // still holding the image (the text tool with its text placed) would paint into freed memory.
    static void releasePaintDevice(const QPaintDevice *device);
    void setScale(float scale);

signals:
    void cursorChanged(QCursor cursor);
    void painted(QPaintDevice *paintDevice);
    void overlaid(QPaintDevice *paintDevice, QImage overlayImage, QPainter::CompositionMode mode);

protected:
    // The paint device as an image, or null when there is none or it is not an image.
    QImage *image() const;

    QPaintDevice *paintDevice = nullptr;
    float scale = 1.0f;
};
