#include "History.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Columns [left, right] of an image of `depth` bits per pixel as a byte range [first, end).
void byteRange(const QRect &rect, int depth, int *first, int *end)
{
    *first = int(qint64(rect.left()) * depth / 8);
    *end = int((qint64(rect.right() + 1) * depth + 7) / 8);
}

// The pixel columns covered by the bytes [first, end) of a row, within `width` pixels.
QRect pixelRows(int first, int end, int top, int bottom, int depth, int width)
{
    const int left = int(qint64(first) * 8 / depth);
    const int right = qMin(width, int((qint64(end) * 8 + depth - 1) / depth)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Index of the first byte in [from, to) where the rows differ, or `to`.
int firstDifference(const uchar *a, const uchar *b, int from, int to)
{
    int i = from;
    for (; i + 8 <= to; i += 8) {
        quint64 x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    for (; i < to; ++i) {
        if (a[i] != b[i])
            return i;
    }
    return to;
}

// One past the index of the last byte in [from, to) where the rows differ, or `from`.
int lastDifference(const uchar *a, const uchar *b, int from, int to)
{
    int i = to;
    for (; i - 8 >= from; i -= 8) {
        quint64 x, y;
        std::memcpy(&x, a + i - 8, 8);
        std::memcpy(&y, b + i - 8, 8);
        if (x != y)
            break;
    }
    for (; i > from; --i) {
        if (a[i - 1] != b[i - 1])
            return i;
    }
    return from;
}

// A step that touches more than this share of the image keeps the whole other image instead:
// it costs about as much memory and needs no copying.
bool mostOfTheImage(const QRect &rect, const QSize &size)
{
    return qint64(rect.width()) * rect.height() * 2 > qint64(size.width()) * size.height();
}

} // namespace

History::History(UndoCache *storage) : cache(storage ? storage : &UndoCache::instance()) {}

History::~History()
{
    for (const Step &step : steps)
        cache->remove(step.data);
}

void History::dropOldest(int count)
{
    for (int i = 0; i < count; ++i)
        cache->remove(steps[i].data);
    steps.remove(0, count);
    stateIds.remove(0, count);
    current -= count;
}

void History::dropFrom(int index)
{
    for (int i = index; i < steps.size(); ++i)
        cache->remove(steps[i].data);
    steps.resize(index);
    stateIds.resize(index + 1);
}

void History::pinNeighbours()
{
    for (quint64 &id : pinned) {
        cache->setPinned(id, false);
        id = 0;
    }
    if (current > 0)
        pinned[0] = steps[current - 1].data;
    if (current < steps.size())
        pinned[1] = steps[current].data;
    for (quint64 id : pinned)
        cache->setPinned(id, true);
}

void History::reset(const QImage &currentImage)
{
    dropFrom(0);
    current = 0;
    stateIds = {++lastStateId};
    cleanStateId = lastStateId;
    reference = currentImage;
    pending = QRect();
    pendingEverywhere = false;
}

void History::dropSteps()
{
    dropOldest(current);
    dropFrom(0);
}

void History::notePainted(const QRect &rect)
{
    pending |= rect.normalized();
}

void History::notePaintedEverywhere()
{
    pendingEverywhere = true;
}

bool History::sameLayout(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.format() == b.format() && a.colorTable() == b.colorTable() &&
           a.dotsPerMeterX() == b.dotsPerMeterX() && a.dotsPerMeterY() == b.dotsPerMeterY() &&
           a.offset() == b.offset() && a.devicePixelRatio() == b.devicePixelRatio() &&
           a.text() == b.text();
}

QRect History::differingBounds(const QImage &a, const QImage &b, const QRect &area)
{
    if (area.isEmpty() || a.constBits() == b.constBits())
        return QRect();
    const int depth = a.depth();
    int first, end;
    byteRange(area, depth, &first, &end);

    int top = area.top();
    while (top <= area.bottom() &&
           std::memcmp(a.constScanLine(top) + first, b.constScanLine(top) + first,
                       size_t(end - first)) == 0)
        ++top;
    if (top > area.bottom())
        return QRect();
    int bottom = area.bottom();
    while (std::memcmp(a.constScanLine(bottom) + first, b.constScanLine(bottom) + first,
                       size_t(end - first)) == 0)
        --bottom;

    // Each row only needs looking at outside the columns already known to differ.
    int left = end;
    int right = first;
    for (int y = top; y <= bottom; ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        left = firstDifference(rowA, rowB, first, left);
        right = std::max(right, lastDifference(rowA, rowB, std::max(right, left), end));
    }
    return pixelRows(left, right, top, bottom, depth, a.width());
}

bool History::recordStep(const QImage &currentImage, const SelectionMask &selectionBefore,
                         const SelectionMask &selectionAfter, const StepName &name)
{
    memoryFailed = false;
    Step step;
    step.name = name;
    step.selectionBefore = selectionBefore;
    step.selectionAfter = selectionAfter;
    QRect changed;
    if (sameLayout(reference, currentImage)) {
        const QRect area =
            pendingEverywhere ? currentImage.rect() : (pending & currentImage.rect());
        changed = differingBounds(reference, currentImage, area);
        // An empty step would only cost the redo steps.
        if (changed.isEmpty()) {
            pending = QRect();
            pendingEverywhere = false;
            return false;
        }
        step.whole = mostOfTheImage(changed, currentImage.size());
    } else {
        step.whole = true;
    }

    QByteArray bytes;
    if (!step.whole) {
        const int depth = currentImage.depth();
        byteRange(changed, depth, &step.byteLeft, &step.rowBytes);
        step.rowBytes -= step.byteLeft;
        step.rect = pixelRows(step.byteLeft, step.byteLeft + step.rowBytes, changed.top(),
                              changed.bottom(), depth, currentImage.width());
        // Both may need memory that is not there: then nothing is recorded, the painting stays
        // noted, and the caller can put the document back.
        try {
            bytes.resize(step.rowBytes * changed.height());
        } catch (const std::bad_alloc &) {
        }
        // Shared elsewhere (a save writing it), the state is copied first; a copy that fails
        // must leave it as it was, which writing through bits() would not.
        QImage own = reference.isDetached() ? QImage() : reference.copy();
        if (bytes.size() != step.rowBytes * changed.height() ||
            (!reference.isDetached() && own.isNull())) {
            memoryFailed = true;
            return false;
        }
        if (!own.isNull())
            reference = own;
        own = QImage();
        uchar *referenceBits = reference.bits();
        const qsizetype stride = reference.bytesPerLine();
        auto *saved = reinterpret_cast<uchar *>(bytes.data());
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            uchar *row = referenceBits + y * stride + step.byteLeft;
            std::memcpy(saved, row, size_t(step.rowBytes));
            std::memcpy(row, currentImage.constScanLine(y) + step.byteLeft, size_t(step.rowBytes));
            saved += step.rowBytes;
        }
    }
    if (step.whole) {
        step.data = cache->add(reference);
        reference = currentImage;
    } else {
        step.data = cache->add(bytes);
    }
    dropFrom(current);
    steps.append(step);
    stateIds.append(++lastStateId);
    ++current;
    pending = QRect();
    pendingEverywhere = false;
    pinNeighbours();
    cache->keepWithinBudget();
    // Without the file the oldest states go first; undo then stops at the oldest one kept.
    if (!cache->canSpill()) {
        while (cache->residentBytes() > cache->budget() && current > 1) {
            dropOldest(1);
            trimmed = true;
        }
    }
    return true;
}

void History::dropPainting(QImage &document)
{
    // A document shared elsewhere would be copied to be written; taking the reference's pixels
    // drops the same painting and needs no memory.
    if (pendingEverywhere || (!pending.isEmpty() && !document.isDetached())) {
        document = reference;
    } else if (!pending.isEmpty() && document.constBits() != reference.constBits()) {
        const QRect area = pending & document.rect();
        if (!area.isEmpty()) {
            int first, end;
            byteRange(area, document.depth(), &first, &end);
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::memcpy(document.scanLine(y) + first, reference.constScanLine(y) + first,
                            size_t(end - first));
        }
    }
    pending = QRect();
    pendingEverywhere = false;
}

bool History::adoptCopy(const QImage &original, const QImage &copy)
{
    // Pixels shared by several images are written by none of them, so the same pixels are
    // still the same state.
    if (copy.isNull() || reference.constBits() != original.constBits() ||
        !sameLayout(copy, reference))
        return false;
    reference = copy;
    return true;
}

QRect History::swapStep(Step &step, QImage &document)
{
    if (step.whole) {
        const QSize before = document.size();
        std::swap(cache->image(step.data), reference);
        cache->changed(step.data);
        document = reference;
        return QRect(QPoint(0, 0), before.expandedTo(document.size()));
    }
    if (step.rect.isEmpty())
        return QRect();

    // While the document and the reference share their pixels, the document alone is changed and
    // shared again afterwards.
    const bool shared = document.constBits() == reference.constBits();
    if (shared)
        reference = QImage();
    // Held elsewhere too (a save writing it), either image is copied first; a copy that fails
    // leaves both as they were.
    const auto ownCopy = [this](QImage &image) {
        if (image.isDetached())
            return true;
        const QImage own = image.copy();
        if (own.isNull()) {
            memoryFailed = true;
            return false;
        }
        image = own;
        return true;
    };
    if (!ownCopy(document) || (!shared && !ownCopy(reference))) {
        if (shared)
            reference = document;
        return QRect();
    }
    uchar *documentBits = document.bits();
    const qsizetype documentStride = document.bytesPerLine();
    uchar *referenceBits = shared ? nullptr : reference.bits();
    const qsizetype referenceStride = reference.bytesPerLine();
    // Written in place: a copy on its way to the cache file goes stale.
    auto *saved = reinterpret_cast<uchar *>(cache->bytes(step.data).data());
    for (int y = step.rect.top(); y <= step.rect.bottom(); ++y) {
        uchar *row = documentBits + y * documentStride + step.byteLeft;
        if (shared) {
            std::swap_ranges(row, row + step.rowBytes, saved);
        } else {
            uchar *kept = referenceBits + y * referenceStride + step.byteLeft;
            std::swap_ranges(kept, kept + step.rowBytes, saved);
            std::memcpy(row, kept, size_t(step.rowBytes));
        }
        saved += step.rowBytes;
    }
    if (shared)
        reference = document;
    cache->changed(step.data);
    return step.rect;
}

bool History::bringBack(int index)
{
    switch (cache->bringBack(steps[index].data)) {
    case UndoCache::Load::Done:
        return true;
    case UndoCache::Load::NoMemory:
        memoryFailed = true;
        return false;
    case UndoCache::Load::Damaged:
        break;
    }
    // The states beyond a damaged step cannot be reached any more; those on this side stay.
    damaged = true;
    if (index < current)
        dropOldest(index + 1);
    else
        dropFrom(index);
    pinNeighbours();
    return false;
}

QRect History::undo(QImage &document, SelectionMask *selection)
{
    if (!canUndo())
        return QRect();
    memoryFailed = false;
    if (!bringBack(current - 1))
        return QRect();
    const QRect dropped = pendingEverywhere ? document.rect() : pending;
    dropPainting(document);
    const QRect changed = swapStep(steps[current - 1], document);
    if (memoryFailed)
        return dropped;
    if (selection)
        *selection = steps[current - 1].selectionBefore;
    --current;
    pinNeighbours();
    cache->keepWithinBudget();
    return dropped | changed;
}

QRect History::redo(QImage &document, SelectionMask *selection)
{
    if (!canRedo())
        return QRect();
    memoryFailed = false;
    if (!bringBack(current))
        return QRect();
    const QRect dropped = pendingEverywhere ? document.rect() : pending;
    dropPainting(document);
    const QRect changed = swapStep(steps[current], document);
    if (memoryFailed)
        return dropped;
    if (selection)
        *selection = steps[current].selectionAfter;
    ++current;
    pinNeighbours();
    cache->keepWithinBudget();
    return dropped | changed;
}

History::StepName History::undoName() const
{
    return canUndo() ? steps[current - 1].name : StepName();
}

History::StepName History::redoName() const
{
    return canRedo() ? steps[current].name : StepName();
}

bool History::canUndo() const
{
    return current > 0;
}

bool History::canRedo() const
{
    return current < steps.size();
}

int History::size() const
{
    return steps.size() + 1;
}

int History::position() const
{
    return current;
}

quint64 History::stateId() const
{
    return stateIds[current];
}

void History::setCleanState(quint64 id)
{
    cleanStateId = id;
}

bool History::isClean() const
{
    return stateIds[current] == cleanStateId && pending.isEmpty() && !pendingEverywhere;
}

qint64 History::byteCount() const
{
    qint64 bytes = 0;
    for (const Step &step : steps)
        bytes += cache->residentBytes(step.data);
    return bytes;
}
