// JPEG files are saved at the quality the preferences set, 90 unless changed: Qt's own default,
// 75, visibly degraded a photo at every save.

#include "AppTestSupport.h"
#include "Fixtures.h"
#include "ImageFile.h"
#include "MainWindow.h"
#include "PaintWidget.h"
#include "Settings.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>

namespace {
// Gradients with grain, as in a photo: every quality step changes the encoded bytes.
QImage grainyPhoto()
{
    PhotoLook look;
    look.lightest = 215;
    look.grain = 40;
    look.seed = 7;
    return photo(QSize(96, 64), look);
}

// What Qt's writer makes of `image` in `format` at `quality` (-1: the writer's default).
QByteArray encoded(const QImage &image, const QByteArray &format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestJpegQuality : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Must run first: it sees the quality of a store that holds none.
    void saveWritesQuality90ByDefault();
    void writesAtTheSetQuality_data();
    void writesAtTheSetQuality();

private:
    QTemporaryDir settingsFolder;
    QTemporaryDir files;
};

void TestJpegQuality::initTestCase()
{
    QVERIFY(settingsFolder.isValid() && files.isValid());
    useTemporarySettings(settingsFolder, QStringLiteral("tst_jpegquality"));
}

// Open a photo, change it, Save: the file is what Qt's writer gives at 90, not at 75.
void TestJpegQuality::saveWritesQuality90ByDefault()
{
    RUN_ON_A_FIRST_START();
    const QString path = files.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(grainyPhoto().save(path, "JPEG", 100));
    MainWindow window;
    QVERIFY(window.openFile(path));
    PaintWidget *canvas = window.activeCanvas();
    canvas->setImage(canvas->image().mirrored(true, false));
    window.findChild<QAction *>(QStringLiteral("actionSave"))->trigger();

    const QByteArray saved = contents(path);
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved, encoded(canvas->image(), "jpeg", 90));
    QVERIFY(saved != encoded(canvas->image(), "jpeg", 75));
}

void TestJpegQuality::writesAtTheSetQuality_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("expectedQuality");
    QTest::newRow("40, .jpg") << 40 << "a.jpg" << QByteArray("jpeg") << 40;
    QTest::newRow("100, .jpeg") << 100 << "b.jpeg" << QByteArray("jpeg") << 100;
    QTest::newRow("1, upper-case suffix") << 1 << "c.JPG" << QByteArray("jpeg") << 1;
    // Qt's PNG writer takes a quality as its compression level; a PNG keeps its own level (3,
    // which Qt's writer makes of 69), whatever the JPEG quality.
    QTest::newRow("PNG is not touched") << 10 << "d.png" << QByteArray("png") << 69;
}

void TestJpegQuality::writesAtTheSetQuality()
{
    QFETCH(int, quality);
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(int, expectedQuality);
    Settings::instance()->setJpegQuality(quality);
    const QString path = files.filePath(name);
    QString reason;
    QVERIFY2(ImageFile::write(grainyPhoto(), path, &reason), qPrintable(reason));
    QCOMPARE(contents(path), encoded(grainyPhoto(), format, expectedQuality));
}

QTEST_MAIN(TestJpegQuality)
#include "tst_jpegquality.moc"
