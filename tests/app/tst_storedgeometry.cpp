// The window geometry stored by an earlier run, whatever it holds, gives a window on the screen:
// the real editor is started on a private X server with each stored geometry. A stored
// @Rect(0 0 100000 100000) used to crash it at every start in Qt's X11 backing store.

#include "XvfbSession.h"

#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QRect screen(0, 0, 1280, 1024);

// The window's geometry as the X server has it, or a null rectangle.
QRect windowGeometry(const XvfbSession &x, const QString &windowId)
{
    const QString shell =
        x.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId});
    QHash<QString, int> values;
    for (const QString &line : shell.split(QLatin1Char('\n')))
        values.insert(line.section(QLatin1Char('='), 0, 0),
                      line.section(QLatin1Char('='), 1).toInt());
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}
} // namespace

class TestStoredGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowLiesOnTheScreen_data();
    void windowLiesOnTheScreen();

private:
    XvfbSession x;
};

void TestStoredGeometry::initTestCase()
{
    const QString problem =
        x.start(96, QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestStoredGeometry::windowLiesOnTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("keptAsStored");
    QTest::newRow("on the screen") << QRect(40, 50, 900, 700) << true;
    QTest::newRow("huge") << QRect(0, 0, 100000, 100000) << false;
    QTest::newRow("wider than the screen") << QRect(10, 10, 6000, 600) << false;
    QTest::newRow("above and left of the screen") << QRect(-5000, -3000, 900, 700) << false;
    QTest::newRow("beyond the screen") << QRect(20000, 15000, 900, 700) << false;
}

void TestStoredGeometry::windowLiesOnTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(bool, keptAsStored);
    QTemporaryDir home;
    QSettings(home.filePath(QStringLiteral("config/Canvaro/Canvaro Studio.conf")),
              QSettings::IniFormat)
        .setValue(QStringLiteral("CustomWindowGeometry"), stored);

    QProcess editor;
    QProcessEnvironment environment = x.environment(home.path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio"), QStringList());
    QVERIFY(editor.waitForStarted());
    const QString windowId = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!windowId.isEmpty(), "the main window did not appear");
    // The window takes its geometry once it is mapped, which a busy machine may take a while to
    // get to.
    QRect geometry;
    QTRY_VERIFY_WITH_TIMEOUT((geometry = windowGeometry(x, windowId),
                              screen.contains(geometry) && (!keptAsStored || geometry == stored)),
                             5000);
    QVERIFY2(screen.contains(geometry), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(geometry.x())
                                                       .arg(geometry.y())
                                                       .arg(geometry.width())
                                                       .arg(geometry.height())));
    if (keptAsStored)
        QCOMPARE(geometry, stored);
    QVERIFY(geometry.width() > 100 && geometry.height() > 100);

    // A logout ends the editor without a question.
    editor.terminate();
    QVERIFY(editor.waitForFinished(15000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
}

QTEST_GUILESS_MAIN(TestStoredGeometry)
#include "tst_storedgeometry.moc"
