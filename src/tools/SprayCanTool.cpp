#include "SprayCanTool.h"

#include <QBasicTimer>
#include <QPixmap>
#include <QTimerEvent>

#include <cmath>
#include <cstdlib>

struct SprayCanToolPrivate
{
    QPoint point;
    QPen primaryPen{QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPen secondaryPen{QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPixmap sprayPixmap{32, 32};
    int size = 32;
    int pressure = 5;
    int dispersion = 40;
    bool rainbow = false;
    QColor rainbowColor{255, 0, 0, 255};
    float opacity = 1.0f;
    int button = Qt::NoButton;
    // The environment of the drag under way, for the timer's sprays.
    ToolEnvironment *drag = nullptr;

    // Runs only while a button is held, so an idle spray can never wakes the program.
    QBasicTimer timer;
};

namespace {

// Hue step of rainbow mode, shared by the whole program and never reset.
int hueCounter = 0;

const int sprayInterval = 10; // ms

// A pseudo-random number from 0 to 32767, whatever the range of the library's generator.
int random15()
{
    return std::rand() % 32768;
}

} // namespace

SprayCanTool::SprayCanTool(QObject *parent) : Tool(parent), d(new SprayCanToolPrivate) {}

SprayCanTool::~SprayCanTool()
{
    delete d;
}

void SprayCanTool::setPrimaryColor(QColor color)
{
    d->primaryPen.setColor(color);
}

void SprayCanTool::setSecondaryColor(QColor color)
{
    d->secondaryPen.setColor(color);
}

void SprayCanTool::setSize(int size)
{
    d->size = size;
}

void SprayCanTool::setPressure(int pressure)
{
    d->pressure = pressure;
}

void SprayCanTool::setDispersion(int dispersion)
{
    d->dispersion = dispersion;
}

void SprayCanTool::setRainbow(bool rainbow)
{
    d->rainbow = rainbow;
}

// A fresh random disc: dots get sparser with the dispersion, and their alpha falls linearly from
// the centre to the rim.
void SprayCanTool::buildDisc()
{
    // Every button other than the left one sprays the secondary colour.
    QColor color = d->button == Qt::LeftButton ? d->primaryPen.color() : d->secondaryPen.color();
    if (d->rainbow)
        color = d->rainbowColor;
    // A new QImage has undefined pixels, hence the fill. Format_ARGB32 keeps alpha
    // unpremultiplied, as qRgba() delivers it, so pixels can be written directly.
    QImage disc(d->size, d->size, QImage::Format_ARGB32);
    disc.fill(Qt::transparent);
    const int w = disc.width();
    const int h = w / 2;
    // Share of the disc's pixels left empty: 40 gives about 0.78, so roughly one pixel in five
    // gets a dot. From 51 upwards r can't exceed the threshold and the disc stays blank.
    const float threshold = float(d->dispersion) / 51.0f;

    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < w; ++y) {
            const float r = float(random15()) / 32767.0f;
            const float dist = float(std::sqrt(double((x - h) * (x - h) + (y - h) * (y - h))));
            // With h = 0 (a one-pixel disc) the pixel stays transparent.
            if (r > threshold && dist <= float(h) && h > 0) {
                // With size 32, h is 16: a dot 8 pixels out gets alpha 127, one on the rim 0.
                const int alpha = int((1.0f - dist / float(h)) * 255.0f);
                reinterpret_cast<QRgb *>(disc.scanLine(y))[x] =
                    qRgba(color.red(), color.green(), color.blue(), alpha);
            }
        }
    }
    d->sprayPixmap = QPixmap::fromImage(disc);
}

void SprayCanTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button)
{
    d->point = point;
    d->button = button;
    d->opacity = float(d->pressure) / 10.0f;
    // The timer sprays between events too: the environment is the drag's until the release.
    d->drag = &env;
    buildDisc();
    if (!d->timer.isActive())
        d->timer.start(sprayInterval, Qt::CoarseTimer, this);
}

void SprayCanTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    if (!env.image())
        return;
    QPainter painter(env.image());
    const int w = d->sprayPixmap.width();
    buildDisc();
    painter.setOpacity(d->opacity);
    const QPoint corner(point.x() - w / 2, point.y() - w / 2);
    painter.drawPixmap(corner, d->sprayPixmap);
    painter.end();
    d->point = point;
    reportPainted(env, QRect(corner, d->sprayPixmap.size()));
}

void SprayCanTool::mouseRelease(ToolEnvironment &, const QPoint &)
{
    d->button = Qt::NoButton;
    d->drag = nullptr;
    d->timer.stop();
}

void SprayCanTool::forget(const ToolEnvironment *env)
{
    if (d->drag != env)
        return;
    d->drag = nullptr;
    d->button = Qt::NoButton;
    d->timer.stop();
}

void SprayCanTool::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->timer.timerId()) {
        Tool::timerEvent(event);
        return;
    }
    if (!d->drag || !d->drag->image() || d->button == Qt::NoButton)
        return;
    ToolEnvironment &env = *d->drag;

    if (d->rainbow) {
        hueCounter = (hueCounter + 1) % 100;
        d->rainbowColor = QColor::fromHslF(hueCounter / 100.0, 0.95, 0.5, 1.0);
    }

    QPainter painter(env.image());
    painter.setOpacity(d->opacity);
    buildDisc();
    const QPoint corner(d->point.x() - d->sprayPixmap.width() / 2,
                        d->point.y() - d->sprayPixmap.height() / 2);
    painter.drawPixmap(corner, d->sprayPixmap);
    painter.end();
    reportPainted(env, QRect(corner, d->sprayPixmap.size()));
}
