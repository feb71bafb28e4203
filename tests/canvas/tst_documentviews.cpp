// Two views of one document: what is painted through one shows in the other, which repaints the
// place on the document's signal alone, and the document lives on with the view that stays.

#include "CanvasMouse.h"
#include "Document.h"
#include "PaintWidget.h"
#include "Tool.h"

#include <QPaintEvent>
#include <QtTest>

#include <memory>

namespace {

// Paints one black pixel at every press and move point and reports it.
class DotTool : public Tool
{
public:
    void mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton) override
    {
        plot(env, point);
    }
    void mouseMove(ToolEnvironment &env, const QPoint &point) override { plot(env, point); }
    QCursor cursor() override { return QCursor(Qt::CrossCursor); }

private:
    void plot(ToolEnvironment &env, const QPoint &point)
    {
        QImage *target = env.image();
        if (!target || !target->rect().contains(point))
            return;
        target->setPixelColor(point, Qt::black);
        reportPainted(env, QRect(point, QSize(1, 1)));
    }
};

// The regions a widget was repainted in.
class PaintRecorder : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return QObject::eventFilter(object, event);
    }
};

void showView(PaintWidget &view)
{
    view.resize(120, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

} // namespace

class TestDocumentViews : public QObject
{
    Q_OBJECT
private slots:
    void paintingThroughOneViewRepaintsTheOther();
    void theOtherViewFollowsSizeSelectionAndHistory();
};

void TestDocumentViews::paintingThroughOneViewRepaintsTheOther()
{
    auto document = std::make_shared<Document>(QSize(40, 30));
    PaintWidget painting(document);
    PaintWidget watching(document);
    showView(painting);
    showView(watching);
    DotTool tool;
    painting.setTool(&tool);
    // Whatever the window system asked for at showing is painted before the stroke.
    PaintRecorder recorder;
    watching.viewport()->repaint();
    QCoreApplication::processEvents();
    watching.viewport()->installEventFilter(&recorder);

    canvasStroke(&painting, {QPoint(5, 4), QPoint(6, 4)});
    QCOMPARE(document->image().pixelColor(5, 4), QColor(Qt::black));
    QCOMPARE(watching.image().pixelColor(6, 4), QColor(Qt::black));
    QCOMPARE(watching.historySize(), 2);
    QVERIFY(watching.isModified());
    const QPoint dot = canvasViewPos(&watching, QPoint(5, 4));
    QTRY_VERIFY(recorder.painted.contains(dot));
    // Only the place painted, not the whole view.
    QVERIFY(!recorder.painted.contains(canvasViewPos(&watching, QPoint(30, 20))));
    QCOMPARE(watching.viewport()->grab().toImage().pixelColor(dot), QColor(Qt::black));
    painting.setTool(nullptr);
}

void TestDocumentViews::theOtherViewFollowsSizeSelectionAndHistory()
{
    auto document = std::make_shared<Document>(QSize(40, 30));
    auto first = std::make_unique<PaintWidget>(document);
    PaintWidget second(document);
    QSignalSpy selected(&second, &PaintWidget::selectionChanged);
    QImage larger(60, 50, QImage::Format_ARGB32_Premultiplied);
    larger.fill(Qt::red);
    first->setImage(larger);
    QCOMPARE(second.sceneRect(), QRectF(0, 0, 60, 50));
    first->setSelection(SelectionMask::rectangle(QSize(60, 50), QRect(2, 2, 10, 10)));
    QCOMPARE(selected.count(), 1);
    QVERIFY(second.hasSelection());

    // The document stays with the view that is left.
    first.reset();
    QVERIFY(second.canUndo());
    second.undo();
    QCOMPARE(second.sceneRect(), QRectF(0, 0, 40, 30));
    QCOMPARE(document->image().size(), QSize(40, 30));
}

QTEST_MAIN(TestDocumentViews)
#include "tst_documentviews.moc"
