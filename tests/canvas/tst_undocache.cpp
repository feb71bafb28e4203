// Undo steps that went to the undo cache file come back exactly; the file never has a name in
// the cache folder; a file that cannot be written makes the history drop steps instead, and one
// that was damaged costs the steps it held, not the document. A folder planted in the cache's
// place is left alone.

#include "History.h"
#include "UndoCache.h"

#include <QColorSpace>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A picture with a different value in every pixel the format can tell apart, and everything else
// a step must give back: resolution, offset, text, colour space.
QImage pattern(const QSize &size, QImage::Format format, int seed = 0)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x * 7 + seed, y * 11, (x * y + seed) % 256, 40 + (x + y) % 200));
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono)
        image = image.convertToFormat(format, Qt::ThresholdDither);
    else
        image = image.convertToFormat(format);
    image.setDotsPerMeterX(3780 + seed);
    image.setDotsPerMeterY(2835 + seed);
    image.setOffset(QPoint(seed, -seed));
    image.setText(QStringLiteral("Comment"), QStringLiteral("state %1").arg(seed));
    image.setColorSpace(seed % 2 ? QColorSpace::DisplayP3 : QColorSpace::SRgb);
    return image;
}

// Byte for byte, padding included as far as both rows go, with everything QImage keeps beside
// the pixels.
bool identical(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable() ||
        a.dotsPerMeterX() != b.dotsPerMeterX() || a.dotsPerMeterY() != b.dotsPerMeterY() ||
        a.offset() != b.offset() || a.text() != b.text() || a.colorSpace() != b.colorSpace())
        return false;
    const size_t row = size_t(std::min(a.bytesPerLine(), b.bytesPerLine()));
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), row) != 0)
            return false;
    return true;
}

// The descriptors this process holds open on files in `folder`, named or not.
QVector<int> filesOpenIn(const QString &folder)
{
    QVector<int> found;
    const QString canonical = QDir(folder).canonicalPath();
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files);
    for (const QString &name : fds) {
        const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + name);
        if (!canonical.isEmpty() && target.startsWith(canonical + QLatin1Char('/')))
            found << name.toInt();
    }
    return found;
}

// Counts the warnings that contain `text` while it lives.
class WarningCounter
{
public:
    explicit WarningCounter(const QString &text)
    {
        counted = text;
        count = 0;
        previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    int seen() const { return count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message.contains(counted))
            ++count;
        previous(type, context, message);
    }
    static inline QString counted;
    static inline int count = 0;
    static inline QtMessageHandler previous = nullptr;
};

// What a file planted for the test holds, so that a survivor can be told from a replacement.
const QByteArray decoy("decoy, must survive");

bool writeDecoy(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(decoy) == decoy.size();
}

bool isDecoy(const QString &path)
{
    QFile file(path);
    return !QFileInfo(path).isSymLink() && file.open(QIODevice::ReadOnly) &&
           file.readAll() == decoy;
}

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

class TestUndoCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void stepsComeBackExactly_data();
    void stepsComeBackExactly();
    void leastRecentlyUsedGoFirstAndPinnedLast();
    void theFileHasNoNameAndNoOneElsesAccess();
    void closedDocumentsGiveTheirFileSpaceBack();
    void writeFailureFallsBackToDroppingSteps_data();
    void writeFailureFallsBackToDroppingSteps();
    void damagedStepIsDroppedAndTheDocumentKept_data();
    void damagedStepIsDroppedAndTheDocumentKept();
    void plantedFolderIsLeftAlone_data();
    void plantedFolderIsLeftAlone();

private:
    QScopedPointer<QTemporaryDir> temporary;
    QString folder() const { return temporary->filePath(QStringLiteral("undo")); }
};

void TestUndoCache::init()
{
    temporary.reset(new QTemporaryDir);
    QVERIFY(temporary->isValid());
}

