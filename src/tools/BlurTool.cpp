#include "BlurTool.h"

#include "StampTool.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>

struct BlurToolPrivate
{
    int radius = 32;
    int pressure = 10;
};

BlurTool::BlurTool(QObject *parent) : Tool(parent), d(new BlurToolPrivate) {}

BlurTool::~BlurTool()
{
    delete d;
}

QCursor BlurTool::cursor()
{
    return StampTool::brushCursor(d->radius, scale);
}

void BlurTool::mousePress(const QPoint &point, Qt::MouseButton)
{
    mouseMove(point); // a click makes one dab
}

void BlurTool::mouseMove(const QPoint &point)
{
    QImage *document = image();
    if (!document)
        return;
    const int radius = d->radius;
    const int h = radius / 2;
    // With no pixel in the brush the dab would paint nothing.
    if (h == 0)
        return;
    const int rimSquared = radius * radius / 4;
    const QRect bounds = document->rect();

    QPixmap brush(radius, radius);
    brush.fill(Qt::transparent);
    QPainter painter(&brush);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    for (int i = -h; i < h; ++i) {
        for (int j = -h; j < h; ++j) {
            const QPoint from(point.x() + i, point.y() + j);
            if (!bounds.contains(from))
                continue;
            const int q = i * i + j * j;
            if (q > rimSquared)
                continue;
            // Read from the live image, so a dab includes the earlier dabs of its stroke.
            pen.setColor(QColor(document->pixel(from) | 0xff000000));
            painter.setPen(pen);
            painter.setOpacity(1.0f - float(q) / float(rimSquared));
            painter.drawPoint(h + i, h + j);
        }
    }

    // The scene and the item are local to the dab; the item owns the effect and is destroyed
    // first, taking itself out of the scene.
    QGraphicsScene scene;
    {
        QGraphicsPixmapItem item(brush);
        QGraphicsBlurEffect *effect = new QGraphicsBlurEffect;
        effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
        effect->setBlurRadius(2.0);
        item.setGraphicsEffect(effect);
        scene.addItem(&item);
        // The scene draws its items at their own opacity, so the blurred picture covers the
        // faded disc whatever opacity the last point left on the painter.
        scene.render(&painter, QRectF(), QRectF(0, 0, radius, radius), Qt::KeepAspectRatio);
        painter.end();
    }

    QPainter documentPainter(paintDevice);
    documentPainter.setOpacity(float(d->pressure) / 20.0f);
    documentPainter.drawPixmap(point - QPoint(h, h), brush);
    documentPainter.end();
    markChanged(QRect(point - QPoint(h, h), brush.size()));
    emit painted(paintDevice);
}

void BlurTool::mouseRelease(const QPoint &)
{
    // Each dab has already announced its change.
}

void BlurTool::setRadius(int radius)
{
    d->radius = radius;
    emit cursorChanged(cursor());
}

void BlurTool::setPressure(int pressure)
{
    d->pressure = pressure;
}
