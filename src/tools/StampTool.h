#pragma once

#include "Tool.h"

struct StampToolPrivate;

// The clone stamp: Ctrl+click picks the source, a stroke copies a disc around the source onto
// the place under the cursor. Pixels come from a snapshot taken at the press, so a stroke never
// copies its own output.
class StampTool : public Tool
{
public:
    explicit StampTool(QObject *parent = nullptr);
    ~StampTool() override;

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    void keyPress(ToolEnvironment &env, QKeyEvent *event) override;
    void keyRelease(ToolEnvironment &env, QKeyEvent *event) override;
    QCursor cursor() override;

    void setRadius(int radius);
    void setPressure(int pressure);
    void setStep(int step);
    void setFixed(bool fixed);
    void setPrecise(bool precise);
    void setDiffuse(bool diffuse);

private:
    StampToolPrivate *d;
};
