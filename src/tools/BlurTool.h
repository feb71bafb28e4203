#pragma once

#include "Tool.h"

struct BlurToolPrivate;

// Softens the image under a round brush: each dab mixes the pixels of a disc with their blurred
// neighbourhood, fully at the centre and fading to nothing at the rim, at a strength of up to a
// half, so dabs accumulate along a stroke. Only the image's own pixels are averaged (the image's
// edge is repeated beyond it), in premultiplied colour, so an edge softens into the colours on its
// two sides and transparent pixels stay as transparent as their neighbourhood.
class BlurTool : public Tool
{
public:
    explicit BlurTool(QObject *parent = nullptr);
    ~BlurTool() override;

    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button) override;
    void mouseMove(ToolEnvironment &env, const QPoint &point) override;
    void mouseRelease(ToolEnvironment &env, const QPoint &point) override;
    QCursor cursor() override;

    void setRadius(int radius);
    void setPressure(int pressure);

private:
    BlurToolPrivate *d;
};
