#include "AppTestSupport.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>

class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomBoxEntries();
    void newDocumentShowsItsFit_data();
    void newDocumentShowsItsFit();
    void activatingShowsEachDocumentsZoom();
    void wheelNotchShowsItsZoom();
    void choosingAPresetZoomsTheCanvas();
    void zoomSteps_data();
    void zoomSteps();
    void stepsOntoAnUnwrittenEntryKeepTheZoom_data();
    void stepsOntoAnUnwrittenEntryKeepTheZoom();
    void originalSize();
    void stepsWithoutDocumentOnlyMoveTheBox();

private:
    PaintWidget *addDocument(const QSize &size);
    void trigger(const char *action) { window->findChild<QAction *>(action)->trigger(); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>("mdiArea"); }

    QTemporaryDir folder;
    MainWindow *window = nullptr;
    QComboBox *zoom = nullptr;
};

void TestZoom::initTestCase()
{
    QVERIFY(folder.isValid());
    useTemporarySettings(folder, QStringLiteral("tst_zoom"));
}

void TestZoom::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    zoom = window->findChild<QComboBox *>("zoomCombo");
    QVERIFY(zoom);
}

void TestZoom::cleanup()
{
    delete window;
    window = nullptr;
}

PaintWidget *TestZoom::addDocument(const QSize &size)
{
    auto *canvas = new PaintWidget(size);
    window->addDocument(canvas);
    return canvas;
}

void TestZoom::zoomBoxEntries()
{
    QStringList texts;
    for (int i = 0; i < zoom->count(); ++i)
        texts << zoom->itemText(i);
    QCOMPARE(texts, QStringList({"", "", "10%", "25%", "33%", "50%", "66%", "75%", "", "100%", "",
                                 "200%", "300%", "400%", "500%", "600%", "800%"}));
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->focusPolicy(), Qt::NoFocus);
    QVERIFY(!zoom->isEditable());
    QVERIFY(zoom->isVisibleTo(window));
}

void TestZoom::newDocumentShowsItsFit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry0");

    QTest::newRow("800 x 600 fits at 80%") << QSize(800, 600) << 0 << "80%";
    QTest::newRow("300 x 200 stays at the 100% preset") << QSize(300, 200) << 9 << "";
    QTest::newRow("1000 x 300 fits at 64%") << QSize(1000, 300) << 0 << "64%";
}

void TestZoom::newDocumentShowsItsFit()
{
    QFETCH(QSize, size);
    addDocument(size);
    QTEST(zoom->currentIndex(), "index");
    QTEST(zoom->itemText(0), "entry0");
}

void TestZoom::activatingShowsEachDocumentsZoom()
{
    PaintWidget *first = addDocument(QSize(800, 600));
    addDocument(QSize(1280, 960));
    QCOMPARE(zoom->currentText(), QStringLiteral("50%"));
    QCOMPARE(zoom->currentIndex(), 5);

    area()->setActiveSubWindow(area()->subWindowList().first());
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("80%"));
    QCOMPARE(first->scale(), 0.8f);

    // Closing one activates the other; closing the last leaves the box as it was.
    area()->subWindowList().first()->close();
    QCOMPARE(zoom->currentText(), QStringLiteral("50%"));
    area()->subWindowList().first()->close();
    QVERIFY(area()->subWindowList().isEmpty());
    QCOMPARE(zoom->currentText(), QStringLiteral("50%"));
}

void TestZoom::wheelNotchShowsItsZoom()
{
    PaintWidget *canvas = addDocument(QSize(300, 200));
    const QPointF centre(canvas->viewport()->rect().center());
    QWheelEvent notch(centre, QPointF(canvas->viewport()->mapToGlobal(centre.toPoint())), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas->viewport(), &notch);
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("110%"));
}

