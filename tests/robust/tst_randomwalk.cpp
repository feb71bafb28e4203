// A seeded random walk of user operations on the real main window: opening and making documents,
// painting with every tool, changing tool settings, filters, Image Size, undo, redo, zoom and
// closing without saving. Nothing may crash or throw, and undoing a document back to its start
// must give its first image exactly. CANVARO_WALK_SEED and CANVARO_WALK_STEPS replay or lengthen
// a walk; a failure names the seed and the step.

#include "BlurTool.h"
#include "ColourPickerTool.h"
#include "HostileCorpus.h"
#include "LineTool.h"
#include "MagicWandTool.h"
#include "MainWindow.h"
#include "NewDialog.h"
#include "PaintBrushAdvTool.h"
#include "PaintBrushTool.h"
#include "PaintBucketTool.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "SprayCanTool.h"
#include "StampTool.h"
#include "TextTool.h"
#include "ToolManager.h"
#include "textDialog.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {
// step() picks from this table with randomInt(0, 9), so a new entry needs a new bound there. Each
// string must match the object name of a QToolButton, as the result of the lookup is clicked
// without a null check. The text tool has no entry; placeText() triggers its action.
const char *const paletteButtons[] = {"toolButtonPointer",     "toolButtonDropper",
                                      "toolButtonWand",        "toolButtonLine",
                                      "toolButtonPaintBucket", "toolButtonSprayCan",
                                      "toolButtonPaintBrush",  "toolButtonPaintBrushAdv",
                                      "toolButtonStamp",       "toolButtonBlur"};

// Fifteen action names, picked with randomInt(0, 14) in step(): keep the bound and the table in
// step.
const char *const imageCommands[] = {
    "actionSoften",        "actionBlur",      "actionSharpen",
    "actionReinforce",     "actionOil_Paint", "actionCharcoal_Drawing",
    "actionSolarize",      "actionSwirl",     "actionWave",
    "actionImplode",       "actionGrayScale", "actionFlip_Horizontal",
    "actionFlip_Vertical", "actionRotate_CW", "actionRotate_CCW"};

// One open document and the image that undoing all its steps must give back.
struct WalkDocument
{
    // Becomes null by itself when the canvas is deleted, which is how trackNewDocuments() finds
    // the entries to drop.
    QPointer<PaintWidget> canvas;
    // Taken from the canvas when the walk first sees the document, not from the file, so the loss
    // in a JPEG does not count as a difference.
    QImage first;
};

} // namespace

// One test function makes the whole walk. The choices, including the answers to dialogs, are drawn
// from the one generator `random`, so an added, dropped or reordered draw changes the rest of the
// walk for a given seed.
class TestRandomWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void walkKeepsTheProgramWholeAndUndoExact();

private:
    // One user operation, chosen at random.
    void step();
    void openFile();
    void newDocument();
    void stroke();
    void pressKey();
    void changeSetting();
    void imageSize();
    void placeText();
    void zoom();
    void switchDocument();
    void closeDocument();

    // Answers every dialog and menu the operation opens, the way a user might.
    void answerDialogs(int depth = 0);
    void trackNewDocuments();
    // Undoes `document` to its start and compares with its first image.
    void checkUndoToStart(WalkDocument &document, const char *when);
    // Null for an unknown name; the callers trigger the result at once, so the names must match
    // the window's actions.
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>(QStringLiteral("mdiArea")); }
    // Both ends are included: for low -4 and high 51, bounded(56) gives 0 to 55 and the result is
    // -4 to 51. `high` must not be below `low`, so callers that index a list first make sure it
    // has entries.
    int randomInt(int low, int high) { return low + int(random.bounded(quint32(high - low + 1))); }
    QPoint randomPoint(const QImage &image);
    static QString toolName(const Tool *tool);

    QTemporaryDir folder;
    QStringList files;
    // Owned here and deleted in cleanupTestCase(); still null if initTestCase() failed before
    // making it.
    MainWindow *window = nullptr;
    QRandomGenerator random;
    quint32 seed = 20240601;
    // From this length on, the walk must also have made a stroke with every tool that toolName()
    // lists.
    int steps = 10000;
    // A member rather than a loop variable, because checkUndoToStart() and the text typed by
    // answerDialogs() use it too.
    int currentStep = 0;
    // Set by each operation before it does anything, so that an exception can be blamed on it;
    // step() also counts by it.
    QString currentOperation;
    QVector<WalkDocument> documents;
    QMap<QString, int> strokesByTool;
    int undoChecks = 0;
    QMap<QString, int> operationCounts;
};

