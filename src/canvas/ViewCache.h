#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTransform>

// Pictures a canvas composed for its view, kept in device pixels while nothing they show has
// changed, so that a repaint of what lies over the image alone (the marching ants) takes them
// instead of composing the image again: zoomed out, composing averages many image pixels for
// each screen pixel.
class ViewCache
{
public:
    // What a picture shows besides its place. Writing to an image changes its cache key, so the
    // keys of the image and the overlay stand for their pixels.
    struct Key
    {
        qint64 image = 0;
        qint64 overlay = 0;
        QRect overlayArea;
        int overlayMode = 0;
        bool checkered = true;
        qint64 checkers = 0;
        QTransform toDevice;

        bool operator==(const Key &other) const;
        bool operator!=(const Key &other) const { return !(*this == other); }
    };

    // Makes `key` that of the pictures kept, dropping them all when it differs.
    void use(const Key &key);
    // Whether every pixel of `rect` (device pixels) is kept.
    bool holds(const QRect &rect) const;
    // Keeps what was drawn of `area`: `picture`, whose first pixel lies at `topLeft`, and
    // nothing (transparent) in the rest of `area`. A null picture: nothing at all.
    void keep(const QRect &area, const QImage &picture, const QPoint &topLeft);
    // The kept pixels; (0, 0) of the image lies at origin().
    const QImage &pixels() const { return store; }
    QPoint origin() const { return storeOrigin; }
    void clear();

private:
    // The format the canvas composes its pictures in; others are not kept.
    static constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

    Key current;
    bool keyed = false;
    QImage store;
    QPoint storeOrigin;
    QRegion held;
};
