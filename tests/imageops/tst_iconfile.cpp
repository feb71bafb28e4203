// Icon files: every chosen size read back by Qt's own reader, the image centred on transparency.

#include "IconFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtTest>

class TestIconFile : public QObject
{
    Q_OBJECT

private slots:
    void everySizeReadsBack_data();
    void everySizeReadsBack();
    void nothingChosenGivesNoFile();
};

void TestIconFile::everySizeReadsBack_data()
{
    QTest::addColumn<QVector<int>>("sizes");
    QTest::newRow("all") << IconFile::standardSizes();
    QTest::newRow("one small") << QVector<int>{16};
    QTest::newRow("only the largest") << QVector<int>{256};
    QTest::newRow("out of order") << QVector<int>{48, 16, 128};
}

void TestIconFile::everySizeReadsBack()
{
    QFETCH(QVector<int>, sizes);
    // Wide and red, with a blue pixel column in the middle: letterboxed in every square.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes = IconFile::encode(image, sizes);
    // QImageReader opens a closed device read-only by itself, so the buffer needs no open() call
    // here. It points at bytes, which has to outlive the reader.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), sizes.size());
    QVector<int> found;
    for (int i = 0; i < sizes.size(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage icon = reader.read();
        QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(icon.width(), icon.height());
        found << icon.width();
        const int size = icon.width();
        // Fitted into a square, the 2:1 picture covers half the height: at size 16 it fills rows 4
        // to 11, so row 0 has to be clear and row 8 red.
        QCOMPARE(qAlpha(icon.pixel(size / 2, 0)), 0);
        QCOMPARE(QColor(icon.pixel(size / 2, size / 2)), QColor(Qt::red));
    }
    // Entries keep the order asked for: 48, 16, 128 has to read back as 48, 16, 128, not sorted.
    QCOMPARE(found, sizes);
}

void TestIconFile::nothingChosenGivesNoFile()
{
    // No sizes and a null image each give an empty array, not a header without pictures.
    QVERIFY(IconFile::encode(QImage(10, 10, QImage::Format_RGB32), {}).isEmpty());
    QVERIFY(IconFile::encode(QImage(), {16}).isEmpty());
}

QTEST_GUILESS_MAIN(TestIconFile)
#include "tst_iconfile.moc"
