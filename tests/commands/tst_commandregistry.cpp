// Which commands can run, and how their actions follow the editor's state.

#include "Command.h"
#include "CommandRegistry.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QtTest>

namespace {
// Counts its runs through a pointer into the test's own frame, because the registry takes
// ownership of the command and the test keeps no handle to it. The counter must therefore outlive
// the registry, which the tests ensure by declaring it first.
class Recorder : public Command
{
public:
    Recorder(const char *name, Needs needs, int *runs) : Command(name, needs), count(runs) {}
    void run(const CommandContext &) override { ++*count; }
    int *count;
};

// The arguments come in the same order as the data columns from "document" to "clipboard"; four
// bare bools in a row are easily swapped without the compiler noticing.
CommandState state(bool document, bool idle, bool selection, bool clipboard)
{
    CommandState result;
    result.document = document;
    result.idle = idle;
    result.selection = selection;
    result.clipboardImage = clipboard;
    return result;
}
} // namespace

// QTest keeps table cells as QVariant, so the flag type must be known to the meta-type system
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Command::Needs)

class TestCommandRegistry : public QObject
{
    Q_OBJECT

private slots:
    void actionFollowsState_data()
    {
        QTest::addColumn<Command::Needs>("needs");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<bool>("enabled");
        const Command::Needs document = Command::NeedsDocument;
        const Command::Needs idle = Command::NeedsIdleDocument;
        const Command::Needs selection = Command::NeedsSelection;
        // Two needs in one command: the paste rows take away the clipboard image and the document
        // in turn, so that either missing half must disable the action.
        const Command::Needs paste = Command::NeedsIdleDocument | Command::NeedsClipboardImage;
        QTest::newRow("no document") << document << false << false << false << false << false;
        QTest::newRow("a document") << document << true << false << false << false << true;
        QTest::newRow("busy document") << idle << true << false << false << false << false;
        QTest::newRow("idle document") << idle << true << true << false << false << true;
        QTest::newRow("no selection") << selection << true << true << false << false << false;
        QTest::newRow("selection") << selection << true << true << true << false << true;
        // A selection flag alone is not enough: a command that needs a selection is expected to
        // need a document too.
        QTest::newRow("selection without document")
            << selection << false << false << true << false << false;
        QTest::newRow("empty clipboard") << paste << true << true << false << false << false;
        QTest::newRow("image on clipboard") << paste << true << true << false << true << true;
        QTest::newRow("image but no document") << paste << false << false << false << true << false;
    }

    void actionFollowsState()
    {
        QFETCH(Command::Needs, needs);
        QFETCH(bool, document);
        QFETCH(bool, idle);
        QFETCH(bool, selection);
        QFETCH(bool, clipboard);
        QFETCH(bool, enabled);
        QObject owner;
        // The registry gets only the owner and the command's name, so the action must already be a
        // child of that name when add() is called.
        auto *action = new QAction(&owner);
        action->setObjectName(QStringLiteral("actionProbe"));
        int runs = 0;
        CommandRegistry registry(&owner, [] { return CommandContext(); });
        registry.add(std::make_unique<Recorder>("actionProbe", needs, &runs));
        // Adding a command leaves its action disabled until the first updateStates().
        QVERIFY(!action->isEnabled());
        registry.updateStates(state(document, idle, selection, clipboard));
        QCOMPARE(action->isEnabled(), enabled);
        // Going back to an empty state checks that an enabled action is also switched off again,
        // not just left as it was.
        registry.updateStates(CommandState());
        QCOMPARE(action->isEnabled(), needs == Command::Needs());
    }

    void noCommandRunsWithoutItsDocument()
    {
        // A shortcut may fire before the state catches up; the command still needs its document.
        QObject owner;
        auto *action = new QAction(&owner);
        action->setObjectName(QStringLiteral("actionProbe"));
        int runs = 0;
        CommandRegistry registry(&owner, [] { return CommandContext(); });
        registry.add(std::make_unique<Recorder>("actionProbe", Command::NeedsDocument, &runs));
        // The state claims an idle document while the context function supplies none. The action
        // has to be enabled here, since QAction::trigger() does nothing on a disabled one and a
        // count of zero would then prove nothing.
        registry.updateStates(state(true, true, false, false));
        action->trigger();
        QCOMPARE(runs, 0);
    }

    void mainWindowStatesFollowDocumentsAndClipboard()
    {
        MainWindow window;
        window.show();
        // Looks the action up afresh at each call; the name must exist in the window, as the
        // result is dereferenced directly.
        const auto enabled = [&window](const char *name) {
            return window.findChild<QAction *>(QLatin1String(name))->isEnabled();
        };
        // The clipboard is shared with the whole session, so an image left there earlier could
        // enable Paste below.
        QGuiApplication::clipboard()->clear();
        QVERIFY(!enabled("actionSwirl"));
        QVERIFY(!enabled("actionSave"));

        window.addDocument(new PaintWidget(QSize(30, 20)));
        QVERIFY(enabled("actionSwirl"));
        QVERIFY(enabled("actionSave"));
        QVERIFY(!enabled("actionPaste"));

        QImage copied(8, 8, QImage::Format_ARGB32);
        copied.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(copied);
        // Clipboard changes may be delivered through the event loop, hence the waiting check.
        QTRY_VERIFY(enabled("actionPaste"));
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(!enabled("actionPaste"));

        // With the modified mark cleared, closing has no unsaved change to ask about.
        window.findChild<QMdiArea *>()->currentSubWindow()->setWindowModified(false);
        window.closeAllDocuments();
        QTRY_VERIFY(!enabled("actionSwirl"));
        QVERIFY(!enabled("actionSave"));
    }
};

QTEST_MAIN(TestCommandRegistry)
#include "tst_commandregistry.moc"
