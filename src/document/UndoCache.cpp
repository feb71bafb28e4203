/*
 * Keeps undo data, images or byte arrays, in RAM up to a budget and moves the least recently used
 * entries, compressed, into one file on disk. keepWithinBudget() picks the entries, startSpill()
 * cuts each into chunks for compressChunk() on worker threads, and the last chunk posts
 * finishSpill() back to the cache's thread, which alone touches the entries and counters. Workers
 * share only the job, the descriptor and the file's free space, which a mutex guards. Before using
 * an entry that may have left RAM, callers need bringBack(), and after altering one they need
 * changed(), or a running spill would replace the new data with the old.
 */
#include "UndoCache.h"

#include "PrivateFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zstd.h>

namespace {

// Big enough that a chunk's frame costs nothing, small enough that a 12-megapixel image keeps a
// dozen workers busy.
constexpr qint64 chunkBytes = 4 << 20;
// Fast: the pixels are written once and read at most a few times.
constexpr int compressionLevel = 1;
// The names of the cache's files while they have one.
const char staleFilePrefix[] = "undo-";

// Made once per worker thread and reused, so that zstd's working memory is not set up again for
// each chunk.
struct CompressContext
{
    ZSTD_CCtx *context = ZSTD_createCCtx();
    CompressContext()
    {
        ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, compressionLevel);
        // A damaged file must be noticed, not decoded into wrong pixels.
        ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    }
    ~CompressContext() { ZSTD_freeCCtx(context); }
};

struct DecompressContext
{
    ZSTD_DCtx *context = ZSTD_createDCtx();
    ~DecompressContext() { ZSTD_freeDCtx(context); }
};

