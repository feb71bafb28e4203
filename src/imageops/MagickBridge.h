#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QString>

#include <initializer_list>
#include <memory>

class MagickConverter;
class OperationProgress;

// The image operations. Each takes an image and returns a new one (or an outline); none keeps an
// image between calls. The filters and transforms run in GraphicsMagick and throw the library's
// exception (a std::exception) when it fails; callers catch it and leave the document alone.
//
// Threads: every operation may be called from any thread. The ones that run in the library run
// one at a time (a process-wide lock; the library's progress monitor and its thread limit are
// process-wide), each still on all cores; the flips, turns, fill and region search run at once.
//
// Progress and cancel: an operation called on a thread while a ProgressScope lives there reports
// into the scope's OperationProgress (a fraction that only rises, 1 at the end) and, once that is
// cancelled, stops early and throws OperationProgress::OperationCancelled instead of giving a
// result (also when the cancel comes just as it finishes). A library error is still thrown as the
// library's exception. Without a scope every operation behaves exactly as without this feature.
//
//     OperationProgress progress;             // shared with the GUI, which may cancel it
//     {
//         MagickBridge::ProgressScope scope(&progress);   // on the thread that runs the operation
//         result = (MagickBridge::instance()->*operation)(image);
//     }
//     // or, the same in one call:
//     result = MagickBridge::instance()->apply(operation, image, &progress);
class MagickBridge
{
public:
    // Each of the operations taking and giving one image, for member pointers.
    using Operation = QImage (MagickBridge::*)(const QImage &) const;

    // Routes the progress of the operations called on this thread while it lives into `progress`
    // (null: none). Scopes nest; the innermost counts. Does not lock anything itself.
    class ProgressScope
    {
    public:
        explicit ProgressScope(OperationProgress *progress);
        ~ProgressScope();
        ProgressScope(const ProgressScope &) = delete;
        ProgressScope &operator=(const ProgressScope &) = delete;

    private:
        OperationProgress *previous;
    };
    // The progress of the innermost scope on the calling thread, or null.
    static OperationProgress *currentProgress();

    // For a pool of workers that each run a whole chain of operations: while one lives on a
    // thread, the library operations called there run beside those of the other such threads,
    // each on one library thread, instead of one at a time on every core. A scope's progress is
    // then checked for a cancel between operations only: the library's monitor serves one
    // operation of the process at a time. Operations on other threads still run one at a time,
    // as before, also on one library thread while any such scope lives.
    class ParallelScope
    {
    public:
        ParallelScope();
        ~ParallelScope();
        ParallelScope(const ParallelScope &) = delete;
        ParallelScope &operator=(const ParallelScope &) = delete;
    };

    // Whether a ParallelScope lives on the calling thread: the project's own operations then use
    // this thread alone too, the other jobs filling the cores.
    static bool onParallelThread();

    // The version of GraphicsMagick the program runs with ("1.3.40"); needs no instance.
    static QString libraryVersion();

    // Created, and the library initialised, on the first call from any thread; never destroyed.
    static MagickBridge *instance();

    // `(this->*operation)(image)` inside a ProgressScope for `progress` (null: none).
    QImage apply(Operation operation, const QImage &image, OperationProgress *progress) const;

    QImage soften(const QImage &image) const;
    QImage blur(const QImage &image) const;
    QImage sharpen(const QImage &image) const;
    QImage reinforce(const QImage &image) const;
    QImage oilPaint(const QImage &image) const;
    QImage charcoalDrawing(const QImage &image) const;
    QImage solarize(const QImage &image) const;
    QImage swirl(const QImage &image) const;
    QImage wave(const QImage &image) const;
    QImage implode(const QImage &image) const;
    // The only result in the document format, QImage::Format_ARGB32_Premultiplied.
    QImage grayScale(const QImage &image) const;
    QImage flipHorizontal(const QImage &image) const;
    QImage flipVertical(const QImage &image) const;
    QImage rotateClockwise(const QImage &image) const;
    QImage rotateCounterClockwise(const QImage &image) const;

    // The filters with parameters. Each keeps the size, and all but spread give back the
    // source's alpha: the library would filter it like a colour. (The edges are PixelFilters'.)
    enum class Noise
    {
        Uniform,
        Gaussian,
        Impulse,
        Laplacian,
        Poisson
    };
    // The whole noise of that kind; its amount is a blend of this with the source.
    QImage addNoise(const QImage &image, Noise kind) const;
    // A median-style reduction that keeps edges: each pixel's outliers in `radius` are dropped.
    QImage reduceNoise(const QImage &image, double radius) const;
    // Isolated specks removed (one click of Dust Reduction).
    QImage despeckle(const QImage &image) const;
    // Each pixel swapped with a random one within `radius`.
    QImage spread(const QImage &image, int radius) const;
    // Black up to the intensity `level` (0 to 255), white above it.
    QImage threshold(const QImage &image, int level) const;

    // While one lives on a thread, the library operations called there give a null image at once
    // instead of waiting for another thread's operation: a preview on the GUI thread must not
    // hold the window while a worker uses the library.
    class NoWaitScope
    {
    public:
        NoWaitScope();
        ~NoWaitScope();
        NoWaitScope(const NoWaitScope &) = delete;
        NoWaitScope &operator=(const NoWaitScope &) = delete;

    private:
        bool previous;
    };

    // A copy of `image` with the 4-connected area of the colours within `tolerance` (8-bit levels)
    // of the colour at `point` painted with the opaque `color`. A point outside the image changes
    // nothing.
    QImage floodFill(const QImage &image, const QPoint &point, const QColor &color,
                     int tolerance = 0) const;
    // The outline of the area of colours within `tolerance` (8-bit levels) of the colour at
    // `point`, and with `matchAll` also of the other areas of exactly that colour: each row's
    // leftmost selected pixel top to bottom, then each row's rightmost bottom to top. Empty for a
    // point outside the image.
    QPolygon selectColorRegion(const QImage &image, const QPoint &point, int tolerance,
                               bool matchAll) const;

private:
    MagickBridge();
    ~MagickBridge();

    template <typename Call>
    QImage transformed(const QImage &image, std::initializer_list<int> phaseWeights,
                       Call call) const;

    std::unique_ptr<MagickConverter> converter;
};
