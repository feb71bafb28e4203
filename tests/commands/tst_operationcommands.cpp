// The image operations in the editor: each has a command bound to its action (one made where the
// form has none), and the history names each step after its operation.

#include "CommandRegistry.h"
#include "Document.h"
#include "FilterDialog.h"
#include "Fixtures.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include "app/AppTestSupport.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

// Drives a real main window through its actions and checks what the history and the Undo and Redo
// texts say afterwards. The temporary settings are set up once, before the first window exists,
// while each test function and each data row gets a window of its own, so no document or history
// carries over. The last test leaves that window alone and builds a small form with its own
// registry.
class TestOperationCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undoAndRedoNameTheStep_data();
    void undoAndRedoNameTheStep();
    void dialogStepKeepsItsParameters();
    void operationWithoutAnActionGetsOneInItsMenu();

private:
    // The directory is deleted with this object, so as a member it outlasts every window.
    QTemporaryDir home;
    MainWindow *window = nullptr;
};

void TestOperationCommands::initTestCase()
{
    useTemporarySettings(home, QStringLiteral("tst_operationcommands"));
}

void TestOperationCommands::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Runs after a failed check too, which is why the window is deleted here and not at the end of a
// test.
void TestOperationCommands::cleanup()
{
    for (QMdiSubWindow *sub : window->findChild<QMdiArea *>("mdiArea")->subWindowList())
        sub->setWindowModified(false);
    delete window;
    window = nullptr;
}

// The first column picks the action to trigger; the other two are what the history must then
// report, the title also appearing in the menu texts.
void TestOperationCommands::undoAndRedoNameTheStep_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::newRow("a filter") << "actionBlur"
                              << "Blur"
                              << "blur";
    QTest::newRow("a quarter turn") << "actionRotate_CW"
                                    << "Rotate Clockwise"
                                    << "rotateClockwise";
    QTest::newRow("an adjustment of the filter bar") << "actionBrightminus"
                                                     << "Brightness (-)"
                                                     << "brightnessDown";
}

void TestOperationCommands::undoAndRedoNameTheStep()
{
    QFETCH(QString, actionName);
    QFETCH(QString, title);
    QFETCH(QString, id);
    PaintWidget *canvas = openDocument(window, sampleImage(40, 30));
    QVERIFY(canvas);
    Document *document = canvas->document();
    QAction *undo = action(window, "actionUndo");
    QAction *redo = action(window, "actionRedo");
    // The document's first step, painted in by the fixture, has no name.
    QCOMPARE(undo->text(), QStringLiteral("Undo"));
    // Taken after the fixture's own step, so a single undo must lead back to exactly this image.
    const QImage before = document->image();

    action(window, qPrintable(actionName))->trigger();
    // The result may arrive through the event loop, so the test waits for the image to change
    // before it reads the step's name.
    QTRY_VERIFY(document->image() != before);
    QCOMPARE(document->undoName().operationId, id);
    QCOMPARE(document->undoName().title, title);
    QTRY_COMPARE(undo->text(), QStringLiteral("Undo ") + title);
    QCOMPARE(redo->text(), QStringLiteral("Redo"));
    const QImage after = document->image();

    // Undo and redo are compared without waiting: both must be complete when trigger() returns.
    undo->trigger();
    QCOMPARE(document->image(), before);
    QCOMPARE(undo->text(), QStringLiteral("Undo"));
    QCOMPARE(redo->text(), QStringLiteral("Redo ") + title);
    QCOMPARE(document->redoName().operationId, id);

    redo->trigger();
    QCOMPARE(document->image(), after);
    QCOMPARE(undo->text(), QStringLiteral("Undo ") + title);
    QCOMPARE(redo->text(), QStringLiteral("Redo"));
}

void TestOperationCommands::dialogStepKeepsItsParameters()
{
    PaintWidget *canvas = openDocument(window, sampleImage(40, 30));
    QVERIFY(canvas);
    // The answer is prepared before the trigger, because the step is read as soon as trigger()
    // returns.
    answerNextDialog<FilterDialog>([](FilterDialog *dialog) {
        dialog->findChild<QSlider *>(QStringLiteral("amountSlider"))->setValue(55);
        dialog->accept();
    });
    action(window, "actionNoise")->trigger();
    const History::StepName name = canvas->document()->undoName();
    QCOMPARE(name.operationId, QStringLiteral("noise"));
    QCOMPARE(name.parameters.value(QStringLiteral("amount")), QVariant(55));
    // The test only moves the slider, so the kind is the one the dialog offered by itself.
    QCOMPARE(name.parameters.value(QStringLiteral("kind")), QVariant(QStringLiteral("gaussian")));
    QCOMPARE(action(window, "actionUndo")->text(), QStringLiteral("Undo Noise"));

    // The value of the last OK comes back.
    int shown = -1;
    // Starting from -1, the check also fails if no dialog opens; rejecting it applies no second
    // noise.
    answerNextDialog<FilterDialog>([&shown](FilterDialog *dialog) {
        shown = dialog->findChild<QSlider *>(QStringLiteral("amountSlider"))->value();
        dialog->reject();
    });
    action(window, "actionNoise")->trigger();
    QCOMPARE(shown, 55);
}

void TestOperationCommands::operationWithoutAnActionGetsOneInItsMenu()
{
    // A form with only the Deform menu and none of its actions: each operation of that menu gets
    // an action there, named by its title and bound to its command.
    QWidget owner;
    auto *menu = new QMenu(&owner);
    // The registry is handed only the owner, so the menu has to carry its name before
    // addOperations() runs.
    menu->setObjectName(QStringLiteral("menuDeform"));
    CommandRegistry registry(&owner, [] { return CommandContext(); });
    registry.addOperations();
    QAction *swirl = action(&owner, "actionSwirl");
    QVERIFY(swirl);
    QVERIFY(menu->actions().contains(swirl));
    QCOMPARE(swirl->text(), QStringLiteral("Swirl"));
    QVERIFY(registry.command("actionSwirl"));
    // The registry's context is a default one with no document behind it, so the new action starts
    // disabled.
    QVERIFY(!swirl->isEnabled());
}

QTEST_MAIN(TestOperationCommands)
#include "tst_operationcommands.moc"
