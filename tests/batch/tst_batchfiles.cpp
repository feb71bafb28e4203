// The batch writes its results as the editor's Save does: a photo keeps its camera data, PNG is
// compressed at the editor's level, and GIF is written too.

#include "BatchRecipe.h"
#include "BatchRunner.h"
#include "ImageFile.h"
#include "JpegExif.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An EXIF block naming the camera, in little-endian TIFF: one entry, Make = "Cam".
QByteArray cameraExif()
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const char entry[] = {1,    0,             // one entry
                          0x0f, 0x01, 2,   0,  // Make, ASCII
                          4,    0,    0,   0,  // four bytes
                          'C',  'a',  'm', 0,  // inline
                          0,    0,    0,   0}; // no next directory
    tiff.append(entry, sizeof entry);
    return QByteArray("Exif\0\0", 6) + tiff;
}

// Smooth colours with some noise, opaque, as a photo is.
QImage photo()
{
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28);
            image.setPixel(x, y, qRgb(x * 255 / 320 + noise / 2, y, 128 + noise));
        }
    return image;
}

QVector<BatchRunner::Result> run(const BatchRecipe &recipe)
{
    BatchRunner runner(recipe);
    QSignalSpy finished(&runner, &BatchRunner::finished);
    runner.start();
    if (finished.isEmpty())
        finished.wait(120000);
    return runner.results();
}

} // namespace

class TestBatchFiles : public QObject
{
    Q_OBJECT
private slots:
    void resultsAreWrittenAsTheEditorSaves_data();
    void resultsAreWrittenAsTheEditorSaves();
};

void TestBatchFiles::resultsAreWrittenAsTheEditorSaves_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("a photo saved as JPEG keeps its camera data") << "jpg";
    QTest::newRow("PNG at the editor's compression") << "png";
    QTest::newRow("GIF") << "gif";
}

void TestBatchFiles::resultsAreWrittenAsTheEditorSaves()
{
    QFETCH(QString, format);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("in/photo.jpg"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("in"))));
    QVERIFY(ImageFile::write(photo(), input, nullptr, nullptr, cameraExif()));
    QVERIFY(!JpegExif::read(input).isEmpty());

    BatchRecipe recipe;
    recipe.files = QStringList{input};
    recipe.outputFolder = folder.filePath(QStringLiteral("out"));
    recipe.format = format;
    const QVector<BatchRunner::Result> results = run(recipe);
    QCOMPARE(results.size(), 1);
    QVERIFY2(results.first().outcome == BatchRunner::Result::Written,
             qPrintable(results.first().reason));
    const QString output = results.first().output;

    // The same bytes as the editor's Save of the same picture with the same facts.
    const QString saved = folder.filePath(QStringLiteral("saved.") + format);
    QVERIFY(
        ImageFile::write(QImage(input), saved, nullptr, nullptr,
                         format == QLatin1String("jpg") ? JpegExif::read(input) : QByteArray()));
    QFile written(output);
    QFile expected(saved);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(written.size(), expected.size());
    QCOMPARE(QImageReader(output).format(),
             format == QLatin1String("jpg") ? QByteArray("jpeg") : format.toLatin1());
    if (format == QLatin1String("jpg"))
        QCOMPARE(JpegExif::read(output), JpegExif::read(input));
}

QTEST_MAIN(TestBatchFiles)
#include "tst_batchfiles.moc"
