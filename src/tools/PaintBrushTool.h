#pragma once

#include "Tool.h"

#include <QColor>
#include <QRect>
#include <QVector>

struct PaintBrushToolPrivate;

// Freehand strokes straight into the image: the left button paints in the primary colour, any other
// in the secondary colour. A round tip draws wide line segments; a square tip lays down a trail of
// filled squares.
class PaintBrushTool : public Tool
{
public:
    explicit PaintBrushTool(QObject *parent = nullptr);
    ~PaintBrushTool() override;

    void setPrimaryColor(const QColor &color);
    void setSecondaryColor(const QColor &color);
    void setWidth(int width);
    void setAntialias(bool antialias);
    void setCapStyle(Qt::PenCapStyle capStyle);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    QCursor cursor() override;

    // The squares a square tip of `width` lays down on the segment from `from` to `to`, in drawing
    // order; the square at `to` itself is left to the next segment.
    static QVector<QRect> squareTrail(const QPoint &from, const QPoint &to, int width);

private:
    PaintBrushToolPrivate *d;
};
