// The compiled-in pictures: every path the editor loads exists at its size, shows something, and
// the pictures that code relies on pixel by pixel (checkerboard, brush shapes) are exact.

#include <QBitmap>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// A resource path and the exact size in pixels that its picture must have.
struct Picture
{
    QString path;
    QSize size;
};

// The one table behind both the size test and the test for duplicates, so a picture added here is
// covered by both.
QList<Picture> allPictures()
{
    QList<Picture> list;
    const QStringList actionIcons = {
        "newFile",       "openFile",  "saveFile",   "printFile",     "undo",        "redo",
        "flipV",         "flipH",     "imgsize",    "cansize",       "trans",       "text",
        "show",          "autolevel", "autobright", "hue",           "soften",      "sharpen",
        "batch",         "pref",      "scan",       "rgb",           "index",       "brightness-",
        "brightness+",   "contrast-", "contrast+",  "saturation-",   "saturation+", "gammacorrect-",
        "gammacorrect+", "grayscale", "oldphoto",   "dustreduction", "blur",        "reinforce",
        "gradient",      "rotateCCW", "rotateCW"};
    for (const QString &name : actionIcons)
        list.append({":/icons/icons/" + name + ".png", QSize(48, 48)});
    list.append({":/icons/icons/linked.png", QSize(64, 64)});

    const QStringList paletteIcons = {"Pointer", "ColourPicker", "Wand",       "Line",
                                      "Bucket",  "Spraycan",     "PaintBrush", "PaintBrush-Plus",
                                      "Stamp",   "Blur"};
    for (const QString &name : paletteIcons)
        list.append({":/toolpalette_icons/toolpalette_icons/" + name + ".png", QSize(64, 64)});

    list.append({":/pixmaps/pixmaps/logo-sml.png", QSize(64, 64)});
    list.append({":/pixmaps/pixmaps/logo.png", QSize(200, 199)});
    list.append({":/pixmaps/pixmaps/checkers.png", QSize(16, 16)});

    list.append({":/brushes/brushes/circle.png", QSize(20, 20)});
    list.append({":/brushes/brushes/square.png", QSize(20, 20)});
    // The sixth brush picture is 33 rows high, the other eight 32.
    for (int i = 1; i <= 9; ++i)
        list.append({QString(":/brushes/brushes/type_%1.png").arg(i), QSize(96, i == 6 ? 33 : 32)});

    for (int i = 1; i <= 6; ++i)
        list.append({QString(":/lines/lines/type_%1.png").arg(i), QSize(96, 32)});
    list.append({":/lines/lines/arrow_1.png", QSize(96, 32)});
    list.append({":/lines/lines/arrow_2.png", QSize(96, 32)});
    return list;
}

QImage load(const QString &path)
{
    // A path that is missing or does not decode gives a null image, which stays null through the
    // conversion; callers have to check. One common format lets pixels and raw bytes be compared
    // between pictures stored in different ways.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Smallest rectangle holding every pixel that is not fully transparent.
QRect inkBounds(const QImage &image)
{
    // Starts as a null rectangle, which a union ignores, so the first visible pixel sets the
    // bounds. Pixels at (3, 5) and (10, 9) give a rectangle at 3,5 of 8 x 5. A blank or null image
    // leaves it empty, which callers test with isEmpty.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void pictureExistsWithItsSize_data();
    void pictureExistsWithItsSize();
    void noTwoPicturesAreAlike();
    void checkerboardIsExact();
    void brushShapesSitInTheLeftSquare_data();
    void brushShapesSitInTheLeftSquare();
    void arrowsFitTheirSixteenPixelLabels_data();
    void arrowsFitTheirSixteenPixelLabels();
    void everyResourcePathInTheSourcesExists();
};

void TestResources::pictureExistsWithItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The path doubles as the row's name, so a failure tells which picture is at fault.
    for (const Picture &picture : allPictures())
        QTest::newRow(qPrintable(picture.path)) << picture.path << picture.size;
}