void TestUndoCache::stepsComeBackExactly_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("settleBetween");
    QTest::addColumn<bool>("widerRows");
    const std::pair<const char *, QImage::Format> formats[] = {
        {"document format", QImage::Format_ARGB32_Premultiplied},
        {"opaque photo", QImage::Format_RGB32},
        {"three bytes a pixel, padded rows", QImage::Format_RGB888},
        {"grey", QImage::Format_Grayscale8},
        {"palette", QImage::Format_Indexed8},
        {"one bit a pixel", QImage::Format_Mono},
        {"sixteen bits a channel", QImage::Format_RGBA64},
    };
    for (const auto &[name, format] : formats)
        QTest::newRow(name) << int(format) << true << false;
    // Undo and redo swap the steps while their copies are still being written: those copies
    // must not replace what the steps hold by then.
    QTest::newRow("used while on its way to the file")
        << int(QImage::Format_ARGB32_Premultiplied) << false << false;
    // Pixels in memory of someone else's layout, as a decoder may hand them over.
    QTest::newRow("rows wider than the pixels") << int(QImage::Format_RGB888) << true << true;
}

// Strokes, whole-image steps and a change of size, with a budget below one step so that each
// goes to the file: undone to the start and redone to the end, twice, with their selections.
void TestUndoCache::stepsComeBackExactly()
{
    QFETCH(int, format);
    QFETCH(bool, settleBetween);
    QFETCH(bool, widerRows);
    UndoCache cache(folder());
    cache.setBudget(1);
    History history(&cache);
    // Large enough for several chunks in the whole-image steps.
    const QSize size(1203, 1100);
    QImage document = pattern(size, QImage::Format(format));
    std::vector<uchar> elsewhere;
    if (widerRows) {
        const qsizetype stride = document.bytesPerLine() + 52;
        elsewhere.resize(size_t(stride * size.height()));
        QImage wide(elsewhere.data(), size.width(), size.height(), stride, document.format());
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(wide.scanLine(y), document.constScanLine(y),
                        size_t(document.bytesPerLine()));
        wide.setDotsPerMeterX(document.dotsPerMeterX());
        wide.setDotsPerMeterY(document.dotsPerMeterY());
        wide.setOffset(document.offset());
        wide.setText(QStringLiteral("Comment"), document.text(QStringLiteral("Comment")));
        wide.setColorSpace(document.colorSpace());
        document = wide;
    }
    history.reset(document);
    QVector<QImage> states{document.copy()};
    QVector<SelectionMask> selections{SelectionMask()};
    const auto record = [&](const SelectionMask &selection) {
        QVERIFY(history.recordStep(document, selections.last(), selection));
        states << document.copy();
        selections << selection;
        if (settleBetween) {
            cache.settle();
            QCOMPARE(history.byteCount(), qint64(0));
        }
    };

    // A stroke: a region step.
    const QRect stroke(100, 200, 300, 150);
    QImage painted = pattern(size, QImage::Format(format), 3).copy(stroke);
    for (int y = 0; y < stroke.height(); ++y) {
        const int bytes = (stroke.width() * document.depth() + 7) / 8;
        const int left = stroke.left() * document.depth() / 8;
        std::memcpy(document.scanLine(stroke.top() + y) + left, painted.constScanLine(y),
                    size_t(bytes));
    }
    history.notePainted(stroke);
    record(SelectionMask::rectangle(size, stroke));
    // A filter: a whole-image step of the same size.
    document = pattern(size, QImage::Format(format), 5);
    history.notePaintedEverywhere();
    record(SelectionMask());
    // A rotation: another size.
    document = document.transformed(QTransform().rotate(90));
    history.notePaintedEverywhere();
    record(SelectionMask::rectangle(document.size(), QRect(0, 0, 10, 10)));
    // Another format.
    document = pattern(document.size(), QImage::Format_ARGB32, 6);
    history.notePaintedEverywhere();
    record(SelectionMask());

    for (int round = 0; round < 2; ++round) {
        for (int i = states.size() - 2; i >= 0; --i) {
            SelectionMask selection;
            history.undo(document, &selection);
            QVERIFY2(identical(document, states[i]), qPrintable(QString("undo to %1").arg(i)));
            QVERIFY(selection == selections[i]);
            if (settleBetween)
                cache.settle();
        }
        QVERIFY(!history.canUndo());
        for (int i = 1; i < states.size(); ++i) {
            SelectionMask selection;
            history.redo(document, &selection);
            QVERIFY2(identical(document, states[i]), qPrintable(QString("redo to %1").arg(i)));
            QVERIFY(selection == selections[i]);
            if (settleBetween)
                cache.settle();
        }
        QVERIFY(!history.canRedo());
    }
    QVERIFY(!history.takeDamaged());
    QVERIFY(!history.takeTrimmed());
    cache.settle();
    QCOMPARE(history.byteCount(), qint64(0));
}

