// The project's own swirl and point operations give what the library's calls give, within one
// level, on every core.

#include "MagickBridge.h"
#include "OperationProgress.h"
#include "Swirl.h"

#include <Magick++.h>
#include <QtTest>

namespace {
// Detail in both directions, and alpha that varies, so that a sampling fault shows.
QImage testPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The products wrap at 256 but alpha stays between 128 and 255, so no pixel is wholly
    // transparent and its colour always counts. Pixel (10, 3) gets red 70, green 15, blue (10 ^ 3)
    // * 3 = 27 and alpha 141.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y,
                qRgba((x * 7) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256, 128 + (x + y) % 128));
    return image;
}

// The library's swirl, on one thread, where its threaded swirl is not safe.
QImage librarySwirl(const QImage &image, double degrees)
{
    MagickBridge::instance(); // the library initialised
    // Four bytes a pixel leave no padding between rows, so the bits can be handed over as one
    // block. On a little-endian machine ARGB32 lies in memory as blue, green, red, alpha, hence
    // "BGRA".
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    Magick::Image magick(source.width(), source.height(), "BGRA", Magick::CharPixel,
                         source.constBits());
    // The limit holds for the whole process, not for this image, so the old value is kept and put
    // back after the swirl.
    const auto limit = MagickLib::GetMagickResourceLimit(MagickLib::ThreadsResource);
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    magick.swirl(degrees);
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, limit);
    QImage result(source.size(), QImage::Format_ARGB32);
    magick.write(0, 0, source.width(), source.height(), "BGRA", Magick::CharPixel, result.bits());
    return result;
}

// Compares channel by channel and returns the worst gap: (10, 20, 30, 255) against (12, 20, 29,
// 255) gives 2. The loops follow the size of `a`, so `b` must be at least as large. `where` is
// written only when some pixel differs.
int largestDifference(const QImage &a, const QImage &b, QPoint *where)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > largest) {
                largest = d;
                *where = QPoint(x, y);
            }
        }
    return largest;
}
} // namespace

class TestSwirl : public QObject
{
    Q_OBJECT
private slots:
    void matchesTheLibrary_data();
    void matchesTheLibrary();
    void cancelStopsIt();
    void pointOperationsMatchTheLibrary_data();
    void pointOperationsMatchTheLibrary();
};

void TestSwirl::matchesTheLibrary_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("degrees");
    QTest::newRow("wide, 90 degrees") << QSize(300, 200) << 90.0;
    QTest::newRow("tall, 90 degrees") << QSize(120, 257) << 90.0;
    QTest::newRow("square, backwards") << QSize(64, 64) << -200.0;
    QTest::newRow("one row") << QSize(40, 1) << 90.0;
}

void TestSwirl::matchesTheLibrary()
{
    QFETCH(QSize, size);
    QFETCH(double, degrees);
    const QImage picture = testPicture(size.width(), size.height());
    const QImage ours = Swirl::apply(picture, degrees);
    const QImage theirs = librarySwirl(picture, degrees);
    // Must come before largestDifference, which reads `theirs` at the coordinates of `ours`.
    QCOMPARE(ours.size(), theirs.size());
    // Images of different formats compare as unequal, so the format is settled before the
    // inequality below can say anything about pixels.
    QCOMPARE(ours.format(), QImage::Format_ARGB32);
    // Two swirls that both left the picture alone would agree perfectly; this shows that ours
    // changed something.
    if (size.height() > 1) // a single row lies wholly on the ellipse's edge
        QVERIFY(ours != picture);
    QPoint where;
    const int difference = largestDifference(ours, theirs, &where);
    QVERIFY2(
        difference <= 1,
        qPrintable(
            QStringLiteral("%1 levels at %2,%3").arg(difference).arg(where.x()).arg(where.y())));
}

void TestSwirl::cancelStopsIt()
{
    OperationProgress progress;
    // Cancelled before the swirl starts, so the outcome does not depend on timing: the swirl has
    // to look at the progress object and throw.
    progress.cancel();
    QVERIFY_EXCEPTION_THROWN(Swirl::apply(testPicture(200, 200), 90, &progress),
                             OperationProgress::OperationCancelled);
}

void TestSwirl::pointOperationsMatchTheLibrary_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("solarize") << "solarize";
    QTest::newRow("greyscale") << "greyscale";
}

void TestSwirl::pointOperationsMatchTheLibrary()
{
    QFETCH(QString, operation);
    MagickBridge::instance();
    // Opaque: the library's greyscale of a translucent pixel weighs its colour its own way.
    QImage picture = testPicture(97, 61);
    // Sets alpha to 255 and leaves the colour as it is: 0x8d460f1b becomes 0xff460f1b.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, picture.pixel(x, y) | 0xff000000u);
    const bool solarize = operation == QLatin1String("solarize");
    // The conversion brings either result to the format of `picture`, so the last check compares
    // pixels and not formats.
    const QImage ours = (solarize ? MagickBridge::instance()->solarize(picture)
                                  : MagickBridge::instance()->grayScale(picture))
                            .convertToFormat(QImage::Format_ARGB32);
    Magick::Image magick(picture.width(), picture.height(), "BGRA", Magick::CharPixel,
                         picture.constBits());
    if (solarize)
        magick.solarize(50.0);
    else
        magick.type(MagickLib::GrayscaleType);
    QImage theirs(picture.size(), QImage::Format_ARGB32);
    magick.write(0, 0, picture.width(), picture.height(), "BGRA", Magick::CharPixel, theirs.bits());
    QPoint where;
    const int difference = largestDifference(ours, theirs, &where);
    QVERIFY2(
        difference <= 1,
        qPrintable(
            QStringLiteral("%1 levels at %2,%3").arg(difference).arg(where.x()).arg(where.y())));
    // Rules out agreement reached because neither side did anything.
    QVERIFY(ours != picture);
}

// No application object is made; QImage works without one.
QTEST_APPLESS_MAIN(TestSwirl)
#include "tst_swirl.moc"