void TestZoom::choosingAPresetZoomsTheCanvas()
{
    PaintWidget *canvas = addDocument(QSize(300, 200));
    zoom->setCurrentIndex(4);
    emit zoom->textActivated(zoom->currentText());
    QCOMPARE(canvas->scale(), 0.33f);

    addDocument(QSize(800, 600));
    QCOMPARE(zoom->currentText(), QStringLiteral("80%"));
    area()->setActiveSubWindow(area()->subWindowList().first());
    QCOMPARE(zoom->currentIndex(), 4);
    QCOMPARE(zoom->currentText(), QStringLiteral("33%"));
}

void TestZoom::zoomSteps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("toIndex");
    QTest::addColumn<float>("scale");

    // Entry 0 shows 80%, the fit of an 800 x 600 image.
    QTest::newRow("in: 75% to 100% over a separator") << "75%" << true << "100%" << 9 << 1.0f;
    QTest::newRow("in: 100% to 200%") << "100%" << true << "200%" << 11 << 2.0f;
    QTest::newRow("in: entry 0 to 10%") << "" << true << "10%" << 2 << 0.1f;
    QTest::newRow("in: 800% wraps to entry 0") << "800%" << true << "80%" << 0 << 0.8f;
    QTest::newRow("out: 100% to 75%") << "100%" << false << "75%" << 7 << 0.75f;
    QTest::newRow("out: 200% to 100%") << "200%" << false << "100%" << 9 << 1.0f;
    QTest::newRow("out: 10% to entry 0") << "10%" << false << "80%" << 0 << 0.8f;
    QTest::newRow("out: entry 0 stays") << "" << false << "80%" << 0 << 0.8f;
}

void TestZoom::zoomSteps()
{
    QFETCH(QString, from);
    QFETCH(bool, in);
    PaintWidget *canvas = addDocument(QSize(800, 600));
    zoom->setCurrentIndex(from.isEmpty() ? 0 : zoom->findText(from));
    canvas->setZoom(QStringLiteral("300%"));

    trigger(in ? "actionZoom_in" : "actionZoom_out");
    QTEST(zoom->currentText(), "to");
    QTEST(zoom->currentIndex(), "toIndex");
    QTEST(canvas->scale(), "scale");
}

void TestZoom::stepsOntoAnUnwrittenEntryKeepTheZoom_data()
{
    QTest::addColumn<QString>("nextToLast");
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("last");
    QTest::addColumn<float>("scale");

    QTest::newRow("zoom in from 800%") << "600%" << true << "800%" << 8.0f;
    QTest::newRow("zoom out from 10%") << "25%" << false << "10%" << 0.1f;
}

void TestZoom::stepsOntoAnUnwrittenEntryKeepTheZoom()
{
    QFETCH(QString, nextToLast);
    QFETCH(bool, in);
    // A 300 x 200 image opens at the 100% preset, so entry 0 is never written.
    PaintWidget *canvas = addDocument(QSize(300, 200));
    QCOMPARE(zoom->itemText(0), QString());
    zoom->setCurrentIndex(zoom->findText(nextToLast));
    trigger(in ? "actionZoom_in" : "actionZoom_out");
    QTEST(zoom->currentText(), "last");
    QTEST(canvas->scale(), "scale");

    trigger(in ? "actionZoom_in" : "actionZoom_out");
    QTEST(zoom->currentText(), "last");
    QTEST(canvas->scale(), "scale");
}

void TestZoom::originalSize()
{
    PaintWidget *canvas = addDocument(QSize(1280, 960));
    QCOMPARE(zoom->currentText(), QStringLiteral("50%"));
    trigger("actionOriginal_size");
    QCOMPARE(canvas->scale(), 1.0f);
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("100%"));
}

void TestZoom::stepsWithoutDocumentOnlyMoveTheBox()
{
    trigger("actionZoom_in");
    QCOMPARE(zoom->currentText(), QStringLiteral("10%"));
    trigger("actionZoom_out");
    trigger("actionZoom_out");
    QCOMPARE(zoom->currentText(), QStringLiteral("10%"));
    trigger("actionOriginal_size");
    QCOMPARE(zoom->itemText(0), QString());
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
