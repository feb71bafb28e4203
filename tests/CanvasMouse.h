#pragma once

// Mouse input for a canvas as the user gives it: events straight to the viewport, with exact
// buttons, at image pixel coordinates whatever the zoom.

#include "PaintWidget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <cmath>

// The view position whose scene position falls inside the pixel `imagePoint`: at some zooms and
// offsets the rounded mapping lands on a neighbour, so the neighbourhood is searched.
inline QPoint canvasViewPos(PaintWidget *canvas, const QPoint &imagePoint)
{
    const QPoint guess = canvas->mapFromScene(QPointF(imagePoint) + QPointF(0.5, 0.5));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPointF scene = canvas->mapToScene(guess + QPoint(dx, dy));
            if (QPoint(int(std::floor(scene.x())), int(std::floor(scene.y()))) == imagePoint)
                return guess + QPoint(dx, dy);
        }
    }
    return guess;
}

inline void canvasSend(PaintWidget *canvas, QEvent::Type type, const QPoint &imagePoint,
                       Qt::MouseButton button, Qt::MouseButtons held,
                       Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    const QPoint pos = canvasViewPos(canvas, imagePoint);
    QMouseEvent event(type, pos, canvas->viewport()->mapToGlobal(pos), button, held, keys);
    QApplication::sendEvent(canvas->viewport(), &event);
}

// Press at the first point, move through the others, release at the last.
inline void canvasStroke(PaintWidget *canvas, const QVector<QPoint> &points,
                         Qt::MouseButton button = Qt::LeftButton,
                         Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    canvasSend(canvas, QEvent::MouseButtonPress, points.first(), button, button, keys);
    for (int i = 1; i < points.size(); ++i)
        canvasSend(canvas, QEvent::MouseMove, points.at(i), Qt::NoButton, button, keys);
    canvasSend(canvas, QEvent::MouseButtonRelease, points.last(), button, Qt::NoButton, keys);
}

inline void canvasClick(PaintWidget *canvas, const QPoint &imagePoint,
                        Qt::MouseButton button = Qt::LeftButton)
{
    canvasStroke(canvas, {imagePoint}, button);
}

// Right-clicks the canvas, notes the entries of the menu that opens and triggers the one named
// `choice` (none when empty).
inline QStringList canvasContextMenu(PaintWidget *canvas, const QPoint &imagePoint,
                                     const QString &choice = QString())
{
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries << action->text();
        for (QAction *action : menu->actions())
            if (action->text() == choice)
                action->trigger();
        menu->close();
    });
    canvasClick(canvas, imagePoint, Qt::RightButton);
    return entries;
}
