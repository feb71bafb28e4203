// Long image work on worker threads, driven through the real main window: the document is busy
// while its work runs, cancelling or failing leaves it exactly as it was, and closing or quitting
// in the middle is clean.

#include "CommandRegistry.h"
#include "DialogDriver.h"
#include "DocumentArea.h"
#include "Fixtures.h"
#include "ImageOperationCommand.h"
#include "JobRunner.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QAction>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
QImage noise(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The seed is the same on each call, so two calls with one size give equal images and tests
    // can rebuild a picture rather than keep it.
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition. From 7 the first value is
            // 1025555898, or 0x3D20BDBA; dropping its low byte and setting full alpha gives the
            // pixel 0xFF3D20BD. Opaque pixels are valid in a premultiplied format whatever their
            // colour.
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    return image;
}

// Work that runs until it is cancelled, or until `release` is set.
struct SlowWork
{
    // Both flags are atomic because the worker and the GUI thread use them at the same time: the
    // worker sets this one, and the test sets the other.
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};

    CommandContext::ImageWork work()
    {
        // The lambda holds only a pointer to this object, so the object has to outlive the job
        // that runs it.
        return [this](const QImage &image, OperationProgress &progress) {
            started = true;
            for (int step = 0; !release; ++step) {
                // The progress goes round and round, as the work has no known end: step 250
                // reports 50 of 100.
                progress.report(step % 100, 100);
                // While `release` is unset this call is the loop's only way out, so a cancelled
                // job never reaches the return below.
                progress.checkCancelled();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Flipped, so that a result applied by mistake after a cancel would differ from the
            // document's image.
            return image.mirrored(true, false);
        };
    }
};
} // namespace

class TestDocumentJobs : public QObject
{
    Q_OBJECT

private:
    // Registers `work` as the command of a test action, and returns that action.
    QAction *addCommand(const char *name, CommandContext::ImageWork work)
    {
        // The window owns the action, so both go together in cleanup().
        auto *action = new QAction(window);
        // The action and the command carry the same name, which is what ties one to the other.
        action->setObjectName(QLatin1String(name));
        window->commands()->add(std::make_unique<ImageOperationCommand>(name, std::move(work)));
        return action;
    }

    MainWindow *window = nullptr;

private slots:
    void init()
    {
        // Everything goes to a worker, however small.
        JobRunner::setInlinePixelLimit(0);
        window = new MainWindow;
        window->show();
    }
    void cleanup()
    {
        // Null after the quitting test, which deletes the window itself.
        delete window;
        window = nullptr;
        // The limit is static and outlasts the window, so it is put back to 1048576 pixels for
        // whatever runs next.
        JobRunner::setInlinePixelLimit(qint64(1) << 20);
    }

    void resultArrivesAsOneStep()
    {
        PaintWidget *canvas = openDocument(window, noise(QSize(64, 48)));
        const QImage before = canvas->image();
        const int steps = canvas->historySize();
        QAction *flip = window->findChild<QAction *>(QStringLiteral("actionFlip_Horizontal"));
        flip->trigger();
        // Checked before the event loop turns again, so the result cannot have been delivered yet.
        QVERIFY(canvas->isBusy());
        QTRY_VERIFY(!canvas->isBusy());
        // QImage's comparison also looks at the format, hence the conversion to the one the canvas
        // holds.
        QCOMPARE(canvas->image(),
                 before.mirrored(true, false).convertToFormat(canvas->image().format()));
        QCOMPARE(canvas->historySize(), steps + 1);
        canvas->undo();
        QCOMPARE(canvas->image(), before);
    }

    void busyDocumentRefusesItsCommandsOthersStayUsable()
    {
        SlowWork slow;
        QAction *action = addCommand("actionTestSlow", slow.work());
        PaintWidget *first = openDocument(window, noise(QSize(64, 48)));
        action->trigger();
        QTRY_VERIFY(slow.started);
        QVERIFY(first->isBusy());
        QVERIFY(!action->isEnabled());
        QVERIFY(!window->findChild<QAction *>(QStringLiteral("actionSwirl"))->isEnabled());

        // Another document is fully usable meanwhile.
        PaintWidget *second = openDocument(window, noise(QSize(64, 48)));
        // The new document is now the active one, and the action's state follows it, although the
        // first is still at work.
        QCOMPARE(window->activeCanvas(), second);
        QVERIFY(action->isEnabled());
        QVERIFY(!second->isBusy());

        // Lets the first job end normally instead of by a cancel, before `slow` goes out of scope.
        slow.release = true;
        QTRY_VERIFY(!first->isBusy());
        QVERIFY(window->jobs()->isIdle());
    }