void TestResources::pictureExistsWithItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // Checked apart from decoding, because a null image alone would not tell a missing file from a
    // broken one.
    QVERIFY2(QFile::exists(path), qPrintable(path + " is not compiled in"));
    const QImage image = load(path);
    QVERIFY2(!image.isNull(), qPrintable(path + " does not decode"));
    QCOMPARE(image.size(), size);

    // Not blank: enough visible pixels, and not one flat colour from edge to edge.
    QSet<QRgb> colours;
    int visible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Transparent pixels are counted as a colour too, so a shape in a single colour on a
            // clear ground has two and passes, while a picture filled edge to edge with one colour
            // fails.
            colours.insert(pixel);
            if (qAlpha(pixel) > 0)
                ++visible;
        }
    }
    QVERIFY2(visible >= 20, qPrintable(QString("%1 visible pixels").arg(visible)));
    QVERIFY2(colours.size() >= 2, "one flat colour");
}

void TestResources::noTwoPicturesAreAlike()
{
    QHash<QByteArray, QString> seen;
    for (const Picture &picture : allPictures()) {
        const QImage image = load(picture.path);
        // The key is a copy of the pixel bytes, so it outlives `image`. At four bytes a pixel the
        // rows have no padding that could make equal pictures differ. A picture that fails to load
        // gives an empty key, so a second such picture is reported as a duplicate of the first.
        const QByteArray key =
            QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
        QVERIFY2(!seen.contains(key),
                 qPrintable(picture.path + " is the same picture as " + seen.value(key)));
        // Inserted after the check, or each picture would be found to match itself.
        seen.insert(key, picture.path);
    }
}

void TestResources::checkerboardIsExact()
{
    const QImage tile = load(":/pixmaps/pixmaps/checkers.png");
    // Guards the loops below, which read a fixed 16 x 16 area.
    QCOMPARE(tile.size(), QSize(16, 16));
    const QRgb grey = qRgba(220, 220, 220, 255);
    const QRgb white = qRgba(255, 255, 255, 255);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // True when both coordinates lie in the first half or both in the second, which makes
            // the top left and bottom right squares grey: (3, 3) and (12, 12) are grey, (12, 3) is
            // white.
            const bool greySquare = (x < 8) == (y < 8);
            if (tile.pixel(x, y) != (greySquare ? grey : white))
                QFAIL(qPrintable(QString("pixel (%1, %2) is #%3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(tile.pixel(x, y), 8, 16, QChar('0'))));
        }
    }
}

void TestResources::brushShapesSitInTheLeftSquare_data()
{
    QTest::addColumn<QString>("path");
    for (int i = 1; i <= 9; ++i) {
        const QString path = QString(":/brushes/brushes/type_%1.png").arg(i);
        QTest::newRow(qPrintable(path)) << path;
    }
}

// The advanced brush recolours a picture by masking out exactly transparent pixels and stamps it
// centred on a 32-pixel offset, so the shape must stay inside the left 32 x 32 square, the ground
// must be exactly transparent, and what the mask keeps must be the shape the picture shows.
void TestResources::brushShapesSitInTheLeftSquare()
{
    QFETCH(QString, path);
    const QImage image = load(path);

    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    // The picture is 96 pixels wide, so columns 32 to 95 must be blank, and so must the extra row
    // of the sixth brush.
    QVERIFY2(QRect(0, 0, 32, 32).contains(ink), qPrintable(QString("shape reaches %1,%2 %3x%4")
                                                               .arg(ink.x())
                                                               .arg(ink.y())
                                                               .arg(ink.width())
                                                               .arg(ink.height())));
    QVERIFY2(ink.width() >= 16 && ink.height() >= 16, "shape too small to paint with");

    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A mask holds one bit a pixel and can keep or drop a pixel but not soften it, so
            // partial alpha is refused.
            QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255,
                     qPrintable(QString("soft pixel at (%1, %2)").arg(x).arg(y)));
            // A pixel with zero alpha can still carry colour. 0x00ffffff looks just as clear as 0,
            // but is not the exact value that the mask is made from, so all four channels must be
            // zero.
            if (qAlpha(pixel) == 0)
                QCOMPARE(pixel, QRgb(0));
            else
                ++opaque;
        }
    }

    // The tool's recolouring: fill with the stroke colour, keep what the mask keeps.
    const QPixmap picture(path);
    QPixmap recoloured(picture.size());
    recoloured.fill(Qt::red);
    // With MaskInColor the pixels that match the given colour become transparent and the others
    // stay, so the red fill survives where the shape is.
    recoloured.setMask(picture.createMaskFromColor(Qt::transparent, Qt::MaskInColor));
    const QImage stamped = recoloured.toImage().convertToFormat(QImage::Format_ARGB32);
    int kept = 0;
    for (int y = 0; y < stamped.height(); ++y) {
        for (int x = 0; x < stamped.width(); ++x) {
            if (qAlpha(stamped.pixel(x, y)) != 0)
                ++kept;
        }
    }
    // A higher count would mean that ground was painted along with the shape, a lower one that
    // part of the shape was lost.
    QCOMPARE(kept, opaque);
}

