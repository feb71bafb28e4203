#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

// A spinning busy indicator: twelve rounded bars in a circle, the leading bar opaque and each
// following one more transparent, turned one step per timer tick.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    // Geometry of the bars for an indicator whose smaller side is the given length, in pixels.
    struct Capsule
    {
        int outerRadius;
        int innerRadius;
        int width;
        int height;
        int radius;
    };
    static Capsule capsule(int side);

    explicit QProgressIndicator(QWidget *parent = nullptr);

    int animationDelay() const { return delay; }
    bool isAnimated() const { return timerId != -1; }
    bool isDisplayedWhenStopped() const { return displayedWhenStopped; }
    QColor color() const { return barColor; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    void startAnimation();
    void stopAnimation();
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(QColor color);
    void setSize(QSize size);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int angle = 0;
    int timerId = -1;
    int delay = 40;
    bool displayedWhenStopped = false;
    QColor barColor = Qt::black;
    QSize hintSize = QSize(20, 20);
};
