// Saving and opening with progress and cancel: with a progress the results are the same as
// without; a cancelled save leaves the original byte for byte and no temporary file, a cancelled
// open gives no image. Both work on worker threads, several at once.

#include "Fixtures.h"
#include "ImageFile.h"
#include "ImageLoader.h"
#include "OperationProgress.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>
#include <unistd.h>
#include <vector>

#ifdef CANVARO_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Noise compresses badly: a large encoded file and a long encode.
QImage noiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The fixed seed gives the same noise for the same size on each run.
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        // Writes the row's memory directly. Setting alpha to 0xff keeps each value valid as
        // premultiplied, since no colour channel can exceed the alpha.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000;
    }
    return image;
}

// Goes straight to Qt's writer and memory, past ImageFile, so the tests get input bytes and
// timings that don't depend on the code they check.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A file that can't be read gives the same empty array as an empty file, so comparing with known,
// non-empty bytes also shows that the file is still there.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The checks return from this helper only: after a failure the calling test is marked as failed
// but runs on.
void store(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot shows up. QDir
// sorts by name, so expected lists must be in that order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The processor time the calling thread has used, in microseconds: unlike the time on the clock it
// does not grow while the thread waits for a loaded machine.
qint64 threadMicroseconds(clockid_t clock = CLOCK_THREAD_CPUTIME_ID)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Runs `call` on another thread while this one polls the progress as fast as it can and cancels
// it once `cancelNow(fraction, workerMicroseconds)` holds, the second being the processor time the
// call has used so far. Returns the fraction when the call ended; `*workerTotal` gets the processor
// time the call used in all.
template <typename Call, typename When>
double runCancelling(OperationProgress &progress, Call call, When cancelNow,
                     qint64 *workerTotal = nullptr)
{
    std::atomic<bool> done{false};
    std::atomic<bool> started{false};
    clockid_t workerClock{};
    qint64 used = 0;
    std::thread worker([&] {
        pthread_getcpuclockid(pthread_self(), &workerClock);
        started = true;
        call();
        used = threadMicroseconds();
        done = true;
    });
    while (!started)
        std::this_thread::yield();
    while (!done) {
        if (!progress.isCancelled() &&
            cancelNow(progress.fraction(), threadMicroseconds(workerClock)))
            progress.cancel();
        std::this_thread::yield();
    }
    worker.join();
    if (workerTotal)
        *workerTotal = used;
    return progress.fraction();
}

} // namespace

// Each `_data` slot fills the table for the slot of the same name, which QtTest then runs once per
// row.
class TestFileCancel : public QObject
{
    Q_OBJECT
private slots:
    void saveWithProgressWritesTheSame_data();
    void saveWithProgressWritesTheSame();
    void preCancelledSaveLeavesTheOriginal();
    void cancelDuringEncodingStopsTheEncoder_data();
    void cancelDuringEncodingStopsTheEncoder();
    void cancelDuringDiskWritesLeavesTheOriginal_data();
    void cancelDuringDiskWritesLeavesTheOriginal();
    void loadWithProgressGivesTheSame_data();
    void loadWithProgressGivesTheSame();
    void preCancelledLoadGivesNoImage();
    void cancelMidwayLoadGivesNoImage();
    void loadsOnSeveralThreadsAtOnce();

private:
    // Shared by the load tests and kept until the test object goes, so each file in it needs its
    // own name. The save tests make a folder of their own, because they compare files or whole
    // listings there.
    QTemporaryDir folder;
};

void TestFileCancel::saveWithProgressWritesTheSame_data()
{
    QTest::addColumn<QString>("suffix");
    for (const char *suffix : {"png", "jpg", "bmp", "ppm", "tif"})
        QTest::newRow(suffix) << QString::fromLatin1(suffix);
}

void TestFileCancel::saveWithProgressWritesTheSame()
{
    QFETCH(QString, suffix);
    QTemporaryDir here;
    const QString plain = here.filePath(QStringLiteral("plain.") + suffix);
    const QString withProgress = here.filePath(QStringLiteral("progress.") + suffix);
    // Every alpha and colour, premultiplied as documents are.
    QImage translucent(256, 64, QImage::Format_ARGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, (random.generate() & 0x00ffffff) | uint(x) << 24);
    for (const QImage &image :
         {sampleImage(120, 80), translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) {
        QVERIFY(ImageFile::write(image, plain));
        OperationProgress progress;
        QString error;
        QVERIFY2(ImageFile::write(image, withProgress, &error, &progress), qPrintable(error));
        QCOMPARE(contents(withProgress), contents(plain));
        QCOMPARE(progress.fraction(), 1.0);
    }
}

void TestFileCancel::preCancelledSaveLeavesTheOriginal()
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("original.png"));
    const QByteArray original = encoded(sampleImage(50, 40), "png");
    store(path, original);
    OperationProgress progress;
    progress.cancel();
    QString error;
    QVERIFY(!ImageFile::write(sampleImage(120, 80), path, &error, &progress));
    QCOMPARE(error, ImageFile::cancelledReason());
    QCOMPARE(contents(path), original);
    QCOMPARE(entries(here.path()), QStringList{QStringLiteral("original.png")});
}

