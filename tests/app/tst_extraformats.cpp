// Formats that Debian's image plugins add to Qt's own (qt5-image-formats-plugins and
// kimageformat-plugins) open as documents with no code of the editor's.

#include "AppTestSupport.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QImageReader>
#include <QImageWriter>

class TestExtraFormats : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensAsDocument_data();
    void opensAsDocument();

private:
    QTemporaryDir settingsFolder;
    QTemporaryDir files;
};

void TestExtraFormats::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_extraformats"));
}

// The tolerance is the largest difference allowed in one colour channel. WebP is written lossy
// here and may be off by 12, while TIFF and PCX must give back the exact colours.
void TestExtraFormats::opensAsDocument_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("WebP") << QByteArray("webp") << 12;
    QTest::newRow("TIFF") << QByteArray("tiff") << 0;
    QTest::newRow("PCX, from the KDE plugins") << QByteArray("pcx") << 0;
}

void TestExtraFormats::opensAsDocument()
{
    QFETCH(QByteArray, format);
    QFETCH(int, tolerance);
    // The test writes its own sample, so the format has to be in both lists. A missing plugin
    // fails the row instead of skipping it.
    QVERIFY2(QImageReader::supportedImageFormats().contains(format) &&
                 QImageWriter::supportedImageFormats().contains(format),
             "the image plugins are missing (Debian packages qt5-image-formats-plugins and "
             "kimageformat-plugins)");

    // Four flat quarters: colours that survive lossy coding and show the orientation.
    QImage picture(64, 48, QImage::Format_RGB32);
    const QRgb quarters[] = {qRgb(220, 30, 30), qRgb(30, 60, 220), qRgb(30, 200, 60),
                             qRgb(240, 220, 40)};
    // The index adds 1 for the right half and 2 for the lower half, so (48, 12) takes entry 1 and
    // (16, 36) takes entry 2.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, quarters[(x >= 32 ? 1 : 0) + (y >= 24 ? 2 : 0)]);
    const QString path = files.filePath(QStringLiteral("picture.") + QString::fromLatin1(format));
    QImageWriter writer(path, format);
    writer.setQuality(100);
    QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));

    MainWindow window;
    QVERIFY(window.openFile(path));
    PaintWidget *canvas = window.activeCanvas();
    QVERIFY(canvas);
    const QImage document = canvas->image();
    QCOMPARE(document.size(), picture.size());
    // The centres of the four quarters, as far as possible from the edges where lossy coding mixes
    // colours.
    for (const QPoint &point : {QPoint(16, 12), QPoint(48, 12), QPoint(16, 36), QPoint(48, 36)}) {
        const QColor got = document.pixelColor(point);
        const QColor want = picture.pixelColor(point);
        // The worst of the three channels decides. Red read as (225, 30, 30) instead of (220, 30,
        // 30) differs by 5, which passes for WebP and fails for TIFF. A picture flipped upside
        // down would show green at the first point, 190 off in red.
        const int difference =
            qMax(qAbs(got.red() - want.red()),
                 qMax(qAbs(got.green() - want.green()), qAbs(got.blue() - want.blue())));
        QVERIFY2(difference <= tolerance, qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                                         .arg(point.x())
                                                         .arg(point.y())
                                                         .arg(got.name(), want.name())));
    }
}

QTEST_MAIN(TestExtraFormats)
#include "tst_extraformats.moc"
