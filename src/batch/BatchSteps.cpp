/*
 * Keeps a table of named image operations and the functions that carry them out. A name leads
 * through find() to its entry, whose refusal() checks JSON parameters against the entry's
 * defaults, ranges and choices and returns a text, while its apply function makes the image and
 * throws Refused for what it cannot accept. The two are separate: apply never calls refusal(), so
 * the functions here check again what they depend on. One mutex guards the table during lookups
 * and additions, but not the use of an entry afterwards.
 */
#include "BatchSteps.h"

#include "ImageLoader.h"
#include "ImageResize.h"
#include "MagickBridge.h"
#include "OperationProgress.h"

#include <QJsonValue>

#include <cmath>
#include <mutex>

namespace {
// A step that calls one of the bridge's operations without parameters.
BatchSteps::Function bridged(MagickBridge::Operation operation)
{
    // The member pointer is captured by copy, so the function stays valid in the table after this
    // call has returned.
    return [operation](const QImage &image, const QJsonObject &, OperationProgress &progress) {
        return MagickBridge::instance()->apply(operation, image, &progress);
    };
}

// Judged by value, as JSON has one number type: 3.0 passes, 3.5 does not, and neither does
// 3000000000, which exceeds int. A value that passes can go through toInt() without falling back
// to its default.
bool isWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && number == std::floor(number) &&
           number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

BatchSteps::Range atLeast(int minimum)
{
    BatchSteps::Range range;
    range.minimum = minimum;
    return range;
}

// The limits stay those of int, so multipleOf(90) also lets 0 and -90 through; rotated() copes
// with both.
BatchSteps::Range multipleOf(int multiple)
{
    BatchSteps::Range range;
    range.multiple = multiple;
    return range;
}

// A missing key, a text and a fraction all become 0 and meet the same refusal. The table's
// defaults are not filled in here, so a missing "width" is refused, not taken as 1024.
int positiveInt(const QJsonObject &parameters, const char *key)
{
    const int value = parameters.value(QLatin1String(key)).toInt(0);
    if (value < 1)
        throw BatchSteps::Refused(
            BatchSteps::tr("The parameter %1 must be at least %2.").arg(QLatin1String(key)).arg(1));
    return value;
}

// Made before the pixels are, so that a size beyond what Open takes costs no memory.
void checkSize(const QSize &size)
{
    const QString refusal = ImageLoader::sizeRefusal(size);
    if (!refusal.isEmpty())
        throw BatchSteps::Refused(refusal);
}

QImage resized(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    const QSize size(positiveInt(parameters, "width"), positiveInt(parameters, "height"));
    checkSize(size);
    return ImageResize::resized(image, size, &progress);
}

// Fits inside the box, keeping the proportions; an image already inside stays as it is unless
// "enlarge" is set. Smooth, as a photo shrunk for the web wants it.
QImage fitted(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    const QSize box(positiveInt(parameters, "width"), positiveInt(parameters, "height"));
    // The scaling below takes no progress object, so a cancel can be noticed only before and after
    // it.
    progress.checkCancelled();
    // Both sides must fit: in a box of 1920 x 1080 an 800 x 600 image is returned unchanged, but
    // an 800 x 2000 one is shrunk.
    if (!parameters.value(QLatin1String("enlarge")).toBool() && box.width() >= image.width() &&
        box.height() >= image.height())
        return image;
    // A 4000 x 3000 image in a 1920 x 1080 box becomes 1440 x 1080. A 5000 x 1 line would round to
    // a height of 0, an empty image; expandedTo() makes it 1920 x 1.
    const QSize size = image.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    checkSize(size);
    // The proportions are already in `size`. Keeping them again here would bring back the height
    // of 0 for the 5000 x 1 line.
    QImage result = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    progress.checkCancelled();
    return result;
}

QImage rotated(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    const int degrees = parameters.value(QLatin1String("degrees")).toInt(90);
    MagickBridge *bridge = MagickBridge::instance();
    // The remainder keeps the sign in C++, so a full turn is added before the second one: -90
    // gives 270, and 450 gives 90.
    switch (((degrees % 360) + 360) % 360) {
    case 0:
        return image;
    case 90:
        return bridge->apply(&MagickBridge::rotateClockwise, image, &progress);
    case 180:
        // Mirroring along both axes equals a half turn; the inner call runs first, and the order
        // does not change the result.
        return bridge->apply(&MagickBridge::flipVertical,
                             bridge->apply(&MagickBridge::flipHorizontal, image, &progress),
                             &progress);
    case 270:
        return bridge->apply(&MagickBridge::rotateCounterClockwise, image, &progress);
    default:
        throw BatchSteps::Refused(
            BatchSteps::tr("The parameter %1 must be a multiple of %2.").arg("degrees").arg(90));
    }
}

QImage flipped(const QImage &image, const QJsonObject &parameters, OperationProgress &progress)
{
    // There is no fallback: a missing direction matches neither word and is refused below.
    const QString direction = parameters.value(QLatin1String("direction")).toString();
    if (direction == QLatin1String("horizontal"))
        return MagickBridge::instance()->apply(&MagickBridge::flipHorizontal, image, &progress);
    if (direction == QLatin1String("vertical"))
        return MagickBridge::instance()->apply(&MagickBridge::flipVertical, image, &progress);
    throw BatchSteps::Refused(BatchSteps::tr("The parameter %1 must be one of these: %2.")
                                  .arg("direction", "horizontal, vertical"));
}

// Not recursive, so code that holds it must not call find(), names() or add().
std::mutex registryLock;
} // namespace

