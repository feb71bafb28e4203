/*
 * Holds the table of steps a recipe can name, and the functions behind them. Most entries wrap a
 * single MagickBridge operation; resize, fit, rotate and flip read parameters first and throw
 * std::invalid_argument for values they cannot use, which BatchRunner turns into the file's
 * reason. BatchRecipe looks a step up to check its name and fill in its defaults, and the runner
 * looks it up again on a worker thread to apply it. One mutex guards the table for all of these.
 */
#include "BatchSteps.h"

#include "ImageResize.h"
#include "MagickBridge.h"
#include "OperationProgress.h"

#include <QJsonValue>

#include <mutex>
#include <stdexcept>

namespace {
// A step that calls one of the bridge's operations without parameters.
BatchSteps::Function bridged(MagickBridge::Operation operation)
{
    // The operation is captured by value, so the function stays valid in the table after bridged()
    // has returned. The parameters are ignored.
    return [operation](const QImage &image, const QJsonObject &, OperationProgress &progress) {
        return MagickBridge::instance()->apply(operation, image, &progress);
    };
}

int positiveInt(const QJsonObject &parameters, const char *key)
{
    // A missing key, a string or a fraction such as 640.5 all read as 0 and so end in the
    // exception.
    const int value = parameters.value(QLatin1String(key)).toInt(0);
    if (value < 1)
        throw std::invalid_argument(std::string("The parameter ") + key +
                                    " must be a whole number above 0.");
    return value;
}

QImage resized(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    // Width and height are taken as given, so the proportions change if the two do not match the
    // image; fitted() is the step that keeps them.
    const QSize size(positiveInt(parameters, "width"), positiveInt(parameters, "height"));
    return ImageResize::resized(image, size, &progress);
}

// Fits inside the box, keeping the proportions; an image already inside stays as it is unless
// "enlarge" is set. Smooth, as a photo shrunk for the web wants it.
QImage fitted(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    const QSize box(positiveInt(parameters, "width"), positiveInt(parameters, "height"));
    progress.checkCancelled();
    if (!parameters.value(QLatin1String("enlarge")).toBool() && box.width() >= image.width() &&
        box.height() >= image.height())
        return image;
    // A photo of 4000 x 3000 in a box of 1920 x 1080 becomes 1440 x 1080. A strip of 5000 x 1
    // would come out 1920 x 0, so each side is held to at least 1.
    const QSize size = image.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage result = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The scaling itself cannot be interrupted, so a cancel is looked for just before and just
    // after it.
    progress.checkCancelled();
    return result;
}

QImage rotated(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    const int degrees = parameters.value(QLatin1String("degrees")).toInt(90);
    MagickBridge *bridge = MagickBridge::instance();
    // Brings any angle into 0 to 359, as % keeps the sign in C++: -90 gives 270, a turn to the
    // left, and 450 gives 90.
    switch (((degrees % 360) + 360) % 360) {
    case 0:
        return image;
    case 90:
        return bridge->apply(&MagickBridge::rotateClockwise, image, &progress);
    case 180:
        // A half turn is the same as mirroring in both directions.
        return bridge->apply(&MagickBridge::flipVertical,
                             bridge->apply(&MagickBridge::flipHorizontal, image, &progress),
                             &progress);
    case 270:
        return bridge->apply(&MagickBridge::rotateCounterClockwise, image, &progress);
    default:
        throw std::invalid_argument("Rotation goes in quarter turns: 90, 180 or 270 degrees.");
    }
}

QImage flipped(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    const QString direction = parameters.value(QLatin1String("direction")).toString();
    if (direction == QLatin1String("horizontal"))
        return MagickBridge::instance()->apply(&MagickBridge::flipHorizontal, image, &progress);
    if (direction == QLatin1String("vertical"))
        return MagickBridge::instance()->apply(&MagickBridge::flipVertical, image, &progress);
    // Reached also when no direction is given; a recipe read from JSON has had "horizontal" filled
    // in by then.
    throw std::invalid_argument("A flip is \"horizontal\" or \"vertical\".");
}

// Guards the table itself, not the steps that find() hands out, which are used after the lock is
// released.
std::mutex registryLock;
} // namespace