void TestRandomWalk::initTestCase()
{
    // The names and the settings path come before the main window is made, since a QSettings
    // object takes them up when it is constructed. Later, the window would read and write the
    // user's own settings folder.
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_randomwalk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("settings")));
    // Text that is not an integer reads as 0, so a mistyped step count gives a walk of no steps.
    if (qEnvironmentVariableIsSet("CANVARO_WALK_SEED"))
        seed = quint32(qEnvironmentVariableIntValue("CANVARO_WALK_SEED"));
    if (qEnvironmentVariableIsSet("CANVARO_WALK_STEPS"))
        steps = qEnvironmentVariableIntValue("CANVARO_WALK_STEPS");
    random.seed(seed);

    // Small pictures keep ten thousand steps quick.
    const QImage picture = HostileCorpus::testPicture(48, 32);
    const QDir dir(folder.path());
    for (const char *format : {"png", "jpg", "bmp"}) {
        const QString path = dir.filePath(QStringLiteral("walk.") + QLatin1String(format));
        QVERIFY(picture.save(path));
        files << path;
    }
    // Qt reads GIF but has no writer for it, so the bytes come from the corpus helper.
    const QString gif = dir.filePath(QStringLiteral("walk.gif"));
    QFile out(gif);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(HostileCorpus::gif(HostileCorpus::testPicture(40, 24)));
    out.close();
    files << gif;

    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestRandomWalk::cleanupTestCase()
{
    // Qt Test calls this even after initTestCase() failed, when there may be no window.
    if (!window)
        return;
    // No answerDialogs() is pending here, so a question about unsaved changes would wait for ever.
    for (QMdiSubWindow *sub : area()->subWindowList())
        sub->setWindowModified(false);
    delete window;
}

void TestRandomWalk::walkKeepsTheProgramWholeAndUndoExact()
{
    for (currentStep = 0; currentStep < steps; ++currentStep) {
        try {
            step();
        } catch (const std::exception &exception) {
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): exception %4")
                                 .arg(seed)
                                 .arg(currentStep)
                                 .arg(currentOperation, QString::fromLocal8Bit(exception.what()))));
        } catch (...) {
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): unknown exception")
                                 .arg(seed)
                                 .arg(currentStep)
                                 .arg(currentOperation)));
        }
        // A failed QVERIFY or QCOMPARE in a helper returns from that helper only. Without this
        // test the walk would go on after the failure.
        if (QTest::currentTestFailed())
            return;
    }
    // Documents closed on the way were checked by closeDocument(); these are the ones still open.
    // currentStep now equals `steps`, so a failure here names step 10000 in a default run.
    for (WalkDocument &document : documents)
        if (document.canvas)
            checkUndoToStart(document, "at the end");
    QStringList counts;
    for (auto it = operationCounts.cbegin(); it != operationCounts.cend(); ++it)
        counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    QStringList strokes;
    for (auto it = strokesByTool.cbegin(); it != strokesByTool.cend(); ++it)
        strokes << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    // Printed before the check below, so the counts are in the log when it fails. That check
    // leaves out "none", the key for strokes without a known tool: 12 keys with "none" among them
    // count as 11, the length of the list in toolName().
    qInfo("strokes by tool: %s", qPrintable(strokes.join(QStringLiteral(", "))));
    // A walk that never reached a tool proves nothing about it.
    if (steps >= 10000)
        QCOMPARE(strokesByTool.size() - int(strokesByTool.contains(QStringLiteral("none"))), 11);
    qInfo("random walk: seed %u, %d steps (%s); %d undo round trips to the start", seed, steps,
          qPrintable(counts.join(QStringLiteral(", "))), undoChecks);
}

