// Set Wallpaper against a fake desktop portal on a private session bus: the call arrives with the
// saved file's URI, the portal's answers are told apart, and without a portal or a known desktop
// there is one clear message.

#include "WallpaperSetter.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
const char *const busName = "fakebus";
}

// The Wallpaper interface of a desktop portal: notes each call and answers on the request path
// the caller's handle token names.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Wallpaper")
public:
    // What the setter sent in the last call, kept for the test to compare once the answer has
    // arrived.
    QString uri;
    QVariantMap options;
    // Sent back as the first value of the Response signal. It is copied into the message while the
    // call is handled, so a test sets it before calling the setter.
    uint response = 0;

public slots:
    // Reached over the bus because the object is registered with all slots exported. The reply
    // carries just the request path; the result follows later as a signal on that path.
    QDBusObjectPath SetWallpaperURI(const QString &, const QString &wallpaper,
                                    const QVariantMap &given)
    {
        uri = wallpaper;
        options = given;
        // A unique bus name such as ":1.42" becomes "1_42": the colon is cut off and the dots are
        // replaced, because an object path may not contain either.
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        const QString path = QString("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, given.value("handle_token").toString());
        QDBusMessage answer =
            QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
        answer << response << QVariantMap();
        const QDBusConnection bus = connection();
        // The delay lets the method's own reply leave first. The connection is fetched before and
        // captured by value, since the call context ends when this slot returns.
        QTimer::singleShot(20, [bus, answer] { QDBusConnection(bus).send(answer); });
        return QDBusObjectPath(path);
    }
};

class TestWallpaper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void thePortalGetsTheFileUri_data();
    void thePortalGetsTheFileUri();
    void withoutPortalOrDesktopOneMessage();

private:
    QProcess daemon;
    QString address;
    // Shared by the test rows and the last test, so a file saved by one is still there for the
    // next.
    QTemporaryDir folder;
};

void TestWallpaper::initTestCase()
{
    // A skip here in initTestCase skips the test functions too, as they need the private bus.
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        QSKIP("dbus-daemon is not installed");
    // Without forking, the daemon stays the direct child that cleanupTestCase() can terminate. The
    // address goes to descriptor 1, the standard output read below.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(daemon.waitForStarted());
    QVERIFY(daemon.waitForReadyRead(10000));
    address = QString::fromLatin1(daemon.readLine()).trimmed();
    QVERIFY(!address.isEmpty());
}

void TestWallpaper::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(busName);
    QDBusConnection::disconnectFromBus("portal");
    daemon.terminate();
    daemon.waitForFinished();
}

void TestWallpaper::thePortalGetsTheFileUri_data()
{
    QTest::addColumn<uint>("response");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("done") << 0u << true << false;
    // A refusal by the user counts as ok with the cancelled flag set, which keeps it apart from a
    // portal failure.
    QTest::newRow("the user said no") << 1u << true << true;
    // The portal failed and no desktop setting is known here.
    QTest::newRow("failed") << 2u << false << false;
}

void TestWallpaper::thePortalGetsTheFileUri()
{
    QFETCH(uint, response);
    QFETCH(bool, ok);
    QFETCH(bool, cancelled);
    // A second named connection gives the fake a bus name of its own, although it lives in the
    // same process as the setter. Later rows get the same connection back by its name.
    QDBusConnection portalBus = QDBusConnection::connectToBus(address, "portal");
    QVERIFY(portalBus.isConnected());
    FakePortal portal;
    portal.response = response;
    QVERIFY(portalBus.registerObject("/org/freedesktop/portal/desktop", &portal,
                                     QDBusConnection::ExportAllSlots));
    // The object is registered before the service name, so whoever sees the name also finds the
    // object.
    QVERIFY(portalBus.registerService("org.freedesktop.portal.Desktop"));

    QDBusConnection bus = QDBusConnection::connectToBus(address, busName);
    QVERIFY(bus.isConnected());
    WallpaperSetter setter(bus);
    setter.setFolder(folder.path());
    setter.setDesktop("none");
    QSignalSpy finished(&setter, &WallpaperSetter::finished);
    QImage image(32, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    setter.set(image);
    // Waiting runs the event loop, which the fake portal's slot and its timer need as well.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().at(0).toBool(), ok);
    QCOMPARE(finished.first().at(1).toBool(), cancelled);
    QCOMPARE(portal.uri, QUrl::fromLocalFile(setter.savedPath()).toString());
    QVERIFY(portal.uri.startsWith("file:///"));
    QCOMPARE(QImage(setter.savedPath()).convertToFormat(QImage::Format_RGB32), image);
    // The folder outlives the rows, so a single file here also means that a later save does not
    // pile up beside an earlier one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);

    // The connection stays open under its name, so the service has to be given up explicitly for
    // the next test to find no portal.
    portalBus.unregisterService("org.freedesktop.portal.Desktop");
    portalBus.unregisterObject("/org/freedesktop/portal/desktop");
}

void TestWallpaper::withoutPortalOrDesktopOneMessage()
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, busName);
    WallpaperSetter setter(bus);
    setter.setFolder(folder.path());
    setter.setDesktop("none");
    QSignalSpy finished(&setter, &WallpaperSetter::finished);
    setter.set(QImage(8, 8, QImage::Format_RGB32));
    // The spy counts signals that arrive after the wait begins, so even this failure has to be
    // reported from the event loop and not from inside set().
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QVERIFY(!finished.first().at(0).toBool());
    // The message has to name the saved file, which means the image is kept although no wallpaper
    // was set.
    QVERIFY2(
        finished.first().at(2).toString().contains(QDir::toNativeSeparators(setter.savedPath())),
        qPrintable(finished.first().at(2).toString()));
}

QTEST_GUILESS_MAIN(TestWallpaper)
#include "tst_wallpaper.moc"