void TestResources::arrowsFitTheirSixteenPixelLabels_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("arrow_1") << ":/lines/lines/arrow_1.png";
    QTest::newRow("arrow_2") << ":/lines/lines/arrow_2.png";
}

// The line panel shows the arrow pictures in labels at most 16 pixels high, centred vertically,
// so only rows 8 to 23 of the 32-row picture are seen.
void TestResources::arrowsFitTheirSixteenPixelLabels()
{
    QFETCH(QString, path);
    const QRect ink = inkBounds(load(path));
    // A picture without visible pixels has no rows to measure, so it fails here before its bounds
    // are read.
    QVERIFY(!ink.isEmpty());
    // A 16-pixel label centred on 32 rows hides (32 - 16) / 2 = 8 at the top and 8 at the bottom.
    // QRect::bottom() is the last row inside the rectangle, so 23 itself is allowed.
    QVERIFY2(ink.top() >= 8 && ink.bottom() <= 23,
             qPrintable(QString("arrow spans rows %1 to %2").arg(ink.top()).arg(ink.bottom())));
}

// Catches a misspelt resource path in a form or a source file: every literal ":/..." picture path
// that the program names must be compiled in.
void TestResources::everyResourcePathInTheSourcesExists()
{
    // The path may stand between quotes, as in C++ code, or between > and <, as in the XML of a
    // form; the capture leaves these out. Excluding % passes over patterns such as "type_%1.png",
    // which name no file until their number is filled in.
    const QRegularExpression literal(QStringLiteral(R"((?:"|>)(:/[^"<%]+\.png)(?:"|<))"));
    QStringList missing;
    int found = 0;
    // The macro has to be a string literal, since it is joined to "/src" at compile time. The
    // search goes down into subfolders.
    QDirIterator it(QStringLiteral(CANVARO_SOURCE_DIR "/src"), {"*.cpp", "*.h", "*.ui"},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A source that cannot be read fails the test, as its paths would otherwise go unchecked.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = literal.globalMatch(text);
        while (matches.hasNext()) {
            const QString path = matches.next().captured(1);
            // Counted before the lookup, so a missing path also shows that the pattern matched
            // something.
            ++found;
            if (!QFile::exists(path))
                missing << QDir(CANVARO_SOURCE_DIR).relativeFilePath(file.fileName()) + ": " + path;
        }
    }
    // Misses are gathered first and reported together, each with its source file, so one run lists
    // them all.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    // With no match at all the check above passes without having tested anything, so the result is
    // shown as skipped.
    if (found == 0)
        QSKIP("no resource paths named in the sources yet");
}

// Unlike the appless variant this creates an application object, which the QPixmap work in the
// brush test needs.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