QString BatchSteps::Step::label() const
{
    // Translated at each call, so the label follows the translator installed at that moment.
    return BatchSteps::tr(title);
}

QString BatchSteps::Step::refusal(const QJsonObject &parameters) const
{
    // Walks the defaults, not the given parameters, which is why unknown names pass. Keys come
    // sorted, so with both sides of "resize" wrong, "height" is the one reported.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const QString key = it.key();
        if (!parameters.contains(key))
            continue;
        const QJsonValue value = parameters.value(key);
        switch (it.value().type()) {
        case QJsonValue::Bool:
            if (!value.isBool())
                return tr("The parameter %1 must be true or false.").arg(key);
            break;
        case QJsonValue::String:
            if (!value.isString())
                return tr("The parameter %1 must be text.").arg(key);
            if (choices.contains(key) && !choices.value(key).contains(value.toString()))
                return tr("The parameter %1 must be one of these: %2.")
                    .arg(key, choices.value(key).join(QLatin1String(", ")));
            break;
        case QJsonValue::Double: {
            // A default with a fraction makes a parameter that takes any number.
            if (!isWholeNumber(it.value())) {
                if (!value.isDouble() || !std::isfinite(value.toDouble()))
                    return tr("The parameter %1 must be a number.").arg(key);
                // Leaves before the ranges are looked at; they apply to whole numbers only.
                break;
            }
            if (!isWholeNumber(value))
                return tr("The parameter %1 must be a whole number.").arg(key);
            const int number = value.toInt();
            // A parameter without an entry gets a default Range, which accepts every int.
            const Range range = ranges.value(key);
            if (number < range.minimum)
                return tr("The parameter %1 must be at least %2.").arg(key).arg(range.minimum);
            if (number > range.maximum)
                return tr("The parameter %1 must be at most %2.").arg(key).arg(range.maximum);
            // The first test also keeps a multiple of 0 from dividing by zero. For 90, -180 leaves
            // 0 and passes, while 45 is refused.
            if (range.multiple > 1 && number % range.multiple != 0)
                return tr("The parameter %1 must be a multiple of %2.")
                    .arg(key)
                    .arg(range.multiple);
            break;
        }
        default:
            // A default of another kind (a list, an object) is taken as the step finds it.
            if (value.type() != it.value().type())
                return tr("The parameter %1 has the wrong type.").arg(key);
            break;
        }
    }
    return QString();
}

// Built on the first call, so an add() during static initialization already finds the built-in
// steps. Callers hold registryLock. The deque matters: push_back() leaves the addresses of
// existing entries unchanged, where a vector could move them.
std::deque<BatchSteps::Step> &BatchSteps::steps()
{
    // The operations on main at the time of writing; the rest add themselves below, one line each.
    static std::deque<Step> all{
        // No upper bound on the sides here: the size a step makes meets Open's limits when it
        // is made.
        {"resize",
         QT_TR_NOOP("Resize"),
         {{"width", 1024}, {"height", 768}},
         resized,
         {{"width", atLeast(1)}, {"height", atLeast(1)}}},
        {"fit",
         QT_TR_NOOP("Fit Inside"),
         {{"width", 1920}, {"height", 1080}, {"enlarge", false}},
         fitted,
         {{"width", atLeast(1)}, {"height", atLeast(1)}}},
        {"rotate", QT_TR_NOOP("Rotate"), {{"degrees", 90}}, rotated, {{"degrees", multipleOf(90)}}},
        {"flip",
         QT_TR_NOOP("Flip"),
         {{"direction", "horizontal"}},
         flipped,
         {},
         {{"direction", {"horizontal", "vertical"}}}},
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

// The pointer is used after the lock is released. It survives later additions, but an add() of the
// same name changes the step behind it.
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
            // Replaced in place, so the step keeps its position in names() and its address.
            existing = std::move(step);
            return;
        }
    }
    steps().push_back(std::move(step));
}