void TestUndoCache::leastRecentlyUsedGoFirstAndPinnedLast()
{
    UndoCache cache(folder());
    const QSize size(200, 100);
    const qint64 entry = pattern(size, QImage::Format_RGB32).sizeInBytes();
    cache.setBudget(2 * entry);
    quint64 ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = cache.add(pattern(size, QImage::Format_RGB32, i));
    cache.setPinned(ids[0], true);
    cache.settle();
    const auto spilled = [&] {
        QString which;
        for (quint64 id : ids)
            which += cache.isSpilled(id) ? QLatin1Char('f') : QLatin1Char('-');
        return which;
    };
    QCOMPARE(spilled(), QStringLiteral("-ff-"));
    QCOMPARE(cache.residentBytes(), 2 * entry);
    // Brought back, the second is the most recently used: the newest goes in its place.
    QCOMPARE(cache.bringBack(ids[1]), UndoCache::Load::Done);
    QVERIFY(identical(cache.image(ids[1]), pattern(size, QImage::Format_RGB32, 1)));
    cache.settle();
    QCOMPARE(spilled(), QStringLiteral("--ff"));
    // Below what the pinned one holds, it goes too.
    cache.setBudget(1);
    cache.settle();
    QCOMPARE(spilled(), QStringLiteral("ffff"));
    QCOMPARE(cache.residentBytes(), qint64(0));
}

