/*
 * Keeps one composed picture of the view and the region of it that is valid. A caller names what
 * it shows with use(), asks holds() about a rectangle, then reads pixels() or composes the part
 * and hands it to keep(). The region alone decides what counts, so the image may hold outdated
 * pixels outside it.
 */
#include "ViewCache.h"

#include <QPainter>

bool ViewCache::Key::operator==(const Key &other) const
{
    return image == other.image && overlay == other.overlay && overlayArea == other.overlayArea &&
           overlayMode == other.overlayMode && checkered == other.checkered &&
           checkers == other.checkers && toDevice == other.toDevice;
}

void ViewCache::use(const Key &key)
{
    if (keyed && key == current)
        return;
    clear();
    current = key;
    keyed = true;
}

bool ViewCache::holds(const QRect &rect) const
{
    // An empty rectangle minus the region is empty too and would pass as held without the first
    // test.
    return !rect.isEmpty() && (QRegion(rect) - held).isEmpty();
}

void ViewCache::keep(const QRect &area, const QImage &picture, const QPoint &topLeft)
{
    if (area.isEmpty() || (!picture.isNull() && picture.format() != pictureFormat))
        return;
    const QRect storeArea(storeOrigin, store.size());
    if (store.isNull() || !storeArea.contains(area)) {
        // Grown to hold both; the first repaint of a view is the whole view, so this is rare.
        const QRect grown = store.isNull() ? area : storeArea.united(area);
        QImage larger(grown.size(), pictureFormat);
        if (larger.isNull()) {
            clear();
            return;
        }
        // A new QImage has undefined pixels, and the united rectangle can cover places that
        // neither picture fills.
        larger.fill(Qt::transparent);
        if (!store.isNull()) {
            QPainter painter(&larger);
            // Source mode copies alpha as it is.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // With the store at (100, 50) and the grown area at (40, 50), the old pixels land at
            // (60, 0).
            painter.drawImage(storeOrigin - grown.topLeft(), store);
        }
        store = larger;
        storeOrigin = grown.topLeft();
    }
    QPainter painter(&store);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(-storeOrigin);
    // In Source mode this erases; blending transparent over old pixels would leave them.
    painter.fillRect(area, Qt::transparent);
    if (!picture.isNull())
        painter.drawImage(topLeft, picture, QRect(QPoint(0, 0), picture.size()));
    painter.end();
    held += area;
}

void ViewCache::clear()
{
    // The store stays allocated for the next keep().
    keyed = false;
    held = QRegion();
}
