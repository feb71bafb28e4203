#include "BlurTool.h"
#include "ToolDriver.h"

#include <QtTest>

namespace {

QImage filled(const QColor &colour, const QSize &size = QSize(120, 100))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// White with a black left half: a hard vertical edge between x = 59 and x = 60.
QImage edge()
{
    QImage image = filled(Qt::white);
    QPainter(&image).fillRect(0, 0, 60, 100, Qt::black);
    return image;
}

int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
}

} // namespace

class TestBlur : public QObject
{
    Q_OBJECT

private slots:
    void clickIsOneDabAroundPoint();
    void dabSoftensEdge();
    void pressureIsDabOpacity_data();
    void pressureIsDabOpacity();
    void borderTakesOnlyPixelsInside();
    void smallRadiusPaintsNothing_data();
    void smallRadiusPaintsNothing();
    void radiusChangesCursorAtOnce();
};

void TestBlur::clickIsOneDabAroundPoint()
{
    QImage image = edge();
    BlurTool tool;
    tool.setRadius(20);
    ToolDriver drive(&tool, &image);
    drive.click(QPoint(60, 50));
    QCOMPARE(drive.paintedCount, 1);
    QCOMPARE(drive.overlaidCount, 0);
    QVERIFY(drive.strokeChanged);

    QRect changed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != edge().pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    QVERIFY(QRect(50, 40, 20, 20).contains(changed));
}

void TestBlur::dabSoftensEdge()
{
    QImage image = edge();
    BlurTool tool;
    tool.setRadius(20);
    ToolDriver drive(&tool, &image);
    drive.stroke({QPoint(60, 50), QPoint(60, 51), QPoint(60, 52)});
    // Both sides of the edge move towards each other; far from it nothing changes.
    const int dark = qRed(image.pixel(59, 51));
    const int light = qRed(image.pixel(60, 51));
    QVERIFY2(dark > 0 && light < 255, qPrintable(QStringLiteral("%1 %2").arg(dark).arg(light)));
    QVERIFY(dark < light);
    QCOMPARE(image.pixel(20, 51), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(100, 51), qRgb(255, 255, 255));
}

void TestBlur::pressureIsDabOpacity_data()
{
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("alpha");

    // A transparent picture shows the dab's own opacity: its centre is nearly fully covered by
    // the brush picture, which is then painted at pressure / 20.
    QTest::newRow("pressure 10") << 10 << 128;
    QTest::newRow("pressure 1") << 1 << 13;
}

void TestBlur::pressureIsDabOpacity()
{
    QFETCH(int, pressure);
    QFETCH(int, alpha);

    QImage image = filled(Qt::transparent);
    BlurTool tool;
    tool.setRadius(32);
    tool.setPressure(pressure);
    ToolDriver drive(&tool, &image);
    drive.click(QPoint(60, 50));
    const QRgb centre = image.pixel(60, 50);
    QVERIFY2(qAbs(qAlpha(centre) - alpha) <= alpha / 10 + 2,
             qPrintable(QString::number(qAlpha(centre))));
    // Transparent pixels come back as opaque black, made transparent only by the dab's opacity.
    QCOMPARE(qRed(centre), 0);
}

void TestBlur::borderTakesOnlyPixelsInside()
{
    QImage image = filled(Qt::transparent);
    BlurTool tool;
    tool.setRadius(20);
    ToolDriver drive(&tool, &image);
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    drive.click(QPoint(2, 3));
    qInstallMessageHandler(previous);

    QCOMPARE(warnings, 0);
    QVERIFY(qAlpha(image.pixel(0, 0)) > 0);
    const QRect painted = changedRect(image, Qt::transparent);
    QVERIFY(QRect(0, 0, 2 + 10 + 3, 3 + 10 + 3).contains(painted));
}

void TestBlur::smallRadiusPaintsNothing_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 0") << 0;
    QTest::newRow("radius 1") << 1;
}

void TestBlur::smallRadiusPaintsNothing()
{
    QFETCH(int, radius);

    QImage image = edge();
    BlurTool tool;
    tool.setRadius(radius);
    QCOMPARE(tool.cursor().pixmap().size(), QSize(5, 5));
    ToolDriver drive(&tool, &image);
    drive.click(QPoint(60, 50));
    QCOMPARE(image, edge());
}

void TestBlur::radiusChangesCursorAtOnce()
{
    BlurTool tool;
    QImage image = edge();
    ToolDriver drive(&tool, &image);
    tool.setScale(1.5f);
    tool.setRadius(20);
    QCOMPARE(drive.cursor.pixmap().size(), QSize(30, 30));
}

QTEST_MAIN(TestBlur)
#include "tst_blur.moc"