void TestUndoCache::theFileHasNoNameAndNoOneElsesAccess()
{
    // Left by an older version or a crash.
    QVERIFY(QDir().mkpath(folder()));
    QFile stale(folder() + QStringLiteral("/undo-old"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    {
        UndoCache cache(folder());
        cache.setBudget(1);
        History history(&cache);
        QImage document = pattern(QSize(300, 200), QImage::Format_RGB32);
        history.reset(document);
        document = pattern(QSize(300, 200), QImage::Format_RGB32, 1);
        history.notePaintedEverywhere();
        history.recordStep(document);
        cache.settle();
        QCOMPARE(history.byteCount(), qint64(0));

        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        struct stat info
        {
        };
        QCOMPARE(stat(QFile::encodeName(folder()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        const QVector<int> open = filesOpenIn(folder());
        QCOMPARE(open.size(), 1);
        QCOMPARE(fstat(open.first(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(info.st_nlink, nlink_t(0));
    }
    QVERIFY(filesOpenIn(folder()).isEmpty());
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Closing a document (its history going) or resetting it frees the space its steps took in the
// file; the space is used again, so the file does not keep growing.
void TestUndoCache::closedDocumentsGiveTheirFileSpaceBack()
{
    UndoCache cache(folder());
    cache.setBudget(1);
    const auto fileBlocks = [&] {
        struct stat info
        {
        };
        const QVector<int> open = filesOpenIn(folder());
        return open.isEmpty() || fstat(open.first(), &info) != 0 ? qint64(-1)
                                                                 : qint64(info.st_blocks);
    };
    const auto fill = [&](History &history, int seed) {
        QImage document = pattern(QSize(400, 300), QImage::Format_ARGB32_Premultiplied, seed);
        history.reset(document);
        for (int i = 1; i <= 3; ++i) {
            document = pattern(QSize(400, 300), QImage::Format_ARGB32_Premultiplied, seed + i);
            history.notePaintedEverywhere();
            history.recordStep(document);
        }
        cache.settle();
    };
    qint64 used = 0;
    {
        History first(&cache);
        fill(first, 0);
        used = fileBlocks();
        QVERIFY(used > 0);
        History second(&cache);
        fill(second, 10);
        QVERIFY(fileBlocks() > used);
        second.reset(second.referenceImage());
        QCOMPARE(fileBlocks(), used);
    }
    QCOMPARE(fileBlocks(), qint64(0));
}

// The folder cannot be made, or the disk is full: the steps stay in RAM as before the file, and
// beyond the budget the oldest go, with a note.
void TestUndoCache::writeFailureFallsBackToDroppingSteps_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("folder cannot be made") << false;
    QTest::newRow("disk full") << true;
}

void TestUndoCache::writeFailureFallsBackToDroppingSteps()
{
    QFETCH(bool, diskFull);
    QString where = folder();
    if (!diskFull) {
        QFile blocker(temporary->filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        where = blocker.fileName() + QStringLiteral("/undo");
    }
    // Writing beyond the limit fails with EFBIG, as a full disk fails with ENOSPC.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    if (diskFull) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const QSize size(200, 150);
    const qint64 step = pattern(size, QImage::Format_ARGB32_Premultiplied).sizeInBytes();
    UndoCache cache(where);
    cache.setBudget(2 * step);
    History history(&cache);
    QImage document = pattern(size, QImage::Format_ARGB32_Premultiplied);
    history.reset(document);
    QVector<QImage> states{document};
    for (int i = 1; i <= 6; ++i) {
        document = pattern(size, QImage::Format_ARGB32_Premultiplied, i);
        history.notePaintedEverywhere();
        QVERIFY(history.recordStep(document));
        states << document;
        cache.settle();
    }
    setrlimit(RLIMIT_FSIZE, &before);

    QVERIFY(!cache.canSpill());
    QVERIFY(history.takeTrimmed());
    QVERIFY(history.size() < states.size());
    QVERIFY(history.byteCount() <= 2 * step);
    const int oldest = states.size() - history.size();
    while (history.canUndo())
        history.undo(document);
    QVERIFY(!history.takeDamaged());
    QVERIFY(identical(document, states[oldest]));
}

// A file damaged under the editor: the undo or redo that needs the step does nothing to the
// document, the history says so, and the states beyond that step are gone while the others stay.
void TestUndoCache::damagedStepIsDroppedAndTheDocumentKept_data()
{
    QTest::addColumn<bool>("undoing");
    QTest::newRow("undo") << true;
    QTest::newRow("redo") << false;
}

void TestUndoCache::damagedStepIsDroppedAndTheDocumentKept()
{
    QFETCH(bool, undoing);
    UndoCache cache(folder());
    cache.setBudget(1);
    History history(&cache);
    const QSize size(300, 200);
    QImage document = pattern(size, QImage::Format_ARGB32_Premultiplied);
    history.reset(document);
    for (int i = 1; i <= 3; ++i) {
        document = pattern(size, QImage::Format_ARGB32_Premultiplied, i);
        history.notePaintedEverywhere();
        history.recordStep(document);
    }
    if (!undoing) {
        history.undo(document);
        history.undo(document);
    }
    cache.settle();
    QCOMPARE(history.byteCount(), qint64(0));

    const QVector<int> open = filesOpenIn(folder());
    QCOMPARE(open.size(), 1);
    struct stat info
    {
    };
    QCOMPARE(fstat(open.first(), &info), 0);
    const QByteArray noise(int(info.st_size), '\x5a');
    QCOMPARE(pwrite(open.first(), noise.constData(), size_t(noise.size()), 0),
             ssize_t(noise.size()));

    const QImage before = document.copy();
    const int position = history.position();
    if (undoing)
        history.undo(document);
    else
        history.redo(document);
    QVERIFY(history.takeDamaged());
    QVERIFY(!history.takeDamaged());
    QVERIFY(identical(document, before));
    QVERIFY(!history.ranOutOfMemory());
    if (undoing) {
        QVERIFY(!history.canUndo());
        QCOMPARE(history.size(), 1);
    } else {
        QVERIFY(!history.canRedo());
        QCOMPARE(history.position(), position);
        QCOMPARE(history.size(), position + 1);
        QVERIFY(history.canUndo());
    }
}

enum class Planted
{
    LinkToAnotherFolder,
    AnotherUsersFolder,
    OthersFilesInTheFolder
};
Q_DECLARE_METATYPE(Planted)

void TestUndoCache::plantedFolderIsLeftAlone_data()
{
    QTest::addColumn<Planted>("planted");
    // Whether the cache goes without the folder: its steps then stay in RAM.
    QTest::addColumn<bool>("refused");
    // Once all files of the link's target were deleted and the target made 0700.
    QTest::newRow("a link to another folder") << Planted::LinkToAnotherFolder << true;
    QTest::newRow("another user's folder") << Planted::AnotherUsersFolder << true;
    // The cache's own folder, in which only the cache's own stale files go.
    QTest::newRow("others' files in the folder") << Planted::OthersFilesInTheFolder << false;
}

void TestUndoCache::plantedFolderIsLeftAlone()
{
    QFETCH(Planted, planted);
    QFETCH(bool, refused);
    // The folder whose mode must stay, and what must survive in it or beside it.
    const QString elsewhere = temporary->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(writeDecoy(elsewhere + QStringLiteral("/photo.png")));
    QStringList survivors{elsewhere + QStringLiteral("/photo.png")};
    QString watched = elsewhere;
    QStringList gone;
    switch (planted) {
    case Planted::LinkToAnotherFolder:
        // Named like the cache's own stale file, too.
        QVERIFY(writeDecoy(elsewhere + QStringLiteral("/undo-k3j4l5")));
        survivors << elsewhere + QStringLiteral("/undo-k3j4l5");
        QVERIFY(QFile::link(elsewhere, folder()));
        break;
    case Planted::AnotherUsersFolder:
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeDecoy(folder() + QStringLiteral("/undo-k3j4l5")));
        survivors << folder() + QStringLiteral("/undo-k3j4l5");
        watched = folder();
        QVERIFY(chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
        if (chown(QFile::encodeName(folder()).constData(), 65534, 65534) != 0)
            QSKIP("No folder of another user can be made here (the test is not root)");
        break;
    case Planted::OthersFilesInTheFolder:
        QVERIFY(QDir().mkpath(folder() + QStringLiteral("/undo-folder")));
        QVERIFY(writeDecoy(folder() + QStringLiteral("/notes.txt")));
        QVERIFY(writeDecoy(folder() + QStringLiteral("/undo-a1b2c3")));
        // A link named like a stale file goes nowhere but stays, and so does what it names.
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/photo.png"),
                            folder() + QStringLiteral("/undo-link")));
        survivors << folder() + QStringLiteral("/notes.txt");
        gone << folder() + QStringLiteral("/undo-a1b2c3");
        break;
    }
    QVERIFY(chmod(QFile::encodeName(elsewhere).constData(), 0755) == 0);
    const mode_t watchedMode = modeOf(watched);

    WarningCounter warnings(QStringLiteral("Undo steps stay in memory"));
    UndoCache cache(folder());
    // As at the start, and then as the steps outgrow the budget.
    cache.removeStaleFiles();
    cache.setBudget(1);
    History history(&cache);
    QImage document = pattern(QSize(300, 200), QImage::Format_RGB32);
    history.reset(document);
    for (int i = 1; i <= 2; ++i) {
        document = pattern(QSize(300, 200), QImage::Format_RGB32, i);
        history.notePaintedEverywhere();
        QVERIFY(history.recordStep(document));
        cache.settle();
    }

    for (const QString &path : qAsConst(survivors))
        QVERIFY2(isDecoy(path), qPrintable(path));
    for (const QString &path : qAsConst(gone))
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(modeOf(watched), watchedMode);
    QCOMPARE(cache.canSpill(), !refused);
    QCOMPARE(warnings.seen(), refused ? 1 : 0);
    if (refused) {
        QVERIFY(history.byteCount() > 0);
        QVERIFY(filesOpenIn(elsewhere).isEmpty());
    } else {
        QCOMPARE(history.byteCount(), qint64(0));
        QCOMPARE(modeOf(folder()), mode_t(0700));
        QVERIFY(QFileInfo(folder() + QStringLiteral("/undo-link")).isSymLink());
        QVERIFY(QFileInfo(folder() + QStringLiteral("/undo-folder")).isDir());
    }
}

QTEST_GUILESS_MAIN(TestUndoCache)
#include "tst_undocache.moc"