    void cancelledMidwayLeavesImageAndHistoryAsTheyWere()
    {
        SlowWork slow;
        QAction *action = addCommand("actionTestSlow", slow.work());
        PaintWidget *canvas = openDocument(window, noise(QSize(64, 48)));
        canvas->setImage(noise(QSize(64, 48)).mirrored());
        canvas->undo(); // a redo step that must survive
        const QImage before = canvas->image();
        const int size = canvas->historySize();
        const int position = canvas->historyPosition();

        action->trigger();
        // Waiting for the start makes sure that the cancel reaches work already running and not a
        // job still in the queue.
        QTRY_VERIFY(slow.started);
        // Esc in the window cancels, as the panel's button does.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(window->jobs()->isIdle());
        QVERIFY(!canvas->isBusy());
        QVERIFY(action->isEnabled());
        QCOMPARE(canvas->image(), before);
        QCOMPARE(canvas->historySize(), size);
        QCOMPARE(canvas->historyPosition(), position);
        // Recording any new step would have dropped the redo step, so its survival shows that the
        // cancelled work never touched the history.
        QVERIFY(canvas->canRedo());
    }

    void failureOnTheWorkerShowsError()
    {
        QAction *action = addCommand("actionTestFailing", [](const QImage &, OperationProgress &) {
            throw std::runtime_error("The library ran out of patience.");
            // Never reached, but it makes the lambda's return type QImage; with the throw alone it
            // would be void and would not convert to ImageWork.
            return QImage();
        });
        PaintWidget *canvas = openDocument(window, noise(QSize(64, 48)));
        const QImage before = canvas->image();
        const int steps = canvas->historySize();
        // Set up before the trigger, so that the modal message box finds its answer waiting.
        DialogDriver driver;
        driver.answer(QMessageBox::Ok);
        action->trigger();
        QTRY_COMPARE(driver.seen, QStringList{QStringLiteral("QMessageBox: Error")});
        QCOMPARE(driver.texts, QStringList{QStringLiteral("The library ran out of patience.")});
        QCOMPARE(canvas->image(), before);
        QCOMPARE(canvas->historySize(), steps);
        QVERIFY(!canvas->isBusy());
    }

    void closingTheDocumentDuringWorkDropsTheResult()
    {
        SlowWork slow;
        QAction *action = addCommand("actionTestSlow", slow.work());
        PaintWidget *canvas = openDocument(window, noise(QSize(64, 48)));
        // With no changes marked, closing has nothing to ask about saving.
        canvas->parentWidget()->setWindowModified(false);
        // A QPointer turns null when its object is destroyed, so it can be tested safely after the
        // close.
        QPointer<PaintWidget> watched = canvas;
        action->trigger();
        QTRY_VERIFY(slow.started);
        window->findChild<QAction *>(QStringLiteral("actionClose"))->trigger();
        QTRY_VERIFY(!watched);
        // `release` is never set in this test, so the worker can end only because closing the
        // document cancelled its job.
        QTRY_VERIFY(window->jobs()->isIdle());
        QVERIFY(window->findChild<QMdiArea *>()->subWindowList().isEmpty());
    }

    void quittingDuringWorkLeavesNoThread()
    {
        // Work that does not look at its progress for a while still ends before the window.
        std::atomic<bool> ended{false};
        QAction *action =
            addCommand("actionTestStubborn", [&ended](const QImage &image, OperationProgress &) {
                // The progress is ignored for 300 ms, so a cancel cannot shorten this work.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ended = true;
                return image;
            });
        PaintWidget *canvas = openDocument(window, noise(QSize(64, 48)));
        canvas->parentWidget()->setWindowModified(false);
        action->trigger();
        QVERIFY(!window->jobs()->isIdle());
        window->close();
        delete window;
        window = nullptr;
        // Checked without waiting: the delete has to block until the worker is done, which also
        // keeps the captured local valid for as long as it is used.
        QVERIFY(ended);
    }

    void saveOnWorkerMarksTheWrittenState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.png"));
        // Opening from a real file gives the document a path, so that save() has somewhere to
        // write.
        QVERIFY(noise(QSize(64, 48)).save(path));
        QVERIFY(window->openFile(path));
        PaintWidget *canvas = window->activeCanvas();
        QMdiSubWindow *document = window->documents()->activeWindow();
        canvas->setImage(noise(QSize(64, 48)).mirrored());
        const QImage saved = canvas->image();

        // Saved as it was when Save was chosen; a change made meanwhile keeps the document
        // modified.
        QVERIFY(window->save());
        // Changes the document after save() has returned but before its completion has been
        // handled. The file must still hold `saved`, and finishing the save must not mark this
        // newer state as written.
        canvas->setImage(QImage(64, 48, QImage::Format_ARGB32_Premultiplied));
        QTRY_VERIFY(window->jobs()->isIdle());
        QVERIFY(document->isWindowModified());
        // PNG is lossless but may load in another format, so the pixels are compared after
        // converting to the saved image's format.
        QCOMPARE(QImage(path).convertToFormat(saved.format()), saved);

        // A save with no change after it leaves the document unmodified.
        QVERIFY(window->save());
        QTRY_VERIFY(!document->isWindowModified());
    }
};

QTEST_MAIN(TestDocumentJobs)
#include "tst_documentjobs.moc"
