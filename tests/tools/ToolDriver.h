#pragma once

#include "Tool.h"

#include <QCursor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QVector>

// Drives a tool on a QImage the way a canvas does: the image becomes the paint device before every
// press, moves reach the tool only while exactly the left or exactly the right button is held, and
// the tool's signals are recorded so that a test can see what a canvas would have seen.
//
//     QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
//     image.fill(Qt::white);
//     ToolDriver drive(&tool, &image);
//     drive.stroke({{5, 5}, {20, 5}, {20, 20}});
//     QVERIFY(drive.strokeChanged);
struct ToolDriver
{
    ToolDriver(Tool *tool, QImage *image) : tool(tool), image(image)
    {
        connections << QObject::connect(tool, &Tool::painted, [this](QPaintDevice *device) {
            // A canvas reacts only to painting on its own image.
            if (device != this->image)
                return;
            ++paintedCount;
            strokeChanged = true;
        });
        connections << QObject::connect(
            tool, &Tool::overlaid,
            [this](QPaintDevice *device, QImage overlayImage, QPainter::CompositionMode mode) {
                if (device != this->image)
                    return;
                ++overlaidCount;
                overlay = overlayImage;
                overlayMode = mode;
            });
        connections << QObject::connect(tool, &Tool::cursorChanged, [this](QCursor newCursor) {
            ++cursorChangedCount;
            cursor = newCursor;
        });
    }

    ~ToolDriver()
    {
        for (const QMetaObject::Connection &connection : qAsConst(connections))
            QObject::disconnect(connection);
    }

    ToolDriver(const ToolDriver &) = delete;
    ToolDriver &operator=(const ToolDriver &) = delete;

    void press(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        tool->setPaintDevice(image);
        strokeChanged = false;
        held = button;
        tool->mousePress(point, button);
    }

    // Forwarded only for a stroke of the left or right button, as the canvas does.
    void move(const QPoint &point)
    {
        if (held == Qt::LeftButton || held == Qt::RightButton)
            tool->mouseMove(point);
    }

    void release(const QPoint &point)
    {
        held = Qt::NoButton;
        tool->mouseRelease(point);
    }

    // Press at the first point, move through the others, release at the last one.
    void stroke(const QVector<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
    {
        if (points.isEmpty())
            return;
        press(points.first(), button);
        for (int i = 1; i < points.size(); ++i)
            move(points.at(i));
        release(points.last());
    }

    void click(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        press(point, button);
        release(point);
    }

    // Clears the recorded signals (not strokeChanged, which the next press clears).
    void resetCounts() { paintedCount = overlaidCount = cursorChangedCount = 0; }

    Tool *tool;
    QImage *image;
    Qt::MouseButton held = Qt::NoButton;

    // What a canvas would know: whether the current stroke painted (it then records one history
    // step at the release), and how often each signal arrived since the driver was made.
    bool strokeChanged = false;
    int paintedCount = 0;
    int overlaidCount = 0;
    int cursorChangedCount = 0;
    QImage overlay;
    QPainter::CompositionMode overlayMode = QPainter::CompositionMode_SourceOver;
    QCursor cursor;

private:
    QList<QMetaObject::Connection> connections;
};

// Bounding rectangle of the pixels of `image` that differ from `background`; empty if none do.
inline QRect changedRect(const QImage &image, const QColor &background)
{
    const QRgb bg = background.rgba();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] == bg)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixels of `image` that are not fully transparent.
inline QRegion nonTransparent(const QImage &image)
{
    QRegion region;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                region += QRect(x, y, 1, 1);
    return region;
}

// Number of pixels of `image` that are exactly `color`.
inline int countPixels(const QImage &image, const QColor &color)
{
    const QRgb wanted = color.rgba();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            count += line[x] == wanted;
    }
    return count;
}
