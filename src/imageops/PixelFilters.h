#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

// Old Photography's one click is Aged Effect's first settings.
namespace OldPhoto {
constexpr int sepia = 80;
constexpr int grain = 25;
constexpr bool vignette = true;
} // namespace OldPhoto

class OperationProgress;

// The filters that GraphicsMagick has no call for, written over the pixels. Each takes an image in
// any format and returns a new one of the same size in QImage::Format_ARGB32, with the source's
// alpha unless it says otherwise; none keeps anything between calls. Every function may be called
// from any thread; the large ones share the work between the cores by bands of rows.
//
// With a progress each reports into it and, once it is cancelled, throws
// OperationProgress::OperationCancelled instead of giving a result.
class PixelFilters
{
public:
    // Where the pixels handed to a filter lie: a live preview gets a sample of the document,
    // column columns[i] and row rows[j] of an image of `size`. Filters that depend on where a
    // pixel is (a vignette, a frame, a texture) read it from here; without a place the pixels are
    // the whole image.
    struct Place
    {
        QSize size;
        std::vector<int> columns;
        std::vector<int> rows;
    };

    // Grey relief lit from one of eight directions (0 top left, then clockwise to 7 left); flat
    // areas become mid grey. `depth` multiplies the slopes.
    static QImage relief(const QImage &image, int direction, int depth,
                         OperationProgress *progress = nullptr);
    // Each pixel moves towards `colour` shifted to the pixel's own luminance, by `strength` %.
    static QImage tint(const QImage &image, const QColor &colour, int strength,
                       OperationProgress *progress = nullptr);
    // Blocks of `block` pixels, aligned to the image's corner, each of its average colour.
    static QImage pixelate(const QImage &image, int block, const Place *place = nullptr,
                           OperationProgress *progress = nullptr);
    // Darkens towards the corners, from `radius` % of the way from the centre on, by up to
    // `strength` % at the corners.
    static QImage vignette(const QImage &image, int radius, int strength,
                           const Place *place = nullptr, OperationProgress *progress = nullptr);
    // Sepia toning by `sepia` %, film grain of `grain` % (the same grain at the same place every
    // time) and, with `vignette`, darkened corners.
    static QImage aged(const QImage &image, int sepia, int grain, bool vignette,
                       const Place *place = nullptr, OperationProgress *progress = nullptr);
    // Colours reduced to `levels` per channel with dark lines where the luminance has edges;
    // `edgeStrength` (0 to 100) makes more of them lines.
    static QImage cartoon(const QImage &image, int levels, int edgeStrength,
                          OperationProgress *progress = nullptr);
    // Edges found with the library's edge kernel (every weight -1 but the centre's, which makes
    // the sum 0) of 2 x `radius` + 1 pixels across: black where the colours are flat. Written
    // here because the library's own call is several times slower, too slow for a preview.
    static QImage edges(const QImage &image, int radius, OperationProgress *progress = nullptr);
    // The colour channels multiplied by `gain`.
    static QImage brightened(const QImage &image, int gain, OperationProgress *progress = nullptr);
    // A bevel `width` pixels wide inside the edge: raised lightens the top and left sides and
    // darkens the bottom and right ones, sunken the opposite.
    static QImage bevel(const QImage &image, int width, bool raised, const Place *place = nullptr,
                        OperationProgress *progress = nullptr);
    // A band `width` pixels wide inside the edge painted in `colour`.
    static QImage plainFrame(const QImage &image, int width, const QColor &colour,
                             const Place *place = nullptr, OperationProgress *progress = nullptr);
    // The image composited over `background`, fully opaque. An image without any transparency
    // comes back as it is, the same image.
    static QImage flatten(const QImage &image, const QColor &background,
                          OperationProgress *progress = nullptr);
    // Each colour channel convolved with the `order` x `order` kernel (row by row), divided by
    // `divisor` (0 counts as 1) and raised by `offset`; the image's edge pixels repeat beyond it.
    static QImage convolve(const QImage &image, int order, const std::vector<int> &kernel,
                           double divisor, int offset, OperationProgress *progress = nullptr);
    enum class Texture
    {
        Canvas,
        Paper,
        Brick
    };
    // The texture's tile laid over the image from its corner: lighter and darker where the
    // texture is, by `strength` %.
    static QImage texture(const QImage &image, Texture kind, int strength,
                          const Place *place = nullptr, OperationProgress *progress = nullptr);
    // `before` blended towards `after` (the same size) by `percent`, alpha too: 0 gives `before`
    // and 100 `after` themselves.
    static QImage blend(const QImage &before, const QImage &after, int percent,
                        OperationProgress *progress = nullptr);
    // The pixels of `image` at the place's columns and rows, in the image's format.
    static QImage gathered(const QImage &image, const Place &place);
};
