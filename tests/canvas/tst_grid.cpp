// The grid over the canvas: drawn in screen pixels at 100 % and, with the pixel grid, at 800 %,
// never in the image or its saved file; and the line tool's ends snapped to its points.

#include "CanvasMouse.h"
#include "CanvasRenderer.h"
#include "ImageFile.h"
#include "LineTool.h"
#include "PaintWidget.h"
#include "ToolManager.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// What the canvas shows of `image` at `scale`, the grid shown or not.
QImage shown(const QImage &image, qreal scale, bool grid)
{
    CanvasRenderer::Grid settings;
    settings.shown = grid;
    settings.spacing = 16;
    settings.color = Qt::black;
    // The grid settings belong to the renderer as a whole, not to the layers passed to draw(), so
    // they are set before the paint and put back to the default after it. Without that, later
    // tests would inherit this grid.
    CanvasRenderer::setGrid(settings);
    QImage screen(200, 200, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::gray);
    QPainter painter(&screen);
    painter.setWorldTransform(QTransform::fromScale(scale, scale));
    CanvasRenderer::Layers layers;
    layers.image = &image;
    CanvasRenderer::draw(&painter, layers, screen.rect());
    painter.end();
    CanvasRenderer::setGrid(CanvasRenderer::Grid());
    return screen;
}

QImage whiteImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}
} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void gridLinesAreDrawn_data();
    void gridLinesAreDrawn();
    void theGridIsNeverSaved();
    void snappedPoints_data();
    void snappedPoints();
    void lineEndsSnapToTheGrid();
};

void TestGrid::gridLinesAreDrawn_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("onLine");
    QTest::addColumn<QPoint>("between");
    // Row 5 is no multiple of 16, so only the column line at x = 16 can colour this pixel.
    QTest::newRow("100 %: every 16 pixels") << 1.0 << QPoint(16, 5) << QPoint(8, 5);
    QTest::newRow("100 %: rows too") << 1.0 << QPoint(5, 32) << QPoint(5, 31);
    // The points are screen pixels: column 16 of the image starts at 16 * 8 = 128, and 124 lies
    // inside column 15.
    QTest::newRow("800 %: the spacing") << 8.0 << QPoint(128, 3) << QPoint(124, 3);
    // 24 is the left border of image pixel 3 and no multiple of 128, so only the pixel grid can
    // mark it.
    QTest::newRow("800 %: the pixel grid") << 8.0 << QPoint(24, 3) << QPoint(28, 3);
    // 12 = 3 * 4 is a pixel border, where a pixel grid would show; 64 = 16 * 4 still carries the
    // spacing line.
    QTest::newRow("400 %: no pixel grid") << 4.0 << QPoint(64, 3) << QPoint(12, 3);
}

void TestGrid::gridLinesAreDrawn()
{
    QFETCH(qreal, scale);
    QFETCH(QPoint, onLine);
    QFETCH(QPoint, between);
    const QImage image = whiteImage(64);
    const QImage plain = shown(image, scale, false);
    const QImage withGrid = shown(image, scale, true);
    // A white pixel without the grid proves that any other colour found next comes from the grid.
    QCOMPARE(QColor(plain.pixel(onLine)), QColor(Qt::white));
    QVERIFY2(QColor(withGrid.pixel(onLine)) != QColor(Qt::white), "no grid line where one goes");
    QCOMPARE(QColor(withGrid.pixel(between)), QColor(Qt::white));
    // Nothing beside the image.
    QCOMPARE(withGrid.pixel(199, 199), plain.pixel(199, 199));
}

void TestGrid::theGridIsNeverSaved()
{
    PaintWidget canvas(whiteImage(48), QString(), QString());
    canvas.resize(300, 300);
    canvas.show();
    CanvasRenderer::Grid grid;
    grid.shown = true;
    CanvasRenderer::setGrid(grid);
    canvas.setZoom(QStringLiteral("800%"));
    // repaint() paints at once, so the grid has been drawn before the image is written.
    canvas.viewport()->repaint();
    QVERIFY(canvas.viewport()->grab().toImage().pixelColor(0, 0).isValid());
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.png");
    QVERIFY(ImageFile::write(canvas.image(), path));
    // Reset before the comparison, because a failing QCOMPARE leaves the function at once.
    CanvasRenderer::setGrid(CanvasRenderer::Grid());
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied), whiteImage(48));
}

void TestGrid::snappedPoints_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QPoint>("snapped");
    QTest::newRow("down") << QPoint(3, 4) << 10 << QPoint(0, 0);
    // A coordinate halfway between two points goes up: 15 becomes 20.
    QTest::newRow("up") << QPoint(6, 15) << 10 << QPoint(10, 20);
    QTest::newRow("on a point") << QPoint(32, 48) << 16 << QPoint(32, 48);
    // Rounding goes to the nearest point below zero too: -7 becomes -10, where a truncating
    // division would give 0. The result is not clamped to the image.
    QTest::newRow("beside the image") << QPoint(-7, -2) << 10 << QPoint(-10, 0);
}

void TestGrid::snappedPoints()
{
    QFETCH(QPoint, point);
    QFETCH(int, spacing);
    QFETCH(QPoint, snapped);
    QCOMPARE(CanvasRenderer::snapped(point, spacing), snapped);
}

void TestGrid::lineEndsSnapToTheGrid()
{
    for (bool snap : {false, true}) {
        PaintWidget canvas(whiteImage(60), QString(), QString());
        canvas.resize(200, 200);
        canvas.show();
        LineTool *line = ToolManager::instance()->lineTool();
        line->setPrimaryColor(Qt::black);
        line->setWidth(1);
        line->setAntialias(false);
        canvas.setTool(line);
        PaintWidget::setSnapToGrid(snap, 10);
        // With snapping, (3, 4) becomes (0, 0) and (28, 21) becomes (30, 20). The line is one
        // pixel wide and not antialiased, so the bounds of the painted pixels are its two ends.
        canvasStroke(&canvas, {QPoint(3, 4), QPoint(15, 12), QPoint(28, 21)});
        PaintWidget::setSnapToGrid(false, 10);
        // A null rectangle united with another gives the other, so the first painted pixel starts
        // the bounds.
        QRect painted;
        const QImage image = canvas.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                    painted |= QRect(x, y, 1, 1);
        if (snap)
            QCOMPARE(painted, QRect(QPoint(0, 0), QPoint(30, 20)));
        else
            QCOMPARE(painted, QRect(QPoint(3, 4), QPoint(28, 21)));
    }
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
