#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <functional>
#include <vector>

class ViewCache;

// Draws what a canvas shows, only for the part of the view that needs it: the checkerboard tile
// anchored at the image origin in image pixels, the document image over it, and the overlay
// composed over both with its mode, then enlarged or reduced to the view. Zoomed in, each image
// pixel becomes a block of device pixels; zoomed out, each device pixel shows the average of the
// image pixels whose centres it covers (so thin lines and text stay visible), composed over the
// checkerboard and overlay pixel under its centre. Only what the device pixels show is composed,
// so the cost follows the size of the area drawn on screen (and, zoomed out, the image area under
// it), not the size of the image.
//
// At 100 % and above the picture is the same, pixel for pixel, as composing the whole image first
// and sampling that afterwards: every step of the composition works on each pixel alone.
class CanvasRenderer
{
public:
    struct Layers
    {
        const QImage *image = nullptr;
        // Before the first composition the image is shown on its own, without the checkerboard.
        bool checkered = true;
        const QImage *overlay = nullptr;
        // Image pixels outside this rectangle are left as the image shows them, as if the
        // overlay were transparent there.
        QRect overlayArea;
        QPainter::CompositionMode overlayMode = QPainter::CompositionMode_SourceOver;
        // A live preview of a change: shows what it makes of the sampled image pixels instead of
        // them. It gets the pixels in the image's format and returns an image of the same size.
        const std::function<QImage(const QImage &)> *preview = nullptr;
        // The same for a change that depends on where a pixel lies: it also gets the image
        // column of each of the pixels' columns and the image row of each row. Used instead of
        // `preview` when set.
        const std::function<QImage(const QImage &, const std::vector<int> &,
                                   const std::vector<int> &)> *placedPreview = nullptr;
        // Where the preview shows (Grayscale8 coverage of the image's size): outside it the
        // image as it is, on an anti-aliased edge the two blended. Null: everywhere.
        const QImage *selection = nullptr;
        // Pictures composed before, which draw() keeps and takes again for the parts of
        // `reusable` (device-independent view pixels) while nothing they show has changed.
        // Not with a preview.
        ViewCache *cache = nullptr;
        QRegion reusable;
    };

    // The device pixels of `deviceRect` that show the image, composed; `topLeft` receives the
    // device position of the result's first pixel. Null when no pixel of the rectangle shows
    // the image. `imageToDevice` must only scale and translate.
    static QImage render(const Layers &layers, const QTransform &imageToDevice,
                         const QRect &deviceRect, QPoint *topLeft);

    // Draws `deviceRect` of the picture with `painter`, whose current transform maps image
    // pixels to device pixels.
    static void draw(QPainter *painter, const Layers &layers, const QRect &deviceRect);

    // The device rectangle that covers the image rectangle `rect` under `imageToDevice`.
    static QRect deviceRect(const QTransform &imageToDevice, const QRect &rect);

    // Lines over the image in screen pixels, never part of it: every `spacing` image pixels, and
    // from 800 % up between all pixels too (fainter). Drawn by draw() while shown; for the GUI
    // thread, as the checkerboard.
    struct Grid
    {
        bool shown = false;
        int spacing = 16;
        QColor color = QColor(0, 0, 0, 96);
    };
    static void setGrid(const Grid &grid);
    static Grid grid();
    // Draws the grid lines of an image of `imageSize` that fall into `deviceRect`.
    static void drawGrid(QPainter *painter, const QTransform &imageToDevice, const QSize &imageSize,
                         const QRect &deviceRect, const Grid &grid);
    // The grid point nearest to `point`.
    static QPoint snapped(const QPoint &point, int spacing);
    // The scale from which the pixel grid shows.
    static constexpr qreal pixelGridScale = 8.0;

    // The checkerboard behind transparent pixels: squares of `size` screen pixels in two colours.
    // For the GUI thread, which is the one that draws.
    static void setCheckerboard(int size, const QColor &light, const QColor &dark);

private:
    static const QImage &checkerTile();
    static QImage &tile();
};
