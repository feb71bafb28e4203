// Pasting what another program put on the clipboard: decoded by a worker while the window goes on,
// one offered image after another until one decodes, and nothing pasted after a cancel or into a
// document that has gone.

#include "ClipboardImage.h"
#include "CommandContext.h"
#include "FreezeWatch.h"
#include "JobRunner.h"
#include "PaintWidget.h"
#include "app/AppTestSupport.h"
#include "robust/HostileCorpus.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {
// A photo-sized JPEG that takes a while to decode: progressive, and noise all over.
QByteArray slowJpeg()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    // A fixed seed gives the same noise, and so the same JPEG, on each run.
    QRandomGenerator noise(11);
    for (int y = 0; y < image.height(); ++y) {
        // RGB32 keeps its unused top byte at 0xff, so the loop below sets that byte and takes the
        // other 24 bits from the generator.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | noise.generate();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    // A failed encode ends the program here, since QVERIFY returns without a value and cannot be
    // used in a function that returns a QByteArray.
    if (!writer.write(image))
        qFatal("cannot encode the JPEG: %s", qPrintable(writer.errorString()));
    return buffer.data();
}

QImage small(const QColor &colour)
{
    // One flat colour over the whole image keeps JPEG loss small, so the test can judge the result
    // by a single pixel.
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

class TestClipboardImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void foreignJpegIsDecodedWhileTheWindowTurns();
    void offeredImagesAreTriedInTurn_data();
    void offeredImagesAreTriedInTurn();
    void interruptedPastePastesNothing_data();
    void interruptedPastePastesNothing();

private:
    // Pastes `data` into the canvas; `pasted` receives the image handed on.
    void paste(const QMimeData &data);

    QTemporaryDir settingsFolder;
    QTemporaryDir files;
    JobRunner *jobs = nullptr;
    PaintWidget *canvas = nullptr;
    // Shared with the callback of a running paste, and renewed by init() for each row, so a late
    // callback writes to its own row's image and not to the next one's.
    std::shared_ptr<QImage> pasted;
};

void TestClipboardImage::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_clipboardimage"));
}

void TestClipboardImage::init()
{
    jobs = new JobRunner;
    canvas = new PaintWidget(QSize(40, 30));
    pasted = std::make_shared<QImage>();
}

void TestClipboardImage::cleanup()
{
    // The canvas may already be null here, when a test has closed the document itself; deleting
    // null does nothing.
    delete canvas;
    delete jobs;
}

void TestClipboardImage::paste(const QMimeData &data)
{
    CommandContext context;
    context.canvas = canvas;
    context.jobs = jobs;
    // The callback captures this local pointer by value rather than the test object, so the target
    // image lives as long as the callback does.
    const std::shared_ptr<QImage> into = pasted;
    ClipboardImage::paste(&data, context, [into](const QImage &image) { *into = image; });
}

// The freeze it mends: a photo from another program was decoded on the GUI thread.
void TestClipboardImage::foreignJpegIsDecodedWhileTheWindowTurns()
{
    QMimeData data;
    data.setData(QStringLiteral("image/jpeg"), slowJpeg());
    // Started once the JPEG has been encoded, which is slow in itself, but before the paste, so
    // that time spent inside the paste call counts too.
    FreezeWatch watch;
    paste(data);
    // Still busy once paste() has returned, which shows the decoding was not finished within the
    // call.
    QVERIFY(canvas->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!pasted->isNull(), 60000);
    QVERIFY2(watch.longest() < 200, qPrintable(QStringLiteral("%1 ms").arg(watch.longest())));
    QCOMPARE(pasted->size(), QSize(4000, 3000));
    QVERIFY(!canvas->isBusy());
}

void TestClipboardImage::offeredImagesAreTriedInTurn_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("a broken PNG, then a JPEG")
        << QStringList{QStringLiteral("image/png"), QStringLiteral("image/jpeg")} << false
        << QColor(Qt::blue);
    QTest::newRow("a broken PNG, then a file's name")
        << QStringList{QStringLiteral("image/png")} << true << QColor(Qt::green);
    // An invalid colour marks the row in which no image is expected and an error message is.
    QTest::newRow("nothing that decodes")
        << QStringList{QStringLiteral("image/png")} << false << QColor();
}

void TestClipboardImage::offeredImagesAreTriedInTurn()
{
    QFETCH(QStringList, formats);
    QFETCH(bool, withFile);
    QFETCH(QColor, expected);
    QMimeData data;
    // The broken PNG has the right eight-byte signature and then junk, so it looks like a PNG at
    // its start but cannot be decoded.
    for (const QString &format : formats)
        data.setData(format, format == QLatin1String("image/png")
                                 ? QByteArray("\x89PNG\r\n\x1a\n broken")
                                 : HostileCorpus::encoded(small(Qt::blue), "jpeg"));
    if (withFile) {
        const QString path = files.filePath(QStringLiteral("copied.png"));
        QVERIFY(small(Qt::green).save(path));
        data.setUrls({QUrl::fromLocalFile(path)});
    }
    MessageBoxSeen seen;
    // Armed before the paste, because a modal box runs its own event loop and would otherwise wait
    // for a click.
    if (!expected.isValid())
        closeNextMessageBox(&seen);
    paste(data);
    QTRY_VERIFY(!canvas->isBusy());
    if (expected.isValid()) {
        QVERIFY(!pasted->isNull());
        // Within the JPEG's loss.
        const QColor corner = pasted->pixelColor(2, 2);
        // Each channel may be off by up to 7: blue read back as (0, 0, 254) differs by 0, 0 and 1
        // and passes, while green in its place differs by 255 and fails.
        QVERIFY2(qAbs(corner.red() - expected.red()) < 8 &&
                     qAbs(corner.green() - expected.green()) < 8 &&
                     qAbs(corner.blue() - expected.blue()) < 8,
                 qPrintable(corner.name()));
    } else {
        QTRY_VERIFY(seen.shown);
        QVERIFY(pasted->isNull());
        QVERIFY2(seen.text.startsWith(QLatin1String("The clipboard's image cannot be pasted.")),
                 qPrintable(seen.text));
    }
}

void TestClipboardImage::interruptedPastePastesNothing_data()
{
    QTest::addColumn<bool>("closeDocument");
    QTest::newRow("cancelled") << false;
    QTest::newRow("the document closed") << true;
}

void TestClipboardImage::interruptedPastePastesNothing()
{
    QFETCH(bool, closeDocument);
    QMimeData data;
    data.setData(QStringLiteral("image/jpeg"), slowJpeg());
    paste(data);
    // The decoding must still be under way here, or there would be nothing to interrupt.
    QVERIFY(!jobs->isIdle());
    if (closeDocument) {
        delete canvas;
        // Cleared so that cleanup() does not delete the canvas again and the last check below can
        // skip it.
        canvas = nullptr;
    } else {
        jobs->cancelAll();
    }
    QTRY_VERIFY(jobs->isIdle());
    // No message, nothing pasted, and the document free again.
    QTest::qWait(50);
    // An error message would be a modal widget, so its absence after the wait shows that the
    // interruption was not reported as a failure.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(pasted->isNull());
    QVERIFY(!canvas || !canvas->isBusy());
}

QTEST_MAIN(TestClipboardImage)
#include "tst_clipboardimage.moc"
