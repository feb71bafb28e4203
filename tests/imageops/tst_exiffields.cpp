#include "ExifFields.h"

#include <QtTest>

namespace {
// An EXIF block in either byte order: IFD0 with the make, model and the EXIF IFD's offset, the
// EXIF IFD with exposure time, f-number, ISO and the original date.
QByteArray exifBlock(bool little)
{
    QByteArray tiff;
    const auto u16 = [&](quint16 v) {
        if (little)
            tiff.append(char(v & 0xff)).append(char(v >> 8));
        else
            tiff.append(char(v >> 8)).append(char(v & 0xff));
    };
    const auto u32 = [&](quint32 v) {
        if (little) {
            u16(quint16(v & 0xffff));
            u16(quint16(v >> 16));
        } else {
            u16(quint16(v >> 16));
            u16(quint16(v & 0xffff));
        }
    };
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    // Layout: header 8, IFD0 at 8 (3 entries: 2 + 36 + 4 = 42) to 50, EXIF IFD at 50 (4 entries:
    // 2 + 48 + 4 = 54) to 104, then the data.
    const QByteArray make("Canon\0", 6);
    const QByteArray model("Canon EOS 5D\0", 13);
    const QByteArray date("2021:06:30 14:05:09\0", 20);
    const quint32 data = 104;
    tiff.append(little ? "II" : "MM");
    u16(42);
    u32(8);
    u16(3);
    entry(0x010f, 2, quint32(make.size()), data);
    entry(0x0110, 2, quint32(model.size()), data + 6);
    entry(0x8769, 4, 1, 50);
    u32(0);
    u16(4);
    entry(0x829a, 5, 1, data + 19);
    entry(0x829d, 5, 1, data + 27);
    entry(0x8827, 3, 1, little ? 200 : quint32(200) << 16);
    entry(0x9003, 2, quint32(date.size()), data + 35);
    u32(0);
    tiff.append(make).append(model);
    u32(1);
    u32(250);
    u32(56);
    u32(10);
    tiff.append(date);
    return QByteArray("Exif\0\0", 6) + tiff;
}
} // namespace

class TestExifFields : public QObject
{
    Q_OBJECT
private slots:
    void readsBothByteOrders_data();
    void readsBothByteOrders();
    void damagedBlocksGiveNothing_data();
    void damagedBlocksGiveNothing();
};

void TestExifFields::readsBothByteOrders_data()
{
    QTest::addColumn<bool>("little");
    QTest::newRow("Intel") << true;
    QTest::newRow("Motorola") << false;
}

void TestExifFields::readsBothByteOrders()
{
    QFETCH(bool, little);
    const ExifFields fields = ExifFields::parse(exifBlock(little));
    QCOMPARE(fields.camera, QStringLiteral("Canon EOS 5D"));
    QCOMPARE(fields.date, QStringLiteral("2021:06:30 14:05:09"));
    QCOMPARE(fields.exposure, QStringLiteral("1/250 s, f/5.6, ISO 200"));
}

void TestExifFields::damagedBlocksGiveNothing_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("camera");
    const QByteArray whole = exifBlock(true);
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("no TIFF header") << QByteArray("Exif\0\0XXXX", 10) << QString();
    QTest::newRow("cut in the first directory") << whole.left(20) << QString();
    QTest::newRow("cut in the EXIF directory") << whole.left(60) << QString();
    QByteArray huge = whole;
    // The make's count claims more bytes than the block has.
    huge[6 + 10 + 4] = char(0xff);
    huge[6 + 10 + 5] = char(0xff);
    // The make is lost; the model, which repeats it, is still read.
    QTest::newRow("count beyond the block") << huge << QStringLiteral("Canon EOS 5D");
}

void TestExifFields::damagedBlocksGiveNothing()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, camera);
    // Nothing is read from beyond the block (the sanitizers would tell).
    const ExifFields fields = ExifFields::parse(block);
    QCOMPARE(fields.camera, camera);
    if (block.size() <= 60)
        QVERIFY(fields.exposure.isEmpty());
}

QTEST_GUILESS_MAIN(TestExifFields)
#include "tst_exiffields.moc"
