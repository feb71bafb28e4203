#include "BlurTool.h"

#include "DiscBrush.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>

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

void BlurTool::mousePress(const QPoint &point, Qt::MouseButton)
{
    mouseMove(point); // a click makes one dab
}

void BlurTool::mouseMove(const QPoint &point)
{
    QImage *document = image();
    if (!document)
        return;
    const DiscBrush &disc = d->brush;
    // With no pixel in the brush the dab would paint nothing.
    if (disc.isEmpty())
        return;
    const QRect bounds = document->rect();

    QPixmap brush(disc.size());
    brush.fill(Qt::transparent);
    QPainter painter(&brush);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    disc.forEachOffset([&](const QPoint &offset, int q) {
        const QPoint from = point + offset;
        if (!bounds.contains(from) || !disc.contains(q))
            return;
        // Read from the live image, so a dab includes the earlier dabs of its stroke.
        pen.setColor(QColor(document->pixel(from) | 0xff000000));
        painter.setPen(pen);
        painter.setOpacity(1.0f - float(q) / float(disc.rimSquared()));
        painter.drawPoint(disc.pixel(offset));
    });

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
        scene.render(&painter, QRectF(), QRectF(QPointF(0, 0), disc.size()), Qt::KeepAspectRatio);
        painter.end();
    }

    QPainter documentPainter(paintDevice);
    documentPainter.setOpacity(float(d->pressure) / 20.0f);
    documentPainter.drawPixmap(disc.area(point).topLeft(), brush);
    documentPainter.end();
    reportPainted(disc.area(point));
}

void BlurTool::mouseRelease(const QPoint &)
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
