#pragma once

#include "PrivateFolder.h"

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVector>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

// Where the undo steps of every open document keep their pixels: a whole image or a region's
// bytes per entry. The entries together may hold at most the budget in RAM; beyond it the least
// recently used ones are compressed (zstd, in chunks, by workers) into one cache file and brought
// back when a step needs them. The entries right next to a history's current position are pinned
// and go last.
//
// The file has no name from the start (O_TMPFILE, else unlinked at once), so nothing is left
// behind, not even after a crash. Space given back (an entry brought back, a document closed) is
// punched out of the file and reused for later entries, and the file is cut back when its end is
// free. The folder is the cache's own: made 0700, used only when it is a folder of this user's
// and not a link, and only the cache's own files are removed from it. Once the folder or a write
// fails (a full disk), entries stay in RAM for the rest of the session and canSpill() says so; the
// histories then drop their oldest steps.
//
// All calls are made on the GUI thread; the workers only see implicitly shared copies of the
// pixels, and their results are thrown away if the entry changed meanwhile.
class UndoCache : public QObject
{
    Q_OBJECT
public:
    // The store of the histories' entries in `folder`; empty for "undo" in the user's cache
    // folder. Nothing is made on disk before the first entry goes there.
    explicit UndoCache(const QString &folder = QString(), QObject *parent = nullptr);
    ~UndoCache() override;

    // The one store every document shares.
    static UndoCache &instance();
    // One eighth of the physical memory.
    static qint64 automaticBudget();

    // The most the entries may hold in RAM; 0 for automaticBudget().
    void setBudget(qint64 bytes);
    qint64 budget() const { return limit; }

    quint64 add(const QImage &image);
    quint64 add(const QByteArray &bytes);
    void remove(quint64 id);

    enum class Load
    {
        Done,
        NoMemory,
        // The file did not give the entry back as written; it is unusable.
        Damaged
    };
    // Makes the entry's data reachable through image() or bytes() again.
    Load bringBack(quint64 id);
    // The data of an entry brought back; null for an unknown one.
    QImage &image(quint64 id);
    QByteArray &bytes(quint64 id);
    // Its data was swapped or written: a copy being compressed is stale.
    void changed(quint64 id);

    // Pinned entries go to the file only when nothing else is left to send there.
    void setPinned(quint64 id, bool pinned);
    // Sends the least recently used entries to the file until the rest fits the budget.
    void keepWithinBudget();
    // Whether entries can still go to the file; once the folder or a write failed, they cannot.
    // Entries already there stay readable.
    bool canSpill() const { return !diskFailed; }

    qint64 residentBytes() const { return resident; }
    qint64 residentBytes(quint64 id) const;
    bool isSpilled(quint64 id) const;

    // Whether no entry is on its way to the file.
    bool isIdle() const { return spillsRunning == 0; }
    // Waits for the entries on their way to the file and takes their results (tests, benchmarks).
    void settle();

    QString folder() const;
    // Removes the cache's files left in the folder by older versions or other failures: the
    // cache's own file never has a name there. A folder that is a link, or another user's, is left
    // alone, and the entries then stay in RAM; so does a folder that cannot be made. Either is
    // reported once on stderr.
    void removeStaleFiles();

private:
    struct Chunk
    {
        qint64 fileOffset = 0;
        qint64 fileBytes = 0;
        qint64 rawOffset = 0;
        qint64 rawBytes = 0;
    };
    struct Entry
    {
        bool isImage = false;
        QImage image;
        QByteArray bytes;
        // In the file: the chunks and what is needed to make the image again.
        bool spilled = false;
        std::vector<Chunk> chunks;
        qint64 rawBytes = 0;
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        qsizetype bytesPerLine = 0;
        QVector<QRgb> colourTable;
        int dotsPerMeterX = 0;
        int dotsPerMeterY = 0;
        QPoint offset;
        qreal devicePixelRatio = 1;
        QMap<QString, QString> text;
        QColorSpace colourSpace;

        qint64 ramBytes = 0;
        quint64 lastUse = 0;
        quint64 generation = 0;
        bool pinned = false;
        bool spilling = false;
    };
    struct SpillJob;

    quint64 insert(Entry entry);
    void startSpill(quint64 id, Entry &entry);
    void compressChunk(const std::shared_ptr<SpillJob> &job, int index);
    void finishSpill(const std::shared_ptr<SpillJob> &job);
    bool openFile();
    bool openFolder(PrivateFolder &dir, PrivateFolder::Mode mode);
    void removeStaleFiles(const PrivateFolder &dir) const;
    // File space: first fit in the holes, else at the end.
    qint64 allocate(qint64 bytes);
    void release(qint64 offset, qint64 bytes);
    void releaseChunks(const std::vector<Chunk> &chunks);

    QString folderPath;
    std::unordered_map<quint64, Entry> entries;
    quint64 lastId = 0;
    quint64 clock = 0;
    qint64 limit = 0;
    qint64 resident = 0;
    // RAM of the entries being written, which is freed once they are.
    qint64 leaving = 0;
    int spillsRunning = 0;
    bool diskFailed = false;
    bool warned = false;
    int fd = -1;

    // Guards the file's free space, which the workers take from.
    std::mutex fileMutex;
    std::map<qint64, qint64> holes;
    qint64 fileEnd = 0;

    // Compression waits in its own pool, so that bringing an entry back never queues behind it.
    QThreadPool spillPool;
    QThreadPool loadPool;
};
