#pragma once

#include "Tool.h"

struct BlurToolPrivate;

// Softens the image under a round brush: each dab lifts a faded disc of pixels, blurs it and
// paints it back over the same place at a reduced opacity, so dabs accumulate along a stroke.
class BlurTool : public Tool
{
public:
    explicit BlurTool(QObject *parent = nullptr);
    ~BlurTool() override;

    void mousePress(const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(const QPoint &point) override;
    void mouseRelease(const QPoint &point) override;
    QCursor cursor() override;

    void setRadius(int radius);
    void setPressure(int pressure);

private:
    BlurToolPrivate *d;
};
