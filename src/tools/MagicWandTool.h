#pragma once

#include "Tool.h"

#include <QPolygon>

struct MagicWandToolPrivate;

// Shows the outline of the area of similar colour around a left click as a dashed overlay. The
// main window computes the outline while the signal is being delivered and hands it back through
// setOutline; the document is never changed.
class MagicWandTool : public Tool
{
    Q_OBJECT
public:
    explicit MagicWandTool(QObject *parent = nullptr);
    ~MagicWandTool() override;

    void setTolerance(int tolerance);
    void setMatchAll(bool matchAll);
    void setOutline(const QPolygon &outline);

    void mousePress(const QPoint &point, Qt::MouseButton button) override;

signals:
    void selectPrimaryColor(QPoint point, int tolerance, bool matchAll);

private:
    MagicWandToolPrivate *d;
};
