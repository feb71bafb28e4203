#pragma once

#include "Tool.h"

struct MagicWandToolPrivate;

// Selects the area of similar colour around a left click: the region becomes the document's
// selection (Shift adds to it, Ctrl takes it away); the pixels never change.
class MagicWandTool : public Tool
{
    Q_OBJECT
public:
    explicit MagicWandTool(QObject *parent = nullptr);
    ~MagicWandTool() override;

    void setTolerance(int tolerance);
    void setMatchAll(bool matchAll);

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    // A crosshair: the click picks one pixel's colour.
    QCursor cursor() override;

private:
    MagicWandToolPrivate *d;
};
