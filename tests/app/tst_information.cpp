// The Information window follows the actions it is given, and names the formats, the store and
// the versions.

#include "InformationDialog.h"
#include "MagickBridge.h"

#include <QAction>
#include <QtTest>

class TestInformation : public QObject
{
    Q_OBJECT

private slots:
    void shortcutsComeFromTheActions();
    void formatsStoreAndVersionsAreNamed();
};

void TestInformation::shortcutsComeFromTheActions()
{
    QAction quit("&Quit");
    quit.setShortcut(QKeySequence("Ctrl+Q"));
    QAction renamed("Zoom &In");
    renamed.setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    QAction without("No Shortcut");
    const QString text = InformationDialog::text({&quit, &renamed, &without});
    QVERIFY(text.contains("Ctrl+Q"));
    QVERIFY(text.contains(">Quit<") || text.contains("Quit</td>"));
    QVERIFY(text.contains("Ctrl++, Ctrl+="));
    QVERIFY(!text.contains("No Shortcut"));
    // A changed shortcut shows at once: nothing is kept from before.
    quit.setShortcut(QKeySequence("Ctrl+W"));
    QVERIFY(InformationDialog::text({&quit}).contains("Ctrl+W"));
}

void TestInformation::formatsStoreAndVersionsAreNamed()
{
    const QString text = InformationDialog::text({});
    QVERIFY(text.contains("PNG"));
    QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    QVERIFY(MagickBridge::libraryVersion().startsWith("1."));
    QVERIFY(text.contains(MagickBridge::libraryVersion()));
    QVERIFY(text.contains(QDir::toNativeSeparators(QSettings().fileName()).toHtmlEscaped()));
}

QTEST_MAIN(TestInformation)
#include "tst_information.moc"
