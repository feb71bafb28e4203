#pragma once

#include "Tool.h"
#include "ToolEnvironment.h"

#include <QFont>
#include <QKeyEvent>
#include <QPainterPath>
#include <functional>

#include <QCursor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QVector>

// A tool environment over a bare QImage, without a document or a canvas: it records what a
// canvas would be told, so that a test sees what the tool reported. `document` may be set for the
// tools that work on one (the wand's selection, the pointer's crop).
struct FakeToolEnvironment : ToolEnvironment
{
    explicit FakeToolEnvironment(QImage *image = nullptr) : target(image) {}

    Document *document() override { return doc; }
    QImage *image() override { return target; }
    QRect selectionBounds() const override { return bounds; }
    Qt::KeyboardModifiers modifiers() const override { return keys; }
    float scale() const override { return zoom; }
    int gridSpacing() const override { return grid; }
    QColor primaryColor() const override { return primary; }
    QColor secondaryColor() const override { return secondary; }
    void setPrimaryColor(const QColor &color) override
    {
        primary = color;
        ++coloursSet;
    }
    void setSecondaryColor(const QColor &color) override
    {
        secondary = color;
        ++coloursSet;
    }

    void painted(const QRegion &changed, bool) override
    {
        ++paintedCount;
        strokeChanged = true;
        paintedRegion += changed;
        if (onPainted)
            onPainted(changed);
    }
    void overlaid(const QImage &image, QPainter::CompositionMode mode,
                  const QRegion &changed) override
    {
        ++overlaidCount;
        overlay = image;
        overlayMode = mode;
        overlaidRegion = changed;
        overlayKnown = true;
        if (onOverlaid)
            onOverlaid(image, &changed);
    }
    void overlaidEverywhere(const QImage &image, QPainter::CompositionMode mode) override
    {
        ++overlaidCount;
        overlay = image;
        overlayMode = mode;
        overlaidRegion = QRegion();
        overlayKnown = false;
        if (onOverlaid)
            onOverlaid(image, nullptr);
    }
    void selectionShaped(const QPainterPath &path, int how, bool done) override
    {
        shape = path;
        combine = how;
        finished = done;
        ++shapedCount;
        if (onShaped)
            onShaped(path, how, done);
    }
    void fill(const QPoint &point, const QColor &color, int tolerance) override
    {
        fills.append({point, color, tolerance});
    }
    void paste() override { ++pasteCount; }
    bool editText(QString *text, QFont *font, QColor *) override
    {
        ++editCount;
        editedText = *text;
        editedFont = *font;
        return false;
    }

    // Called with each report, for a test that checks them as they come.
    std::function<void(const QRegion &changed)> onPainted;
    // `changed` null for an overlay whose extent the tool did not bound.
    std::function<void(const QImage &overlay, const QRegion *changed)> onOverlaid;
    std::function<void(const QPainterPath &shape, int combine, bool finished)> onShaped;

    QImage *target;
    Document *doc = nullptr;
    QRect bounds;
    Qt::KeyboardModifiers keys;
    float zoom = 1.0f;
    int grid = 0;
    QColor primary = Qt::black;
    QColor secondary = Qt::white;
    int coloursSet = 0;

    bool strokeChanged = false;
    int paintedCount = 0;
    int overlaidCount = 0;
    QRegion paintedRegion;
    QRegion overlaidRegion;
    // False after an overlay whose extent the tool did not bound.
    bool overlayKnown = true;
    QImage overlay;
    QPainter::CompositionMode overlayMode = QPainter::CompositionMode_SourceOver;
    QPainterPath shape;
    int combine = 0;
    bool finished = false;
    int shapedCount = 0;
    struct Fill
    {
        QPoint point;
        QColor color;
        int tolerance;
    };
    QVector<Fill> fills;
    int pasteCount = 0;
    int editCount = 0;
    QString editedText;
    QFont editedFont;
};

// Drives a tool on a QImage the way a canvas does: moves reach the tool only while exactly the
// left or exactly the right button is held, and what the tool reports is recorded so that a test
// can see what a canvas would have seen.
//
//     QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
//     image.fill(Qt::white);
//     ToolDriver drive(&tool, &image);
//     drive.stroke({{5, 5}, {20, 5}, {20, 20}});
//     QVERIFY(drive.strokeChanged);
struct ToolDriver
{
    ToolDriver(Tool *tool, QImage *image)
        : tool(tool), image(image), env(image), paintedCount(env.paintedCount),
          overlaidCount(env.overlaidCount), overlay(env.overlay), overlayMode(env.overlayMode)
    {
        connection = QObject::connect(tool, &Tool::cursorChanged, [this](QCursor newCursor) {
            ++cursorChangedCount;
            cursor = newCursor;
        });
    }

    ~ToolDriver()
    {
        QObject::disconnect(connection);
        Tool::forgetEnvironment(&env);
    }

    ToolDriver(const ToolDriver &) = delete;
    ToolDriver &operator=(const ToolDriver &) = delete;

    void press(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        env.strokeChanged = false;
        strokeChanged = false;
        held = button;
        tool->mousePress(env, point, button);
        strokeChanged = env.strokeChanged;
    }

    // Forwarded only for a stroke of the left or right button, as the canvas does.
    void move(const QPoint &point)
    {
        if (held == Qt::LeftButton || held == Qt::RightButton)
            tool->mouseMove(env, point);
        strokeChanged = env.strokeChanged;
    }

    void release(const QPoint &point)
    {
        held = Qt::NoButton;
        tool->mouseRelease(env, point);
        strokeChanged = env.strokeChanged;
    }

    void key(QKeyEvent *event)
    {
        if (event->type() == QEvent::KeyRelease)
            tool->keyRelease(env, event);
        else
            tool->keyPress(env, event);
    }

    void commit()
    {
        tool->commit(env);
        strokeChanged = env.strokeChanged;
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

    // Clears the recorded reports (not strokeChanged, which the next press clears).
    void resetCounts() { paintedCount = overlaidCount = cursorChangedCount = 0; }

    Tool *tool;
    QImage *image;
    FakeToolEnvironment env;
    Qt::MouseButton held = Qt::NoButton;

    // What a canvas would know: whether the current stroke painted (it then records one history
    // step at the release), and how often the tool reported since the driver was made.
    bool strokeChanged = false;
    int &paintedCount;
    int &overlaidCount;
    int cursorChangedCount = 0;
    QImage &overlay;
    QPainter::CompositionMode &overlayMode;
    QCursor cursor;

private:
    QMetaObject::Connection connection;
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
