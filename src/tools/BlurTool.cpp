#include "BlurTool.h"

#include "DiscBrush.h"

#include <QPainter>

struct BlurToolPrivate
{
    DiscBrush brush;
    int pressure = 10;
};

BlurTool::BlurTool(QObject *parent) : Tool(parent), d(new BlurToolPrivate) {}

BlurTool::~BlurTool()
{
    delete d;
}

QCursor BlurTool::cursor()
{
    return d->brush.cursor(scale);
}

void BlurTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton)
{
    mouseMove(env, point); // a click makes one dab
}

namespace {

// The binomial kernel 1 4 6 4 1: close to a Gaussian of two pixels' reach.
constexpr int kernelReach = 2;
constexpr int kernel[2 * kernelReach + 1] = {1, 4, 6, 4, 1};
constexpr int kernelSum = 16;

// A premultiplied pixel of exact channels, each rounded so that the colour it stands for is as
// close as it can be at the rounded alpha: rounded apart, a faint pixel's colour would drift by
// many levels over the dabs of a stroke.
QRgb premultiplied(float alpha, float red, float green, float blue)
{
    const int a = qBound(0, qRound(alpha), 255);
    if (a == 0 || alpha <= 0.0f)
        return 0;
    const float scale = float(a) / alpha;
    const auto channel = [a, scale](float value) { return qBound(0, qRound(value * scale), a); };
    return qRgba(channel(red), channel(green), channel(blue), a);
}

// `pixels` blurred along x or y, each pixel's neighbours taken from within the image, whose edge
// is repeated: nothing from outside it is averaged in.
QImage blurredAlong(const QImage &pixels, bool alongX)
{
    QImage result(pixels.size(), pixels.format());
    const int width = pixels.width();
    const int height = pixels.height();
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int sums[4] = {0, 0, 0, 0};
            for (int k = -kernelReach; k <= kernelReach; ++k) {
                const int sx = alongX ? qBound(0, x + k, width - 1) : x;
                const int sy = alongX ? y : qBound(0, y + k, height - 1);
                const QRgb pixel = reinterpret_cast<const QRgb *>(pixels.constScanLine(sy))[sx];
                const int weight = kernel[k + kernelReach];
                sums[0] += qAlpha(pixel) * weight;
                sums[1] += qRed(pixel) * weight;
                sums[2] += qGreen(pixel) * weight;
                sums[3] += qBlue(pixel) * weight;
            }
            out[x] = premultiplied(float(sums[0]) / kernelSum, float(sums[1]) / kernelSum,
                                   float(sums[2]) / kernelSum, float(sums[3]) / kernelSum);
        }
    }
    return result;
}

float mixed(int from, int to, float weight)
{
    return float(from) + float(to - from) * weight;
}

} // namespace

void BlurTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    QImage *document = env.image();
    if (!document)
        return;
    const DiscBrush &disc = d->brush;
    // With no pixel in the brush the dab would paint nothing.
    if (disc.isEmpty())
        return;
    const QRect area = disc.area(point) & document->rect();
    if (area.isEmpty())
        return;
    // The neighbourhood the blur reads, within the image. Read from the live image, so a dab
    // includes the earlier dabs of its stroke.
    const QRect reach =
        area.adjusted(-kernelReach, -kernelReach, kernelReach, kernelReach) & document->rect();
    const QImage around =
        document->copy(reach).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage blurred = blurredAlong(blurredAlong(around, true), false);

    const QPoint origin = area.topLeft() - reach.topLeft();
    QImage patch = around.copy(QRect(origin, area.size()));
    const float strength = float(d->pressure) / 20.0f;
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(patch.scanLine(y));
        const auto *soft = reinterpret_cast<const QRgb *>(blurred.constScanLine(y + origin.y()));
        for (int x = 0; x < area.width(); ++x) {
            const QPoint offset = area.topLeft() + QPoint(x, y) - point;
            const int q = offset.x() * offset.x() + offset.y() * offset.y();
            if (!disc.contains(q))
                continue;
            const float weight = strength * (1.0f - float(q) / float(disc.rimSquared()));
            const QRgb from = line[x];
            const QRgb to = soft[x + origin.x()];
            line[x] = qRgba(
                mixed(qRed(from), qRed(to), weight), mixed(qGreen(from), qGreen(to), weight),
                mixed(qBlue(from), qBlue(to), weight), mixed(qAlpha(from), qAlpha(to), weight));
        }
    }

    QPainter painter(env.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), patch);
    painter.end();
    reportPainted(env, area);
}

void BlurTool::mouseRelease(ToolEnvironment &, const QPoint &)
{
    // Each dab has already announced its change.
}

void BlurTool::setRadius(int radius)
{
    d->brush.setRadius(radius);
    emit cursorChanged(cursor());
}

void BlurTool::setPressure(int pressure)
{
    d->pressure = pressure;
}
