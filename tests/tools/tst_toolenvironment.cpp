// Tools driven through a fake environment over a Document, without any view: what they ask of the
// program reaches the environment as plain calls, and they keep nothing of an environment that
// has gone.

#include "ColourPickerTool.h"
#include "Document.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "TextTool.h"
#include "ToolDriver.h"

#include <QtTest>

class TestToolEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void pointerCropsTheDocumentOfItsEnvironment();
    void pickerTakesColoursIntoTheEnvironment();
    void sprayCanStopsWhenItsEnvironmentGoes();
    void placedTextGoesWithItsEnvironment();
};

void TestToolEnvironment::pointerCropsTheDocumentOfItsEnvironment()
{
    Document document(QSize(60, 40));
    FakeToolEnvironment env(document.paintDevice());
    env.doc = &document;
    const int steps = document.historySize();
    // Corners in any order: the pixels from the smaller to the larger coordinate.
    PointerTool::crop(env, QRect(QPoint(50, 30), QPoint(10, 5)));
    QCOMPARE(document.image().size(), QSize(41, 26));
    QCOMPARE(document.historySize(), steps + 1);
    // A busy document refuses.
    document.setBusy(true);
    PointerTool::crop(env, QRect(0, 0, 5, 5));
    QCOMPARE(document.image().size(), QSize(41, 26));
}

void TestToolEnvironment::pickerTakesColoursIntoTheEnvironment()
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 200, 30));
    ColourPickerTool picker;
    ToolDriver drive(&picker, &image);
    drive.click(QPoint(1, 1), Qt::RightButton);
    QCOMPARE(drive.env.secondary, QColor(10, 200, 30));
    QCOMPARE(drive.env.primary, QColor(Qt::black));
}

void TestToolEnvironment::sprayCanStopsWhenItsEnvironmentGoes()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    SprayCanTool spray;
    spray.setSize(8);
    spray.setPressure(10);
    auto env = std::make_unique<FakeToolEnvironment>(&image);
    spray.mousePress(*env, QPoint(20, 20), Qt::LeftButton);
    QTRY_VERIFY(env->paintedCount > 0);
    // The view goes in the middle of the drag: its timer must not spray into what is left.
    Tool::forgetEnvironment(env.get());
    env.reset();
    const QImage after = image.copy();
    QTest::qWait(40);
    QCOMPARE(image, after);
}

void TestToolEnvironment::placedTextGoesWithItsEnvironment()
{
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TextTool text;
    FakeToolEnvironment first(&image);
    text.setText(first, QStringLiteral("Word"), QFont());
    QVERIFY(text.holdsWork(first));
    FakeToolEnvironment second(&image);
    QVERIFY(!text.holdsWork(second));
    // Committing on another document paints nothing there.
    text.commit(second);
    QCOMPARE(second.paintedCount, 0);
    Tool::forgetEnvironment(&first);
    QVERIFY(!text.holdsWork(first));
    text.commit(first);
    QCOMPARE(first.paintedCount, 0);
    QCOMPARE(countPixels(image, Qt::white), 80 * 40);
}

QTEST_MAIN(TestToolEnvironment)
#include "tst_toolenvironment.moc"