// Runs one operation from start to end: queue the answers, act, let pending events run, then look
// for new documents. With a canvas the bounds below are cumulative percentages: 15 to 49 is a
// stroke, so 35 in 100.
void TestRandomWalk::step()
{
    // Without a canvas the roll stops at 9, which leaves three outcomes: open (0 to 2), new (3 and
    // 4) and choosing a tool (5 to 9).
    PaintWidget *canvas = window->activeCanvas();
    // Without a document most commands do nothing; make one often.
    const int roll = canvas ? randomInt(0, 99) : randomInt(0, 9);
    // Must come before the operation: a modal dialog or menu runs its own event loop inside
    // trigger() or the mouse press, and the call does not return until something closes it. If
    // nothing opens, the queued answer finds nothing and ends.
    answerDialogs();
    if (roll < 3) {
        openFile();
    } else if (roll < 5) {
        newDocument();
    } else if (roll < 15) {
        currentOperation = QStringLiteral("tool");
        const char *button = paletteButtons[randomInt(0, 9)];
        window->findChild<QToolButton *>(QLatin1String(button))->click();
    } else if (roll < 50) {
        stroke();
    } else if (roll < 53) {
        pressKey();
    } else if (roll < 57) {
        changeSetting();
    } else if (roll < 67) {
        currentOperation = QStringLiteral("filter");
        action(imageCommands[randomInt(0, 14)])->trigger();
    } else if (roll < 68) {
        imageSize();
    } else if (roll < 78) {
        currentOperation = QStringLiteral("undo");
        action("actionUndo")->trigger();
    } else if (roll < 84) {
        currentOperation = QStringLiteral("redo");
        action("actionRedo")->trigger();
    } else if (roll < 92) {
        zoom();
    } else if (roll < 94) {
        placeText();
    } else if (roll < 97) {
        switchDocument();
    } else {
        closeDocument();
    }
    operationCounts[currentOperation] += 1;
    // Timers of the operation (the spray can's, the answers) run before the next one.
    QCoreApplication::processEvents();
    // Done after every operation, so that a new document's image is recorded before a later stroke
    // can change it.
    trackNewDocuments();
}

// Calls the window directly, so no file chooser takes part.
void TestRandomWalk::openFile()
{
    currentOperation = QStringLiteral("open");
    window->openFile(files.at(randomInt(0, files.size() - 1)));
}

// The dialog is filled in by the answer queued in step(): 1 to 64 pixels a side, or cancelled
// about one time in six.
void TestRandomWalk::newDocument()
{
    currentOperation = QStringLiteral("new");
    action("actionNew")->trigger();
}

// Compares addresses with the tools the manager holds. The length of this list is the 11 expected
// at the end of the walk, so a tool added here changes that number too.
QString TestRandomWalk::toolName(const Tool *tool)
{
    const ToolManager *tools = ToolManager::instance();
    const QList<QPair<const Tool *, const char *>> names = {
        {tools->pointerTool(), "pointer"},
        {tools->colourPickerTool(), "colour picker"},
        {tools->magicWandTool(), "magic wand"},
        {tools->lineTool(), "line"},
        {tools->paintBucketTool(), "paint bucket"},
        {tools->sprayCanTool(), "spray can"},
        {tools->paintBrushTool(), "paint brush"},
        {tools->paintBrushAdvTool(), "textured brush"},
        {tools->stampTool(), "stamp"},
        {tools->blurTool(), "blur"},
        {tools->textTool(), "text"}};
    for (const auto &[known, name] : names)
        if (tool == known)
            return QString::fromLatin1(name);
    return QStringLiteral("none");
}

// For a 48 by 32 image x runs from -4 to 51 and y from -4 to 35, so up to four pixels beyond each
// edge.
QPoint TestRandomWalk::randomPoint(const QImage &image)
{
    // Now and then beside the image, where tools must do nothing harmful.
    return QPoint(randomInt(-4, image.width() + 3), randomInt(-4, image.height() + 3));
}

void TestRandomWalk::stroke()
{
    currentOperation = QStringLiteral("stroke");
    PaintWidget *canvas = window->activeCanvas();
    if (!canvas)
        return;
    const QImage image = canvas->image();
    // Counted before the press, under the tool that will receive it.
    strokesByTool[toolName(canvas->tool())] += 1;
    const Qt::MouseButton button = randomInt(0, 3) == 0 ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers modifiers =
        randomInt(0, 7) == 0 ? Qt::ControlModifier : Qt::NoModifier;
    // A scroll area gets its mouse events through its viewport, so they are sent there and not to
    // the canvas.
    QWidget *viewport = canvas->viewport();
    // Image points are used as scene points. The added quarter moves them off the border between
    // two pixels: 10 is sent as 10.25, so that rounding to a view position does not pick pixel 9.
    auto send = [&](QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons) {
        const QPoint pos = canvas->mapFromScene(QPointF(point) + QPointF(0.25, 0.25));
        // Follows Qt's convention: a move names no button of its own and only lists those held,
        // and a release lists what is still held afterwards, here nothing.
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    };
    QPoint point = randomPoint(image);
    send(QEvent::MouseButtonPress, point, button);
    // With no moves the stroke is a plain click: press and release at the same point.
    const int moves = randomInt(0, 6);
    for (int i = 0; i < moves; ++i) {
        point = randomPoint(image);
        send(QEvent::MouseMove, point, button);
    }
    // The pointer's right-button menu runs inside the press; the release still comes.
    send(QEvent::MouseButtonRelease, point, Qt::NoButton);
}

