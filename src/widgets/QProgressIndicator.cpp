/*
 * Turns timer ticks into a rotating ring of bars. The timer id doubles as the running state: -1
 * means stopped, and the start, stop and delay methods keep it in step with the real timer. A tick
 * advances the angle and requests a repaint; painting derives the bar geometry afresh from the
 * widget's current size, so nothing has to be recalculated on a resize.
 */
#include "QProgressIndicator.h"

#include <QPainter>
#include <QTimerEvent>

QProgressIndicator::Capsule QProgressIndicator::capsule(int side)
{
    Capsule c;
    // Fractions are cut off: side 20 gives radii 9 and 3, height 6, width 2 (from 2.1) and corner
    // radius 1.
    c.outerRadius = int((side - 1) * 0.5);
    c.innerRadius = int((side - 1) * 0.5 * 0.38);
    c.height = c.outerRadius - c.innerRadius;
    // Small indicators get relatively wider bars so that they stay visible.
    c.width = side > 32 ? int(c.height * 0.23) : int(c.height * 0.35);
    c.radius = c.width / 2;
    return c;
}

QProgressIndicator::QProgressIndicator(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize QProgressIndicator::sizeHint() const
{
    return hintSize;
}

int QProgressIndicator::heightForWidth(int width) const
{
    return width;
}

void QProgressIndicator::startAnimation()
{
    angle = 0;
    if (timerId == -1)
        timerId = startTimer(delay, Qt::CoarseTimer);
}

void QProgressIndicator::stopAnimation()
{
    if (timerId != -1)
        killTimer(timerId);
    timerId = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    const bool running = timerId != -1;
    // A running Qt timer keeps its interval, so a new delay needs a new timer; a stopped indicator
    // stays stopped.
    if (running)
        killTimer(timerId);
    this->delay = delay;
    timerId = running ? startTimer(delay, Qt::CoarseTimer) : -1;
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    displayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(QColor color)
{
    barColor = color;
    update();
}

void QProgressIndicator::setSize(QSize size)
{
    hintSize = size;
}

void QProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    angle = (angle + 30) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (timerId == -1 && !displayedWhenStopped)
        return;

    const Capsule c = capsule(qMin(width(), height()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRect area = rect();
    for (int i = 0; i < 12; ++i) {
        QColor bar = barColor;
        // Replaces the colour's own alpha: bar 0 is opaque, bar 6 half transparent, bar 11 about
        // 0.08.
        bar.setAlphaF(1.0f - i / 12.0f);
        painter.setBrush(bar);
        painter.save();
        painter.translate((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
        painter.rotate(angle - 30 * i);
        painter.drawRoundedRect(int(-c.width * 0.5), -c.outerRadius, c.width, c.height, c.radius,
                                c.radius);
        painter.restore();
    }
}
