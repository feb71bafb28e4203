/*
 * Paints a histogram from stored state: the setters keep the counts, the channel and the three
 * points and ask for a repaint, and paintEvent() does all the drawing from them.
 */
#include "HistogramWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

HistogramWidget::HistogramWidget(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HistogramWidget::setHistogram(const Histogram &histogram)
{
    counts = histogram;
    update();
}

void HistogramWidget::setChannel(Histogram::Channel channel)
{
    shown = channel;
    update();
}

void HistogramWidget::setLevels(int black, double grey, int white)
{
    blackPoint = black;
    greyPoint = grey;
    whitePoint = white;
    update();
}

void HistogramWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int markHeight = 10;
    // Leaves one pixel around the plot and a strip below it for the marks. At the hinted 258 x 140
    // the plot is 256 x 128, one pixel of width for each level.
    const QRectF plot = QRectF(rect()).adjusted(1, 1, -1, -1 - markHeight);
    painter.fillRect(plot, palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(plot.adjusted(-0.5, -0.5, 0.5, 0.5));

    const Histogram::Counts &values = counts.counts(shown);
    // The tallest bar of the inner values sets the scale, so that a background of pure black
    // or white does not flatten the rest.
    const qint64 tallest =
        std::max<qint64>(1, *std::max_element(values.begin() + 1, values.end() - 1));
    static const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 70, 200),
                                     QColor(90, 90, 90)};
    painter.setPen(Qt::NoPen);
    // Indexed by the enumerator, so the colours must stay in the order of Histogram::Channel.
    painter.setBrush(colours[shown]);
    const double barWidth = plot.width() / 256.0;
    for (int i = 0; i < 256; ++i) {
        // The clamp serves levels 0 and 255, which the scale leaves out: 9000 pixels against a
        // tallest of 300 just fill the plot. An empty histogram divides by 1, not by 0.
        const double height =
            std::min(1.0, double(values[size_t(i)]) / double(tallest)) * plot.height();
        painter.drawRect(
            QRectF(plot.left() + i * barWidth, plot.bottom() - height, barWidth, height));
    }

    const auto x = [&](double value) { return plot.left() + (value + 0.5) * barWidth; };
    // Raising 0.5 to the gamma gives the input that the curve turns into one half: between 0 and
    // 255, gamma 1 gives 127.5 and gamma 2 gives 63.75.
    const double greyValue = blackPoint + (whitePoint - blackPoint) * std::pow(0.5, greyPoint);
    const auto mark = [&](double at, const QColor &fill) {
        QPainterPath path;
        const double top = plot.bottom() + 1;
        path.moveTo(x(at), top);
        path.lineTo(x(at) - 5, top + markHeight - 1);
        path.lineTo(x(at) + 5, top + markHeight - 1);
        path.closeSubpath();
        painter.setPen(palette().text().color());
        painter.setBrush(fill);
        painter.drawPath(path);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    mark(blackPoint, Qt::black);
    mark(greyValue, Qt::gray);
    mark(whitePoint, Qt::white);
}