void TestFileCancel::cancelDuringEncodingStopsTheEncoder_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("jpg") << QStringLiteral("jpg");
}

void TestFileCancel::cancelDuringEncodingStopsTheEncoder()
{
    QFETCH(QString, suffix);
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("photo.") + suffix);
    const QByteArray original = encoded(sampleImage(50, 40), "png");
    store(path, original);
    const QImage image = noiseImage(2000, 1500);

    // The work measured in processor time, so that a loaded machine does not stretch it.
    const qint64 start = threadMicroseconds();
    encoded(image, suffix.toLatin1().constData());
    const qint64 wholeEncode = threadMicroseconds() - start;

    OperationProgress progress;
    bool saved = true;
    QString error;
    qint64 cancelledAt = -1;
    qint64 took = -1;
    runCancelling(
        progress,
        [&] {
#ifdef CANVARO_SANITIZE
            // Qt's PNG writer leaks its row memory when libpng jumps out of a failed write.
            const __lsan::ScopedDisabler knownLeak;
#endif
            saved = ImageFile::write(image, path, &error, &progress);
        },
        [&](double, qint64 used) {
            if (used < wholeEncode / 5)
                return false;
            cancelledAt = used;
            return true;
        },
        &took);
    QVERIFY(!saved);
    QCOMPARE(error, ImageFile::cancelledReason());
    QCOMPARE(contents(path), original);
    QCOMPARE(entries(here.path()), QStringList{QStringLiteral("photo.") + suffix});
    qInfo("whole encode %lld us; cancelled at %lld us, stopped at %lld us of processor time",
          wholeEncode, cancelledAt, took);
    // The encoder gave up at its next write instead of finishing the image.
    QVERIFY2(took < wholeEncode * 3 / 4, qPrintable(QString::number(took)));
}

void TestFileCancel::cancelDuringDiskWritesLeavesTheOriginal_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("replaced file") << false;
    // Written in place: the cancel lands while the new bytes go to the temporary file.
    QTest::newRow("file with a second name") << true;
}

void TestFileCancel::cancelDuringDiskWritesLeavesTheOriginal()
{
    QFETCH(bool, linked);
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("big.bmp"));
    const QByteArray original = encoded(sampleImage(50, 40), "bmp");
    store(path, original);
    QStringList names{QStringLiteral("big.bmp")};
    if (linked) {
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(here.filePath(QStringLiteral("album.bmp"))).constData()) ==
                0);
        names.prepend(QStringLiteral("album.bmp"));
    }
    // 24 MB of BMP: encoded in a moment, then written in many chunks.
    const QImage image = noiseImage(3000, 2000);
    OperationProgress progress;
    bool saved = true;
    QString error;
    double seenWriting = -1;
    runCancelling(
        progress, [&] { saved = ImageFile::write(image, path, &error, &progress); },
        [&](double fraction, qint64) {
            // The amount becomes known once the image is encoded and the writes begin.
            if (fraction < 0)
                return false;
            seenWriting = fraction;
            return true;
        });
    QVERIFY(seenWriting >= 0 && seenWriting < 1);
    QVERIFY(!saved);
    QCOMPARE(error, ImageFile::cancelledReason());
    for (const QString &name : names)
        QCOMPARE(contents(here.filePath(name)), original);
    QCOMPARE(entries(here.path()), names);
}

void TestFileCancel::loadWithProgressGivesTheSame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QImage image = sampleImage(120, 80);
    const QByteArray jpeg = encoded(noiseImage(200, 150), "jpg");
    QImage palette = image.convertToFormat(QImage::Format_Indexed8);
    QTest::newRow("png") << "a.png" << encoded(image, "png");
    QTest::newRow("jpeg") << "a.jpg" << jpeg;
    QTest::newRow("truncated jpeg") << "b.jpg" << jpeg.left(jpeg.size() / 2);
    QTest::newRow("png named bmp") << "c.bmp" << encoded(image, "png");
    QTest::newRow("gif") << "d.gif" << encoded(palette, "gif");
    QTest::newRow("bmp") << "e.bmp" << encoded(image, "bmp");
    const QByteArray bmp = encoded(image.convertToFormat(QImage::Format_RGB32), "bmp");
    QTest::newRow("truncated bmp") << "f.bmp" << bmp.left(bmp.size() - 500);
    QTest::newRow("junk") << "g.png" << QByteArray("this is no image at all");
}