// The events go straight to the canvas, whichever widget has the focus, and do not set off the
// window's shortcuts.
void TestRandomWalk::pressKey()
{
    currentOperation = QStringLiteral("key");
    PaintWidget *canvas = window->activeCanvas();
    if (!canvas)
        return;
    const int keys[] = {Qt::Key_Control, Qt::Key_Escape, Qt::Key_Return,
                        Qt::Key_Delete,  Qt::Key_Left,   Qt::Key_A};
    const int key = keys[randomInt(0, 5)];
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
}

void TestRandomWalk::changeSetting()
{
    currentOperation = QStringLiteral("setting");
    // Only the panel of the current tool is visible; its controls take any value they allow.
    QWidget *dock = window->findChild<QDockWidget *>(QStringLiteral("dockWidgetSettings"));
    QList<QWidget *> controls;
    // isVisibleTo() asks whether the control would show if the dock did, so the panels of other
    // tools drop out even while the dock itself is hidden.
    for (QWidget *widget : dock->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(dock) || !widget->isEnabled())
            continue;
        if (qobject_cast<QAbstractSlider *>(widget) || qobject_cast<QSpinBox *>(widget) ||
            qobject_cast<QCheckBox *>(widget) || qobject_cast<QComboBox *>(widget))
            controls << widget;
    }
    // An empty list would ask randomInt() for a range from 0 to -1.
    if (controls.isEmpty())
        return;
    QWidget *control = controls.at(randomInt(0, controls.size() - 1));
    if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        slider->setValue(randomInt(slider->minimum(), slider->maximum()));
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        // Wide brushes on tiny images are fine, but keep strokes quick.
        spin->setValue(randomInt(spin->minimum(), qMin(spin->maximum(), spin->minimum() + 40)));
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        box->click();
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        if (combo->count() > 0)
            combo->setCurrentIndex(randomInt(0, combo->count() - 1));
}

// answerDialogs() has no case for this dialog: it is accepted with the values it shows, or
// cancelled.
void TestRandomWalk::imageSize()
{
    currentOperation = QStringLiteral("image size");
    action("actionImage_Size")->trigger();
}

// If the text dialog opens, it is given "Walk" and the step number, or one time in six an empty
// text.
void TestRandomWalk::placeText()
{
    currentOperation = QStringLiteral("text");
    action("actionText")->trigger();
}

