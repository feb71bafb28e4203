#pragma once

#include "Tool.h"

#include <QColor>

struct LineToolPrivate;

// Draws one straight line per drag, optionally with arrowheads. The line is previewed in an overlay
// while dragging and painted into the document at the release.
class LineTool : public Tool
{
    Q_OBJECT
public:
    explicit LineTool(QObject *parent = nullptr);
    ~LineTool() override;

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    QCursor cursor() override;

public slots:
    void setPrimaryColor(QColor color);
    void setSecondaryColor(QColor color);
    void setWidth(int width);
    void setAntialias(bool antialias);
    void setOpacity(int opacity);
    void setStyle(int style);
    void setArrowStyle(int arrowStyle);
    // Draws one arrowhead with its tip at `to`, pointing away from `from`; pOutMedian receives the
    // point where the shaft has to end so that its cap does not blunt the tip.
    void drawArrow(QPainter &painter, QPoint from, QPoint to, QPoint &pOutMedian);

private:
    QPen currentPen() const;
    QRect drawLine(QPainter &painter);

    LineToolPrivate *d;
};
