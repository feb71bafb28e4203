#pragma once

#include "Tool.h"

#include <QColor>

struct SprayCanToolPrivate;

// Lays down random discs of dots around the mouse position while a button is held, also when the
// mouse stands still.
class SprayCanTool : public Tool
{
public:
    explicit SprayCanTool(QObject *parent = nullptr);
    ~SprayCanTool() override;

    void setPrimaryColor(QColor color);
    void setSecondaryColor(QColor color);
    void setSize(int size);
    void setPressure(int pressure);
    void setDispersion(int dispersion);
    void setRainbow(bool rainbow);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;

protected:
    void timerEvent(QTimerEvent *event) override;
    void forget(const ToolEnvironment *env) override;

private:
    void buildDisc();

    SprayCanToolPrivate *d;
};
