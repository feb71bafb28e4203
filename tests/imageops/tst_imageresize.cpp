/*
 * Checks that resizing gives the exact size asked for, keeps the image format, blends no colours
 * without smoothing, and yields a null image when a side is zero or negative.
 */
#include "ImageResize.h"

#include <QtTest>

class TestImageResize : public QObject
{
    Q_OBJECT
private slots:
    void exactSizeWithoutSmoothing();
    void emptySizeGivesNoImage_data();
    void emptySizeGivesNoImage();
};

void TestImageResize::exactSizeWithoutSmoothing()
{
    // Stripes of two colours: nearest-neighbour sampling invents no colour between them.
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    // Columns 0 to 2 are blue, 3 to 5 red, and so on. Halving the width puts columns 2 and 3 under
    // one result pixel, so averaging them would give purple and fail the colour check.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, (x / 3) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QImage result = ImageResize::resized(image, QSize(400, 100));
    QCOMPARE(result.size(), QSize(400, 100));
    QCOMPARE(result.format(), image.format());
    for (int x = 0; x < result.width(); ++x) {
        const QRgb pixel = result.pixel(x, 50);
        QVERIFY(pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 0, 255));
    }
    QCOMPARE(ImageResize::resized(image, QSize(1, 1)).size(), QSize(1, 1));
}

void TestImageResize::emptySizeGivesNoImage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("zero width") << QSize(0, 100);
    QTest::newRow("zero height") << QSize(100, 0);
    // QSize(-1, -1) equals a default-constructed QSize, which Qt calls invalid.
    QTest::newRow("cancelled dialog") << QSize(-1, -1);
}

void TestImageResize::emptySizeGivesNoImage()
{
    QFETCH(QSize, size);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QVERIFY(ImageResize::resized(image, size).isNull());
}

QTEST_GUILESS_MAIN(TestImageResize)
#include "tst_imageresize.moc"