void TestRandomWalk::zoom()
{
    currentOperation = QStringLiteral("zoom");
    PaintWidget *canvas = window->activeCanvas();
    switch (randomInt(0, 4)) {
    case 0:
        action("actionZoom_in")->trigger();
        break;
    case 1:
        action("actionZoom_out")->trigger();
        break;
    case 2:
        action("actionOriginal_size")->trigger();
        break;
    case 3:
        if (canvas) {
            QWidget *viewport = canvas->viewport();
            const QPoint pos = viewport->rect().center();
            // An angle of 120 is one notch of an ordinary mouse wheel; the sign picks the
            // direction.
            QWheelEvent wheel(pos, viewport->mapToGlobal(pos), QPoint(),
                              QPoint(0, randomInt(0, 1) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        break;
    default: {
        auto *combo = window->findChild<QComboBox *>(QStringLiteral("zoomCombo"));
        const int index = randomInt(0, combo->count() - 1);
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not emit textActivated, which Qt keeps for a choice made by the
        // user, so it is emitted by hand.
        emit combo->textActivated(combo->itemText(index));
        break;
    }
    }
}

void TestRandomWalk::switchDocument()
{
    currentOperation = QStringLiteral("switch");
    const QList<QMdiSubWindow *> windows = area()->subWindowList();
    if (!windows.isEmpty())
        area()->setActiveSubWindow(windows.at(randomInt(0, windows.size() - 1)));
}

// The undo check has to come before the close, while the canvas still exists.
void TestRandomWalk::closeDocument()
{
    currentOperation = QStringLiteral("close");
    PaintWidget *canvas = window->activeCanvas();
    if (!canvas)
        return;
    for (WalkDocument &document : documents)
        if (document.canvas == canvas)
            checkUndoToStart(document, "before closing");
    // A modified document brings the question, answered Discard.
    action("actionClose")->trigger();
    // Lets the close and any answer still queued finish before the result is looked at.
    QCoreApplication::processEvents();
    // `canvas` may be deleted by now, so it is only compared, never followed. After the last
    // document it is enough that no subwindow is current.
    QVERIFY(window->activeCanvas() != canvas || !area()->currentSubWindow());
}

// Queues one answer for the next turn of whichever event loop is running, in practice that of the
// dialog itself. Each answer may queue another with a higher depth, and the limit ends the chain
// after depths 0 to 4.
void TestRandomWalk::answerDialogs(int depth)
{
    if (depth > 4)
        return;
    QTimer::singleShot(0, this, [this, depth] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            const QList<QAction *> actions = menu->actions();
            QAction *chosen =
                actions.isEmpty() ? nullptr : actions.at(randomInt(0, actions.size() - 1));
            // The menu is closed before the action runs, so that whatever it does is not done
            // under an open popup. One time in four the menu is only dismissed.
            menu->close();
            if (chosen && randomInt(0, 3) != 0)
                chosen->trigger();
            answerDialogs(depth + 1);
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Queued before the click, since a dialog opened by that click blocks this function. It
        // also gets a second try at this dialog if OK did not close it.
        answerDialogs(depth + 1); // for a dialog this answer may open
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The unsaved-changes question is answered Discard; errors are acknowledged.
            QAbstractButton *discard = box->button(QMessageBox::Discard);
            (discard ? discard : box->buttons().first())->click();
            return;
        }
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        if (auto *dialog = qobject_cast<NewDialog *>(modal)) {
            dialog->setImageSize(QSize(randomInt(1, 64), randomInt(1, 64)));
        } else if (qobject_cast<textDialog *>(modal)) {
            if (auto *edit = modal->findChild<QPlainTextEdit *>())
                edit->setPlainText(randomInt(0, 5) ? QStringLiteral("Walk %1").arg(currentStep)
                                                   : QString());
        }
        // OK five times in six; otherwise, or when there is no OK button, the dialog is rejected,
        // so that it does not stay open and stop the walk.
        if (buttons && randomInt(0, 5) != 0 && buttons->button(QDialogButtonBox::Ok))
            buttons->button(QDialogButtonBox::Ok)->click();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
}

// Drops the entries whose canvas is gone, then adds each canvas not yet listed. Subwindows holding
// some other widget are passed over.
void TestRandomWalk::trackNewDocuments()
{
    documents.erase(std::remove_if(documents.begin(), documents.end(),
                                   [](const WalkDocument &document) { return !document.canvas; }),
                    documents.end());
    for (QMdiSubWindow *sub : area()->subWindowList()) {
        auto *canvas = qobject_cast<PaintWidget *>(sub->widget());
        if (!canvas)
            continue;
        const bool known =
            std::any_of(documents.cbegin(), documents.cend(),
                        [canvas](const WalkDocument &d) { return d.canvas == canvas; });
        if (known)
            continue;
        // A new document has no history yet; anything else would be a fault of the walk.
        QCOMPARE(canvas->canUndo(), false);
        documents.append({canvas, canvas->image()});
    }
}

// `document.canvas` must not be null; both callers make sure of it. The document ends where it
// began, so the walk can go on with it.
void TestRandomWalk::checkUndoToStart(WalkDocument &document, const char *when)
{
    PaintWidget *canvas = document.canvas;
    const QImage before = canvas->image();
    // The count matters because the walk may have left steps undone. With five steps recorded and
    // two undone, three undos reach the start and three redos return; redoing all that can be
    // redone would go two too far.
    int undone = 0;
    for (; canvas->canUndo(); ++undone)
        canvas->undo();
    ++undoChecks;
    // QImage compares size and pixels, so a rotation or resize that was not undone shows as well.
    // On failure the redo is skipped, and the walk stops at its next check.
    QVERIFY2(canvas->image() == document.first,
             qPrintable(QStringLiteral("seed %1, step %2: undo to the start %3 gave another image")
                            .arg(seed)
                            .arg(currentStep)
                            .arg(QLatin1String(when))));
    // Forward again to where the walk was: every change was recorded, so nothing is lost.
    for (int i = 0; i < undone; ++i)
        canvas->redo();
    QVERIFY2(canvas->image() == before,
             qPrintable(QStringLiteral("seed %1, step %2: redo %3 gave another image")
                            .arg(seed)
                            .arg(currentStep)
                            .arg(QLatin1String(when))));
}

// Written out instead of using QTEST_MAIN so that the variable is set before anything can start
// OpenMP, which reads it once. The application object is made before the test and outlives it, as
// the widgets need.
int main(int argc, char **argv)
{
    // On images this small the library's worker threads cost more than they give.
    qputenv("OMP_NUM_THREADS", "1");
    QApplication app(argc, argv);
    TestRandomWalk test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_randomwalk.moc"
