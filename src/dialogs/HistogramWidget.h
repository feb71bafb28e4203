#pragma once

#include "Histogram.h"

#include <QWidget>

// Draws one channel of an image's histogram, with the input black, grey and white points of the
// levels over it as marks along the bottom.
class HistogramWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HistogramWidget(QWidget *parent = nullptr);

    void setHistogram(const Histogram &histogram);
    void setChannel(Histogram::Channel channel);
    // `grey` is the grey point's gamma; its mark sits where the curve gives the middle grey.
    void setLevels(int black, double grey, int white);

    QSize sizeHint() const override { return QSize(256 + 2, 140); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Histogram counts;
    Histogram::Channel shown = Histogram::Luminance;
    int blackPoint = 0;
    double greyPoint = 1.0;
    int whitePoint = 255;
};