// Writes at an explicit offset, so that workers can share one descriptor without sharing a file
// position. Short writes are continued; an error such as a full disk gives false.
bool writeAll(int fd, const char *data, qint64 bytes, qint64 offset)
{
    while (bytes > 0) {
        const ssize_t written = pwrite(fd, data, size_t(bytes), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        bytes -= written;
        offset += written;
    }
    return true;
}

bool readAll(int fd, char *data, qint64 bytes, qint64 offset)
{
    while (bytes > 0) {
        const ssize_t got = pread(fd, data, size_t(bytes), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file: the chunk is shorter than recorded, which counts as a
        // failure.
        if (got <= 0)
            return false;
        data += got;
        bytes -= got;
        offset += got;
    }
    return true;
}

// Runs `work(i)` for every i below `count`, on the GUI thread and on up to `count - 1` workers
// of `pool`, and returns once all are done. The calling thread takes its share, so the work
// moves on even while the pool is busy.
template <typename Work> void inParallel(QThreadPool &pool, int count, const Work &work)
{
    // Each index is handed out once by the shared counter. With count 3 and 8 pool threads, two
    // helpers join the caller; with count 0 nothing runs.
    std::atomic<int> next{0};
    const auto drain = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    QVector<QFuture<void>> helpers;
    for (int k = 1; k < std::min(count, pool.maxThreadCount() + 1); ++k)
        helpers << QtConcurrent::run(&pool, drain);
    drain();
    // The helpers refer to `next` and `work` on this stack frame, so returning before they end
    // would leave them with dangling references. A helper that starts late finds no index left and
    // ends at once.
    for (QFuture<void> &helper : helpers)
        helper.waitForFinished();
}

} // namespace

// What the workers need of one entry, held by a shared pointer until the last task is done. They
// never look at the entry itself, which may be changed or removed meanwhile. The image is
// implicitly shared: a write to the entry's copy detaches that one and leaves these pixels as they
// were.
struct UndoCache::SpillJob
{
    quint64 id = 0;
    // The entry's generation when the spill began; finishSpill() compares the two to notice a
    // change in between.
    quint64 generation = 0;
    // Shared with the entry, read only.
    QImage image;
    QByteArray bytes;
    std::vector<Chunk> chunks;
    // Chunks not yet dealt with; the worker that takes it to zero reports the end of the job.
    std::atomic<int> remaining{0};
    std::atomic<bool> failed{false};

    const char *data() const
    {
        return image.isNull() ? bytes.constData()
                              : reinterpret_cast<const char *>(image.constBits());
    }
};

UndoCache::UndoCache(const QString &folder, QObject *parent)
    : QObject(parent), folderPath(folder), limit(automaticBudget())
{
    // With 8 cores 4 threads write and 8 load, since a load is waited for. The maximum guards
    // against a core count that cannot be told.
    const int cores = std::max(1, QThread::idealThreadCount());
    // Writing is background work: it leaves cores to the painting.
    spillPool.setMaxThreadCount(std::max(1, cores / 2));
    loadPool.setMaxThreadCount(cores);
}

UndoCache::~UndoCache()
{
    // Running tasks use this object and its descriptor, so both pools must be idle before the file
    // is closed. Calls to finishSpill() still queued are dropped with the object.
    spillPool.waitForDone();
    loadPool.waitForDone();
    if (fd >= 0)
        close(fd);
}

UndoCache &UndoCache::instance()
{
    static UndoCache cache;
    return cache;
}

qint64 UndoCache::automaticBudget()
{
    // An eighth of the physical memory, so 2 GB on a machine with 16 GB; 512 MB when the system
    // does not tell.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return qint64(512) << 20;
    return qint64(pages) * pageSize / 8;
}

void UndoCache::setBudget(qint64 bytes)
{
    // Zero or less asks for the automatic budget. A smaller budget starts spills at once; a larger
    // one brings nothing back.
    limit = bytes > 0 ? bytes : automaticBudget();
    keepWithinBudget();
}

QString UndoCache::folder() const
{
    if (!folderPath.isEmpty())
        return folderPath;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/undo");
}

void UndoCache::removeStaleFiles()
{
    PrivateFolder dir;
    // OpenOnly, because a folder that does not exist has nothing to clean and need not be made for
    // that.
    if (openFolder(dir, PrivateFolder::Mode::OpenOnly))
        removeStaleFiles(dir);
}

void UndoCache::removeStaleFiles(const PrivateFolder &dir) const
{
    // Another editor's file is unlinked as soon as it is made; one still named is left over.
    // Nothing else in the folder is the cache's to remove.
    for (const PrivateFolder::Item &item : dir.items()) {
        if (!item.isFolder && item.name.startsWith(QLatin1String(staleFilePrefix)))
            dir.removeFile(item.name);
    }
}

bool UndoCache::openFolder(PrivateFolder &dir, PrivateFolder::Mode mode)
{
    // Fixes the default path at its first use, so that later calls open the same folder.
    folderPath = folder();
    QString reason;
    switch (dir.open(folderPath, mode, &reason)) {
    case PrivateFolder::Outcome::Open:
        return true;
    // No failure: `diskFailed` stays unset, and openFile() can still create the folder later.
    case PrivateFolder::Outcome::Missing:
        return false;
    case PrivateFolder::Outcome::Refused:
    case PrivateFolder::Outcome::Failed:
        break;
    }
    // Without the folder the steps stay in RAM, and beyond the budget the oldest go.
    diskFailed = true;
    if (!warned) {
        warned = true;
        qWarning("%s", qPrintable(tr("Undo steps stay in memory: %1").arg(reason)));
    }
    return false;
}

// Counts the entry but does not check the budget; that waits for keepWithinBudget(), so a caller
// can add several entries first.
quint64 UndoCache::insert(Entry entry)
{
    entry.lastUse = ++clock;
    resident += entry.ramBytes;
    entries.emplace(++lastId, std::move(entry));
    return lastId;
}

quint64 UndoCache::add(const QImage &image)
{
    Entry entry;
    entry.isImage = true;
    entry.image = image;
    // Counted in full even while the document still shares the same pixels.
    entry.ramBytes = image.sizeInBytes();
    return insert(std::move(entry));
}

quint64 UndoCache::add(const QByteArray &bytes)
{
    Entry entry;
    entry.bytes = bytes;
    entry.ramBytes = bytes.size();
    return insert(std::move(entry));
}

void UndoCache::remove(quint64 id)
{
    const auto found = entries.find(id);
    if (found == entries.end())
        return;
    Entry &entry = found->second;
    resident -= entry.ramBytes;
    // `leaving` is the part of `resident` that running spills will free, so an entry on its way
    // out must go from both. Its job runs on, and finishSpill() gives the file space back once it
    // finds no entry.
    if (entry.spilling)
        leaving -= entry.ramBytes;
    if (entry.spilled)
        releaseChunks(entry.chunks);
    entries.erase(found);
}

// For a spilled entry this is a null image until bringBack() has succeeded; an unknown id gives an
// empty stand-by object.
QImage &UndoCache::image(quint64 id)
{
    static QImage none;
    const auto found = entries.find(id);
    return found == entries.end() ? none : found->second.image;
}

QByteArray &UndoCache::bytes(quint64 id)
{
    static QByteArray none;
    const auto found = entries.find(id);
    return found == entries.end() ? none : found->second.bytes;
}

void UndoCache::changed(quint64 id)
{
    const auto found = entries.find(id);
    if (found == entries.end())
        return;
    Entry &entry = found->second;
    // Calls off a running spill by disowning it. This comes before the size is updated, since
    // `leaving` was raised by the old size.
    if (entry.spilling) {
        leaving -= entry.ramBytes;
        entry.spilling = false;
    }
    ++entry.generation;
    entry.lastUse = ++clock;
    const qint64 bytes = entry.isImage ? entry.image.sizeInBytes() : entry.bytes.size();
    // Only the difference is added: an image grown from 40 MB to 48 MB raises `resident` by 8 MB.
    resident += bytes - entry.ramBytes;
    entry.ramBytes = bytes;
}

// Pinning does not keep an entry in RAM at any price: it only puts it behind the unpinned ones
// when entries are chosen to leave.
void UndoCache::setPinned(quint64 id, bool pinned)
{
    const auto found = entries.find(id);
    if (found != entries.end())
        found->second.pinned = pinned;
}

qint64 UndoCache::residentBytes(quint64 id) const
{
    const auto found = entries.find(id);
    return found == entries.end() ? 0 : found->second.ramBytes;
}

bool UndoCache::isSpilled(quint64 id) const
{
    const auto found = entries.find(id);
    return found != entries.end() && found->second.spilled;
}

void UndoCache::keepWithinBudget()
{
    // Bytes already on their way out count as gone, otherwise each call would send more entries
    // than needed. With 300 MB resident, 50 MB leaving and a limit of 200 MB, 50 MB more must go:
    // a 48 MB entry is not enough, and a second one follows.
    qint64 excess = resident - leaving - limit;
    if (excess <= 0 || diskFailed)
        return;
    // The pointers stay valid through the loop below, because startSpill() neither adds nor erases
    // entries and finishSpill() runs only from the event queue.
    std::vector<std::pair<quint64, Entry *>> candidates;
    for (auto &[id, entry] : entries) {
        if (!entry.spilled && !entry.spilling && entry.ramBytes > 0)
            candidates.emplace_back(id, &entry);
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
        // Unpinned entries sort first, and within each group the one unused for longest.
        if (a.second->pinned != b.second->pinned)
            return b.second->pinned;
        return a.second->lastUse < b.second->lastUse;
    });
    for (const auto &[id, entry] : candidates) {
        if (excess <= 0)
            break;
        if (!openFile()) {
            diskFailed = true;
            return;
        }
        excess -= entry->ramBytes;
        startSpill(id, *entry);
    }
}

