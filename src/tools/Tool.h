#pragma once

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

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

    // For the canvas, while it handles painted() or overlaid(): the area the tool reported for
    // this change. False when it reported none (or painted on another image since), so that the
    // canvas redraws everything; an empty area means that nothing changed. Clears the report.
    bool takeChangedRegion(QRegion *region);

signals:
    void cursorChanged(QCursor cursor);
    void painted(QPaintDevice *paintDevice);
    void overlaid(QPaintDevice *paintDevice, QImage overlayImage, QPainter::CompositionMode mode);

protected:
    // The paint device as an image, or null when there is none or it is not an image.
    QImage *image() const;

    // Reports, before emitting painted() or overlaid(), where that change lies in image pixels, so
    // that the canvas redraws and records only that. For painted(): every pixel the tool changed.
    // For overlaid(): every pixel that is not transparent in the new overlay or was not
    // transparent in the previous one. Several reports before one signal add up. A tool that
    // reports at all reports before each of its signals; one that never reports is always redrawn
    // in full.
    void markChanged(const QRect &rect);

    QPaintDevice *paintDevice = nullptr;
    float scale = 1.0f;

private:
    QRegion changedRegion;
    bool changeReported = false;
    // Reports about one image say nothing about another.
    bool deviceChanged = false;
};