QString BatchSteps::Step::label() const
{
    // Translated at each call, so the label follows the language in use; the table keeps only the
    // source text marked by QT_TR_NOOP.
    return BatchSteps::tr(title);
}

// Takes no lock of its own: find(), names() and add() hold registryLock when they call it, and a
// new caller must do the same. A deque, because adding at its end leaves the pointers given out by
// find() valid, which a vector would not. Being a local static, the table is built at first use,
// so add() works even during the start of the program.
std::deque<BatchSteps::Step> &BatchSteps::steps()
{
    // The operations on main at the time of writing; the rest add themselves below, one line each.
    static std::deque<Step> all{
        {"resize", QT_TR_NOOP("Resize"), {{"width", 1024}, {"height", 768}}, resized},
        {"fit",
         QT_TR_NOOP("Fit Inside"),
         {{"width", 1920}, {"height", 1080}, {"enlarge", false}},
         fitted},
        {"rotate", QT_TR_NOOP("Rotate"), {{"degrees", 90}}, rotated},
        {"flip", QT_TR_NOOP("Flip"), {{"direction", "horizontal"}}, flipped},
        {"soften", QT_TR_NOOP("Soften"), {}, bridged(&MagickBridge::soften)},
        {"blur", QT_TR_NOOP("Blur"), {}, bridged(&MagickBridge::blur)},
        {"sharpen", QT_TR_NOOP("Sharpen"), {}, bridged(&MagickBridge::sharpen)},
        {"reinforce", QT_TR_NOOP("Reinforce"), {}, bridged(&MagickBridge::reinforce)},
        {"oilPaint", QT_TR_NOOP("Oil Paint"), {}, bridged(&MagickBridge::oilPaint)},
        {"charcoalDrawing",
         QT_TR_NOOP("Charcoal Drawing"),
         {},
         bridged(&MagickBridge::charcoalDrawing)},
        {"solarize", QT_TR_NOOP("Solarize"), {}, bridged(&MagickBridge::solarize)},
        {"swirl", QT_TR_NOOP("Swirl"), {}, bridged(&MagickBridge::swirl)},
        {"wave", QT_TR_NOOP("Wave"), {}, bridged(&MagickBridge::wave)},
        {"implode", QT_TR_NOOP("Implode"), {}, bridged(&MagickBridge::implode)},
        {"grayScale", QT_TR_NOOP("Grayscale"), {}, bridged(&MagickBridge::grayScale)},
        {"flipHorizontal",
         QT_TR_NOOP("Flip Horizontal"),
         {},
         bridged(&MagickBridge::flipHorizontal)},
        {"flipVertical", QT_TR_NOOP("Flip Vertical"), {}, bridged(&MagickBridge::flipVertical)},
        {"rotateClockwise",
         QT_TR_NOOP("Rotate Clockwise"),
         {},
         bridged(&MagickBridge::rotateClockwise)},
        {"rotateCounterClockwise",
         QT_TR_NOOP("Rotate Counter-Clockwise"),
         {},
         bridged(&MagickBridge::rotateCounterClockwise)},
    };
    return all;
}

const BatchSteps::Step *BatchSteps::find(const QString &name)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    for (const Step &step : steps())
        if (step.name == name)
            return &step;
    return nullptr;
}

QStringList BatchSteps::names()
{
    const std::lock_guard<std::mutex> guard(registryLock);
    QStringList all;
    for (const Step &step : steps())
        all << step.name;
    return all;
}

void BatchSteps::add(Step step)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    for (Step &existing : steps()) {
        if (existing.name == step.name) {
            // Replaced in place, so the step keeps its position in names(), and a pointer found
            // earlier now leads to the new contents. This is why steps are to be added before a
            // batch runs.
            existing = std::move(step);
            return;
        }
    }
    steps().push_back(std::move(step));
}