// Loads the same bytes with and without a progress, first from the file and then from memory, and
// compares status, pixels and reason. Damaged and unreadable input must match as well.
void TestFileCancel::loadWithProgressGivesTheSame()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = folder.filePath(name);
    store(path, bytes);
    ImageLoader plain;
    ImageLoader withProgress;
    OperationProgress progress;
    const ImageLoader::Status expected = plain.load(path);
    QCOMPARE(withProgress.load(path, &progress), expected);
    // Qt's BMP decoder leaves the rows it did not get as they were in memory: only those it got
    // can be the same.
    const bool partRows = name == QLatin1String("f.bmp");
    QCOMPARE(withProgress.image().size(), plain.image().size());
    if (!partRows) {
        QCOMPARE(withProgress.image(), plain.image());
    } else {
        // Stored bottom up, the file lost its top rows.
        const int height = plain.image().height();
        // With a height of 80 this compares rows 40 to 79, well clear of the lost rows at the top.
        QCOMPARE(withProgress.image().copy(0, height / 2, plain.image().width(), height / 2),
                 plain.image().copy(0, height / 2, plain.image().width(), height / 2));
    }
    QCOMPARE(withProgress.reason(), plain.reason());
    QCOMPARE(withProgress.declaredSize(), plain.declaredSize());
    // Opened and damaged files must both end at 1.0; a refused one isn't held to it.
    if (expected != ImageLoader::Refused)
        QCOMPARE(progress.fraction(), 1.0);

    // The same from memory.
    OperationProgress dataProgress;
    const QByteArray suffix = QFileInfo(name).suffix().toLatin1();
    // Loads into both loaders again, so the checks below see the results from memory, not those
    // from the file.
    QCOMPARE(withProgress.loadData(bytes, suffix, &dataProgress), plain.loadData(bytes, suffix));
    if (!partRows)
        QCOMPARE(withProgress.image(), plain.image());
    QCOMPARE(withProgress.reason(), plain.reason());
}

void TestFileCancel::preCancelledLoadGivesNoImage()
{
    const QString path = folder.filePath(QStringLiteral("small.png"));
    store(path, encoded(sampleImage(120, 80), "png"));
    OperationProgress progress;
    progress.cancel();
    ImageLoader loader;
    QCOMPARE(loader.load(path, &progress), ImageLoader::Cancelled);
    QVERIFY(loader.image().isNull());
    QVERIFY(!loader.reason().isEmpty());
    QCOMPARE(loader.loadData(contents(path), "png", &progress), ImageLoader::Cancelled);
    QVERIFY(loader.image().isNull());
    QCOMPARE(loader.status(), ImageLoader::Cancelled);
}

void TestFileCancel::cancelMidwayLoadGivesNoImage()
{
    const QString path = folder.filePath(QStringLiteral("noise.png"));
    store(path, encoded(noiseImage(3000, 2000), "png"));
    OperationProgress progress;
    ImageLoader loader;
    ImageLoader::Status status = ImageLoader::Opened;
    double cancelledAt = -1;
    const double end = runCancelling(
        progress, [&] { status = loader.load(path, &progress); },
        [&](double fraction, qint64) {
            if (fraction < 0.1)
                return false;
            cancelledAt = fraction;
            return true;
        });
    QCOMPARE(status, ImageLoader::Cancelled);
    QVERIFY(loader.image().isNull());
    QVERIFY(cancelledAt >= 0.1);
    // The decoder stopped soon after: it did not read the rest of the file.
    QVERIFY2(end < 0.9, qPrintable(QString::number(end)));

    // The same file opens whole without a cancel.
    OperationProgress whole;
    QCOMPARE(loader.load(path, &whole), ImageLoader::Opened);
    QCOMPARE(loader.image().size(), QSize(3000, 2000));
    QCOMPARE(whole.fraction(), 1.0);
}

void TestFileCancel::loadsOnSeveralThreadsAtOnce()
{
    // Each thread gets its own decoder warnings, however the reads interleave.
    const QByteArray jpeg = encoded(noiseImage(300, 200), "jpg");
    const QString damaged = folder.filePath(QStringLiteral("damaged.jpg"));
    const QString whole = folder.filePath(QStringLiteral("whole.png"));
    store(damaged, jpeg.left(jpeg.size() / 2));
    store(whole, encoded(sampleImage(120, 80), "png"));
    std::atomic<int> faults{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                ImageLoader loader;
                OperationProgress progress;
                const bool takeDamaged = (t + i) % 2 == 0;
                const ImageLoader::Status status =
                    loader.load(takeDamaged ? damaged : whole, i % 3 ? &progress : nullptr);
                if (status != (takeDamaged ? ImageLoader::OpenedDamaged : ImageLoader::Opened) ||
                    loader.reason().isEmpty() != !takeDamaged)
                    ++faults;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(faults.load(), 0);
}

// Needs no display: QImage and painting on it work without a GUI application.
QTEST_GUILESS_MAIN(TestFileCancel)
#include "tst_filecancel.moc"
