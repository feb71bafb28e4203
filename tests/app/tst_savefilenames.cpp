/*
 * Checks the filter chosen for a suffix, the suffix added to a typed name, and that a failed write
 * does no harm to the file already there. The table-driven tests compare the strings from
 * SaveFileNames exactly, so a reworded filter label has to be changed here too. Qt Test runs a
 * slot once for each row its _data() partner adds. The last test calls ImageFile::write() on a
 * real file in a temporary folder.
 */
#include "ImageFile.h"
#include "SaveFileNames.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TestSaveFileNames : public QObject
{
    Q_OBJECT
private slots:
    void preselectedFilter_data();
    void preselectedFilter();
    void defaultSuffix_data();
    void defaultSuffix();
    void failedWriteLeavesOriginalUntouched();
};

void TestSaveFileNames::preselectedFilter_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("filter");
    QTest::newRow("upper-case JPEG") << "JPEG"
                                     << "JPEG image (*.jpg *.jpeg)";
    QTest::newRow("png") << "png"
                         << "PNG image (*.png)";
    QTest::newRow("ppm") << "ppm"
                         << "Portable pixmap (*.ppm)";
    QTest::newRow("gif, written by GraphicsMagick") << "gif"
                                                    << "GIF image (*.gif)";
    QTest::newRow("a suffix's second pattern") << "tiff"
                                               << "TIFF image (*.tif *.tiff)";
    // A suffix has to match a whole pattern: "tif2" begins with "tif" and still falls back to All
    // Files.
    QTest::newRow("part of a suffix is none") << "tif2"
                                              << "All Files (*)";
    QTest::newRow("eps is never written") << "eps"
                                          << "All Files (*)";
    QTest::newRow("untitled has no suffix") << ""
                                            << "All Files (*)";
}

void TestSaveFileNames::preselectedFilter()
{
    QFETCH(QString, suffix);
    QFETCH(QString, filter);
    QCOMPARE(SaveFileNames::preselectedFilter(suffix), filter);
}

void TestSaveFileNames::defaultSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    QTest::newRow("filter suffix") << "/tmp/picture"
                                   << "Windows bitmap (*.bmp)"
                                   << "/tmp/picture.bmp";
    // The first pattern of the filter decides, so the name gets .jpg and not .jpeg.
    QTest::newRow("jpg of two patterns") << "/tmp/picture"
                                         << "JPEG image (*.jpg *.jpeg)"
                                         << "/tmp/picture.jpg";
    QTest::newRow("all files gives png") << "/tmp/picture"
                                         << "All Files (*)"
                                         << "/tmp/picture.png";
    // A suffix that is already there wins over the filter: the name must not become
    // picture.jpg.bmp.
    QTest::newRow("typed suffix kept") << "/tmp/picture.jpg"
                                       << "Windows bitmap (*.bmp)"
                                       << "/tmp/picture.jpg";
}

void TestSaveFileNames::defaultSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(SaveFileNames::withDefaultSuffix(name, filter), result);
}

void TestSaveFileNames::failedWriteLeavesOriginalUntouched()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.png"));
    QImage original(8, 8, QImage::Format_ARGB32);
    original.fill(Qt::blue);
    QVERIFY(original.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Raw bytes are kept rather than a decoded image, as a rewritten file could still decode to
    // the same pixels.
    const QByteArray before = file.readAll();
    file.close();

    QString reason;
    QVERIFY(!ImageFile::write(QImage(), path, &reason)); // nothing to encode: the writer fails
    QVERIFY(!reason.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up as a second name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.png"});
}

QTEST_MAIN(TestSaveFileNames)
#include "tst_savefilenames.moc"