// Called only when something has to leave RAM, so a session within its budget makes no file. The
// descriptor is set before the first job starts and stays the same until the destructor, which
// lets workers read it without a lock.
bool UndoCache::openFile()
{
    if (fd >= 0)
        return true;
    if (diskFailed)
        return false;
    PrivateFolder dir;
    if (!openFolder(dir, PrivateFolder::Mode::Create))
        return false;
    removeStaleFiles(dir);
    // An unnamed file vanishes when its last descriptor is closed, even after a crash, so nothing
    // is left to clean up.
    fd = openat(dir.descriptor(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Not every file system offers unnamed files; a name that goes at once is nearly as good. It
    // is made new in the folder itself, never through a link that happens to carry it.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Six characters out of 36 give about two billion names; only a name already taken is
        // worth another try. The prefix lets removeStaleFiles() find a file whose editor died
        // before unlinking it.
        QByteArray name = staleFilePrefix;
        for (int i = 0; i < 6; ++i)
            name += "abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)];
        fd = openat(dir.descriptor(), name.constData(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            unlinkat(dir.descriptor(), name.constData(), 0);
        else if (errno != EEXIST)
            break;
    }
    return fd >= 0;
}

void UndoCache::startSpill(quint64 id, Entry &entry)
{
    auto job = std::make_shared<SpillJob>();
    job->id = id;
    job->generation = entry.generation;
    qint64 unit = 1;
    if (entry.isImage) {
        const QImage &image = entry.image;
        job->image = image;
        // The file gets only the raw bytes, so everything else bringBack() needs to build an equal
        // image is noted in the entry.
        entry.rawBytes = image.sizeInBytes();
        entry.size = image.size();
        entry.format = image.format();
        entry.bytesPerLine = image.bytesPerLine();
        entry.colourTable = image.colorTable();
        entry.dotsPerMeterX = image.dotsPerMeterX();
        entry.dotsPerMeterY = image.dotsPerMeterY();
        entry.offset = image.offset();
        entry.devicePixelRatio = image.devicePixelRatio();
        entry.colourSpace = image.colorSpace();
        entry.text.clear();
        for (const QString &key : image.textKeys())
            entry.text.insert(key, image.text(key));
        // Whole rows per chunk, so that a chunk can be put into an image of another stride.
        unit = std::max<qint64>(1, image.bytesPerLine());
    } else {
        job->bytes = entry.bytes;
        entry.rawBytes = entry.bytes.size();
    }
    // Rounds the chunk size down to whole rows. An image 4000 pixels wide at 4 bytes each has rows
    // of 16000 bytes, so a chunk holds 262 rows, 4192000 bytes; with 3000 rows that makes 12
    // chunks, the last of 118 rows. A row longer than `chunkBytes` rounds to zero, and the maximum
    // then makes it a chunk of its own.
    const qint64 perChunk = std::max(unit, chunkBytes / unit * unit);
    for (qint64 at = 0; at < entry.rawBytes; at += perChunk) {
        Chunk chunk;
        chunk.rawOffset = at;
        chunk.rawBytes = std::min(perChunk, entry.rawBytes - at);
        job->chunks.push_back(chunk);
    }
    entry.spilling = true;
    leaving += entry.ramBytes;
    ++spillsRunning;
    // Must be complete before the first task starts, or an early worker could take the count to
    // zero while others are still to come.
    job->remaining = int(job->chunks.size());
    // Without chunks no worker would report the end, and settle() would wait for this job for
    // ever.
    if (job->chunks.empty()) {
        QMetaObject::invokeMethod(
            this, [this, job] { finishSpill(job); }, Qt::QueuedConnection);
        return;
    }
    for (int i = 0; i < int(job->chunks.size()); ++i)
        QtConcurrent::run(&spillPool, [this, job, i] { compressChunk(job, i); });
}

// Runs on a worker and touches only its own chunk, the job's atomics and the file. Whatever goes
// wrong, it must reach the countdown at the end.
void UndoCache::compressChunk(const std::shared_ptr<SpillJob> &job, int index)
{
    Chunk &chunk = job->chunks[index];
    if (!job->failed) {
        thread_local CompressContext compressor;
        try {
            // The bound covers data that does not compress at all, so the output buffer cannot be
            // too small.
            std::vector<char> packed(ZSTD_compressBound(size_t(chunk.rawBytes)));
            const size_t size =
                ZSTD_compress2(compressor.context, packed.data(), packed.size(),
                               job->data() + chunk.rawOffset, size_t(chunk.rawBytes));
            if (ZSTD_isError(size)) {
                job->failed = true;
            } else {
                // Size and place are recorded before the write, so that finishSpill() can give the
                // space back even when the write fails.
                chunk.fileBytes = qint64(size);
                chunk.fileOffset = allocate(chunk.fileBytes);
                if (!writeAll(fd, packed.data(), chunk.fileBytes, chunk.fileOffset))
                    job->failed = true;
            }
        } catch (const std::bad_alloc &) {
            job->failed = true;
        }
    }
    // fetch_sub() returns the value before the subtraction, so exactly one worker sees 1. The
    // queued call moves the rest to the cache's thread.
    if (job->remaining.fetch_sub(1) == 1)
        QMetaObject::invokeMethod(
            this, [this, job] { finishSpill(job); }, Qt::QueuedConnection);
}

void UndoCache::finishSpill(const std::shared_ptr<SpillJob> &job)
{
    --spillsRunning;
    const auto found = entries.find(job->id);
    Entry *entry = found == entries.end() ? nullptr : &found->second;
    // False when the entry was removed, or changed since: a job of generation 3 must not settle an
    // entry now at 4, even if that one is being spilled again. In those cases remove() or
    // changed() has already corrected `leaving`.
    const bool current = entry && entry->spilling && entry->generation == job->generation;
    if (current) {
        entry->spilling = false;
        leaving -= entry->ramBytes;
    }
    if (job->failed) {
        // Most likely the disk is full; the histories fall back to dropping their oldest steps.
        diskFailed = true;
        releaseChunks(job->chunks);
        return;
    }
    if (!current) {
        releaseChunks(job->chunks);
        return;
    }
    entry->chunks = job->chunks;
    entry->spilled = true;
    // Giving 48 MB back to the system takes milliseconds: a worker does it.
    job->image = QImage();
    job->bytes = QByteArray();
    // The job's own references are dropped first, so that the task holds the cache's last one and
    // the memory is freed on the worker.
    QtConcurrent::run(&spillPool,
                      [image = std::move(entry->image), bytes = std::move(entry->bytes)] {});
    entry->image = QImage();
    entry->bytes = QByteArray();
    resident -= entry->ramBytes;
    entry->ramBytes = 0;
}

// Blocks until the entry is in RAM again, sharing the unpacking among the load threads. The entry
// is altered only after every chunk has come through, so a failure leaves it spilled and a lack of
// memory can be tried again.
UndoCache::Load UndoCache::bringBack(quint64 id)
{
    const auto found = entries.find(id);
    if (found == entries.end())
        return Load::Damaged;
    Entry &entry = found->second;
    if (!entry.spilled)
        return Load::Done;

    QImage image;
    QByteArray bytes;
    char *target = nullptr;
    qsizetype targetStride = 0;
    if (entry.isImage) {
        image = QImage(entry.size, entry.format);
        if (image.isNull())
            return Load::NoMemory;
        // Taken once here, on one thread; the workers then write through the plain pointer, each
        // to its own rows.
        target = reinterpret_cast<char *>(image.bits());
        targetStride = image.bytesPerLine();
    } else {
        try {
            bytes.resize(int(entry.rawBytes));
        } catch (const std::bad_alloc &) {
        }
        if (bytes.size() != entry.rawBytes)
            return Load::NoMemory;
        target = bytes.data();
    }
    // Byte arrays have no rows: both strides are 0, which makes them equal and selects the direct
    // path below.
    const qsizetype sourceStride = entry.isImage ? entry.bytesPerLine : 0;
    std::atomic<bool> damaged{false};
    std::atomic<bool> noMemory{false};
    const int file = fd;
    const auto unpack = [&](int index) {
        const Chunk &chunk = entry.chunks[index];
        thread_local DecompressContext decompressor;
        try {
            std::vector<char> packed(size_t(chunk.fileBytes));
            if (!readAll(file, packed.data(), chunk.fileBytes, chunk.fileOffset)) {
                damaged = true;
                return;
            }
            // Equal strides allow unpacking straight into place. The new image may have another
            // stride than the old one, for example when that was made over a foreign buffer; then
            // the rows are unpacked aside and copied one by one.
            const bool direct = sourceStride == targetStride;
            std::vector<char> rows(direct ? 0 : size_t(chunk.rawBytes));
            char *into = direct ? target + chunk.rawOffset : rows.data();
            const size_t size = ZSTD_decompressDCtx(
                decompressor.context, into, size_t(chunk.rawBytes), packed.data(), packed.size());
            // The checksum written with the frame makes altered data an error here, and the size
            // check catches a frame that belongs to another chunk length.
            if (ZSTD_isError(size) || qint64(size) != chunk.rawBytes) {
                damaged = true;
                return;
            }
            if (!direct) {
                // Copies what both strides hold. From stride 16 to stride 12, the second row of a
                // chunk at raw offset 32 is row 3 of the image and lands at byte 36.
                const qsizetype row = std::min(sourceStride, targetStride);
                for (qint64 y = 0; y < chunk.rawBytes / sourceStride; ++y)
                    std::memcpy(target + (chunk.rawOffset / sourceStride + y) * targetStride,
                                rows.data() + y * sourceStride, size_t(row));
            }
        } catch (const std::bad_alloc &) {
            noMemory = true;
        }
    };
    inParallel(loadPool, int(entry.chunks.size()), unpack);
    if (damaged)
        return Load::Damaged;
    if (noMemory)
        return Load::NoMemory;

    if (entry.isImage) {
        image.setColorTable(entry.colourTable);
        image.setDotsPerMeterX(entry.dotsPerMeterX);
        image.setDotsPerMeterY(entry.dotsPerMeterY);
        image.setOffset(entry.offset);
        image.setDevicePixelRatio(entry.devicePixelRatio);
        image.setColorSpace(entry.colourSpace);
        for (auto it = entry.text.cbegin(); it != entry.text.cend(); ++it)
            image.setText(it.key(), it.value());
        entry.image = image;
        entry.ramBytes = image.sizeInBytes();
    } else {
        entry.bytes = bytes;
        entry.ramBytes = bytes.size();
    }
    // The space in the file is free again, so a later spill of this entry compresses and writes it
    // anew.
    releaseChunks(entry.chunks);
    entry.chunks.clear();
    entry.spilled = false;
    // Counts as a use, so that the entry is not the first to leave again. The budget is not
    // checked here.
    entry.lastUse = ++clock;
    resident += entry.ramBytes;
    return Load::Done;
}

// Starts what the budget asks for and waits until no spill is running.
void UndoCache::settle()
{
    keepWithinBudget();
    while (spillsRunning > 0) {
        // Idle workers are not enough: `spillsRunning` falls only in finishSpill(), whose queued
        // calls are delivered here by hand, without returning to the event loop.
        spillPool.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

qint64 UndoCache::allocate(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(fileMutex);
    // Takes the lowest hole that is large enough and keeps the rest of it as a smaller hole: 30
    // bytes from a hole of 50 at 100 return 100 and leave 20 at 130. If none fits, the file grows.
    for (auto hole = holes.begin(); hole != holes.end(); ++hole) {
        if (hole->second < bytes)
            continue;
        const qint64 offset = hole->first;
        const qint64 left = hole->second - bytes;
        holes.erase(hole);
        if (left > 0)
            holes.emplace(offset + bytes, left);
        return offset;
    }
    const qint64 offset = fileEnd;
    fileEnd += bytes;
    return offset;
}

void UndoCache::release(qint64 offset, qint64 bytes)
{
    if (bytes <= 0)
        return;
    // The lock covers the punching too. Otherwise another worker could be given the range and
    // write to it before its blocks are discarded.
    std::lock_guard<std::mutex> lock(fileMutex);
    // The disk blocks go back at once; the hole is filled by later entries.
    fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(offset), off_t(bytes));
    // Merges the range with free neighbours, so that small holes grow back into usable ones.
    // Releasing 20 bytes at 10 between holes 0 to 10 and 30 to 50 leaves one hole from 0 to 50.
    qint64 start = offset;
    qint64 end = offset + bytes;
    auto next = holes.lower_bound(start);
    if (next != holes.begin()) {
        auto previous = std::prev(next);
        if (previous->first + previous->second == start) {
            start = previous->first;
            holes.erase(previous);
        }
    }
    if (next != holes.end() && next->first == end) {
        end += next->second;
        holes.erase(next);
    }
    // Free space at the end shortens the file instead of becoming a hole, so no hole ever touches
    // `fileEnd`.
    if (end == fileEnd) {
        fileEnd = start;
        if (ftruncate(fd, off_t(fileEnd)) != 0) {
            // The file keeps its length; its end is free space all the same.
        }
        return;
    }
    holes.emplace(start, end - start);
}

// Does not empty the list: the caller must drop it or the entry, since releasing a range twice
// would hand out space that is in use.
void UndoCache::releaseChunks(const std::vector<Chunk> &chunks)
{
    for (const Chunk &chunk : chunks)
        release(chunk.fileOffset, chunk.fileBytes);
}
