#pragma once

#include "Tool.h"

#include <QColor>
#include <QPixmap>

struct PaintBrushAdvToolPrivate;

// Paints with a textured tip: a brush picture, recoloured to the stroke colour at each press, is
// stamped along the mouse path.
class PaintBrushAdvTool : public Tool
{
public:
    explicit PaintBrushAdvTool(QObject *parent = nullptr);
    ~PaintBrushAdvTool() override;

    void setPrimaryColor(QColor color);
    void setSecondaryColor(QColor color);
    void setWidth(int width);
    void setBrushPixmap(QPixmap pixmap);
    void setPressure(int pressure);
    void setFade(bool fade);
    void setStep(int step);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    QCursor cursor() override;

private:
    void tryStamp(QPainter &painter, int x, int y, const QPoint &moveEnd, int offset);

    PaintBrushAdvToolPrivate *d;
};
