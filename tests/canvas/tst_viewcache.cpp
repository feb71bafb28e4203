// The view's kept pictures: taken again only while what they show is unchanged, so a repaint of
// the marching ants never shows pixels of an image as it was before.

#include "CanvasRenderer.h"
#include "ViewCache.h"

#include <QPainter>
#include <QtTest>

namespace {

QImage picture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qPremultiply(qRgba((x * 7) % 256, (y * 5) % 256, (x ^ y) % 256,
                                              x < size.width() / 5 ? 90 : 255)));
    return image;
}

// The view of `layers` under `scale`, drawn part by part as a paint event draws its region.
QImage drawn(const CanvasRenderer::Layers &layers, qreal scale, const QSize &viewSize)
{
    QImage view(viewSize, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::darkGray);
    QPainter painter(&view);
    painter.setWorldTransform(QTransform::fromTranslate(7, 5).scale(scale, scale));
    for (const QRect &part : {QRect(0, 0, viewSize.width() / 2, viewSize.height()),
                              QRect(viewSize.width() / 2, 0,
                                    viewSize.width() - viewSize.width() / 2, viewSize.height())})
        CanvasRenderer::draw(&painter, layers, part);
    return view;
}

} // namespace

class TestViewCache : public QObject
{
    Q_OBJECT
private slots:
    void reusedOnlyWhileUnchanged_data();
    void reusedOnlyWhileUnchanged();
};

void TestViewCache::reusedOnlyWhileUnchanged_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("change");
    for (qreal scale : {1.0, 0.25, 3.0}) {
        for (const char *change : {"nothing", "a pixel", "the overlay", "the zoom"})
            QTest::newRow(qPrintable(QString("%1 at %2").arg(change).arg(scale)))
                << scale << QString(change);
    }
}

void TestViewCache::reusedOnlyWhileUnchanged()
{
    QFETCH(qreal, scale);
    QFETCH(QString, change);
    const QSize viewSize(220, 150);
    QImage image = picture(QSize(400, 300));
    QImage overlay(image.size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    ViewCache cache;
    CanvasRenderer::Layers layers;
    layers.image = &image;
    layers.overlay = &overlay;
    layers.overlayArea = image.rect();
    layers.cache = &cache;
    layers.reusable = QRegion(QRect(QPoint(0, 0), viewSize));
    const QImage first = drawn(layers, scale, viewSize);

    qreal shownScale = scale;
    if (change == "a pixel") {
        // Inside the part of the image the view shows at every scale.
        for (int y = 10; y < 14; ++y)
            for (int x = 20; x < 24; ++x)
                image.setPixel(x, y, qRgb(255, 255, 255));
    } else if (change == "the overlay") {
        QPainter(&overlay).fillRect(QRect(16, 8, 12, 10), QColor(200, 0, 0));
    } else if (change == "the zoom") {
        shownScale = scale * 2;
    }
    const QImage again = drawn(layers, shownScale, viewSize);
    CanvasRenderer::Layers fresh = layers;
    fresh.cache = nullptr;
    QCOMPARE(again, drawn(fresh, shownScale, viewSize));
    if (change == "nothing")
        QCOMPARE(again, first);
    else
        QVERIFY(again != first);
}

QTEST_MAIN(TestViewCache)
#include "tst_viewcache.moc"
