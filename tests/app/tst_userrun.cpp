// A new user's first session, on a private X server: start the editor with a photo from the
// command line, draw a stroke with the paint brush, rotate clockwise, undo, save as a JPEG in a new
// folder, quit, start again and open the saved photo from the Recent Files menu.
//
// The editor is started as the run command starts it (the build folder first on PATH), with a
// home of its own and no settings. This same program, run as a child on the X server, measures
// where the main window puts its controls and takes the screenshots. With CANVARO_SCREENSHOT_DIR
// set, the screenshots of the main window at start and after the stroke are kept there.

#include "AppTestSupport.h"
#include "Fixtures.h"
#include "MainWindow.h"
#include "XvfbSession.h"

#include <QImageReader>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>

namespace {

const QString editor = QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio");
const char grabFlag[] = "--grab";
const char layoutFlag[] = "--layout";

// Child: saves the screen rectangle x y w h to a file.
int grabChild(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 7)
        return 2;
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt(), args.at(6).toInt());
    return shot.save(args.at(2), "PNG") ? 0 : 1;
}

// Child: shows a main window as the editor does at its first start and prints where its controls
// are, relative to the window.
int layoutChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir settings;
    useTemporarySettings(settings, QStringLiteral("tst_userrun_layout"));
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QTest::qWait(200);
    auto centre = [&window](QWidget *widget) {
        return widget ? widget->mapTo(&window, widget->rect().center()) : QPoint(-1, -1);
    };
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    auto *rotate = window.findChild<QAction *>(QStringLiteral("actionRotate_CW"));
    auto *area = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"));
    const QRect areaRect(area->mapTo(&window, QPoint(0, 0)), area->size());
    const QPoint brush =
        centre(window.findChild<QToolButton *>(QStringLiteral("toolButtonPaintBrush")));
    const QPoint rotateButton = centre(toolBar->widgetForAction(rotate));
    // The brush's radius slider shows once the brush is chosen; its handle starts at the left.
    window.findChild<QToolButton *>(QStringLiteral("toolButtonPaintBrush"))->click();
    QTest::qWait(200);
    auto *slider = window.findChild<QSlider *>(QStringLiteral("sliderRadius"));
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    const QPoint handle = slider->mapTo(
        &window, slider->style()
                     ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                     .center());
    std::printf("%d %d %d %d %d %d %d %d %d %d %d %d\n", window.width(), window.height(), brush.x(),
                brush.y(), rotateButton.x(), rotateButton.y(), areaRect.x(), areaRect.y(),
                areaRect.width(), areaRect.height(), handle.x(), handle.y());
    return 0;
}

struct Layout
{
    QSize window;
    QPoint brush;
    QPoint rotate;
    QRect area;
    QPoint radiusHandle;
};

// A light photo-like picture: smooth colours, none of them dark, so a black stroke stands out.
QImage lightPhoto()
{
    PhotoLook look;
    look.darkest = 160;
    look.lightest = 250;
    return photo(QSize(800, 600), look);
}

int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 110)
                ++dark;
        }
    return dark;
}

} // namespace

class TestUserRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstSession();
    void highDensityScreenScalesTheWindow();

private:
    QProcessEnvironment childEnvironment() const;
    Layout measureLayout();
    QImage grab(const QString &windowId, const QString &keepAs = QString());
    void click(const QString &windowId, const QPoint &pos);
    void startEditor(QProcess &process, const QStringList &arguments);
    void quitEditor(QProcess &process, const QString &windowId);

    XvfbSession x;
    QTemporaryDir home;
    QTemporaryDir work{QDir::tempPath() + QStringLiteral("/Pictures-XXXXXX")};
};

void TestUserRun::initTestCase()
{
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QProcessEnvironment TestUserRun::childEnvironment() const
{
    QProcessEnvironment env = x.environment(home.path());
    // English, whatever the machine's own language.
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LANG"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // As the run command starts it.
    env.insert(QStringLiteral("PATH"),
               QStringLiteral(CANVARO_BINARY_DIR ":") + env.value(QStringLiteral("PATH")));
    return env;
}

Layout TestUserRun::measureLayout()
{
    QTemporaryDir layoutHome;
    QProcess child;
    child.setProcessEnvironment(x.environment(layoutHome.path()));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(layoutFlag)});
    Layout layout;
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return layout;
    const QStringList numbers = QString::fromLatin1(child.readAllStandardOutput())
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (numbers.size() != 12)
        return layout;
    auto n = [&numbers](int i) { return numbers.at(i).toInt(); };
    layout.window = QSize(n(0), n(1));
    layout.brush = QPoint(n(2), n(3));
    layout.rotate = QPoint(n(4), n(5));
    layout.area = QRect(n(6), n(7), n(8), n(9));
    layout.radiusHandle = QPoint(n(10), n(11));
    return layout;
}

QImage TestUserRun::grab(const QString &windowId, const QString &keepAs)
{
    const QString geometry =
        x.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId});
    QHash<QString, int> values;
    for (const QString &line : geometry.split(QLatin1Char('\n')))
        values.insert(line.section(QLatin1Char('='), 0, 0),
                      line.section(QLatin1Char('='), 1).toInt());
    const QString file = work.filePath(QStringLiteral("shot.png"));
    QFile::remove(file);
    QProcess child;
    child.setProcessEnvironment(x.environment(home.path()));
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(grabFlag), file, QString::number(values.value("X")),
                 QString::number(values.value("Y")), QString::number(values.value("WIDTH")),
                 QString::number(values.value("HEIGHT"))});
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return QImage();
    const QImage shot(file);
    const QString keepFolder = qEnvironmentVariable("CANVARO_SCREENSHOT_DIR");
    if (!keepAs.isEmpty() && !keepFolder.isEmpty())
        shot.save(QDir(keepFolder).filePath(keepAs));
    return shot;
}

void TestUserRun::click(const QString &windowId, const QPoint &pos)
{
    x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
               QString::number(pos.x()), QString::number(pos.y())});
    QTest::qWait(100);
    x.xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(200);
}

void TestUserRun::startEditor(QProcess &process, const QStringList &arguments)
{
    process.setProcessEnvironment(childEnvironment());
    process.setWorkingDirectory(work.path());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(editor, arguments);
    QVERIFY(process.waitForStarted());
}

void TestUserRun::quitEditor(QProcess &process, const QString &windowId)
{
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    x.key(QStringLiteral("ctrl+q"));
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
        QFAIL("Ctrl+Q did not end the editor");
    }
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void TestUserRun::firstSession()
{
    const Layout layout = measureLayout();
    QVERIFY2(layout.window.isValid() && layout.area.isValid(), "the layout could not be measured");

    const QString photoPath = work.filePath(QStringLiteral("holiday.jpg"));
    QVERIFY(lightPhoto().save(photoPath, "JPEG", 92));

    // First start, with the photo.
    QProcess first;
    startEditor(first, {QStringLiteral("holiday.jpg")});
    QString window = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    QTest::qWait(1500);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    const QImage atStart = grab(window, QStringLiteral("main-window.png"));
    QCOMPARE(atStart.size(), layout.window);

    // The paint brush, made wider with its radius slider, and a stroke across the photo.
    click(window, layout.brush);
    click(window, layout.radiusHandle);
    for (int step = 0; step < 7; ++step)
        x.key(QStringLiteral("Right"));
    const QPoint from(layout.area.x() + layout.area.width() * 3 / 10,
                      layout.area.y() + layout.area.height() * 11 / 20);
    const QPoint to(layout.area.x() + layout.area.width() * 7 / 10, from.y() + 20);
    x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
               QString::number(from.x()), QString::number(from.y())});
    x.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 20; ++step) {
        const QPoint at = from + (to - from) * step / 20;
        x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                   QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(20);
    }
    x.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(500);
    const QImage afterStroke = grab(window, QStringLiteral("after-stroke.png"));
    QVERIFY(!afterStroke.isNull());
    QVERIFY2(afterStroke != atStart, "the stroke changed nothing on screen");

    // Rotate CW from the filter bar, then undo it.
    click(window, layout.rotate);
    QTest::qWait(500);
    const QImage rotated = grab(window);
    QVERIFY2(rotated != afterStroke, "Rotate CW changed nothing on screen");
    x.key(QStringLiteral("ctrl+z"));
    QTest::qWait(500);

    // Save As a JPEG in a folder made for it.
    const QString folder = work.filePath(QStringLiteral("Edited photos"));
    QVERIFY(QDir().mkpath(folder));
    const QString saved = folder + QStringLiteral("/holiday-edited.jpg");
    x.key(QStringLiteral("ctrl+shift+s"));
    const QString dialog = x.waitForWindow(QStringLiteral("^Save File$"));
    QVERIFY2(!dialog.isEmpty(), "the Save As dialog did not appear");
    QTest::qWait(500);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog});
    x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), saved});
    QTest::qWait(300);
    x.key(QStringLiteral("Return"));
    // The JPEG quality comes next; its default is kept.
    const QString options = x.waitForWindow(QStringLiteral("^JPEG image Options$"));
    QVERIFY2(!options.isEmpty(), "the JPEG options did not appear");
    QTest::qWait(300);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), options});
    x.key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(saved), 15000);

    QImageReader reader(saved);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage result = reader.read();
    QCOMPARE(result.size(), QSize(800, 600)); // the rotation was undone, the stroke was not
    const int dark = darkPixels(result);
    QVERIFY2(dark > 1500, qPrintable(QStringLiteral("only %1 stroke pixels").arg(dark)));
    QCOMPARE(darkPixels(lightPhoto()), 0);

    QTest::qWait(300);
    quitEditor(first, window);

    // Dated back before it is opened again, so that the next save shows in the date (a change made
    // while it is open would be another program's, which Save asks about).
    const QDateTime old = QDateTime::currentDateTime().addYears(-10);
    {
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // Second start, without arguments: the saved photo is in Recent Files, above the first one.
    QProcess second;
    startEditor(second, {});
    window = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear again");
    QTest::qWait(1000);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    const QImage empty = grab(window);
    // File menu: New, Open, (Revert is disabled), Recent Files; then its first entry.
    x.key(QStringLiteral("alt+f"));
    QTest::qWait(300);
    for (const char *key : {"Down", "Down", "Right", "Return"}) {
        x.key(QString::fromLatin1(key));
        QTest::qWait(250);
    }
    QTest::qWait(800);
    const QImage reopened = grab(window);
    QVERIFY2(reopened != empty, "nothing opened from Recent Files");

    // The document shown is the saved file: Save writes back to it without a dialog.
    x.key(QStringLiteral("ctrl+s"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).lastModified() > old.addYears(5), 15000);
    QCOMPARE(QImageReader(saved).size(), QSize(800, 600));
    quitEditor(second, window);
}

// On a screen of twice the usual density the window is twice as many pixels wide and high, so its
// texts and controls keep their size for the eye.
void TestUserRun::highDensityScreenScalesTheWindow()
{
    XvfbSession dense;
    const QString problem = dense.start(192, QStringLiteral("2560x1600x24"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QTemporaryDir denseHome;
    QProcess process;
    QProcessEnvironment env = dense.environment(denseHome.path());
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(editor, QStringList());
    QVERIFY(process.waitForStarted());
    const QString window = dense.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    QTest::qWait(500);
    const QString geometry =
        dense.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    dense.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    dense.key(QStringLiteral("ctrl+q"));
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
    }
    // The form's 1082 x 645, doubled.
    QVERIFY2(geometry.contains(QLatin1String("WIDTH=2164")) &&
                 geometry.contains(QLatin1String("HEIGHT=1290")),
             qPrintable(geometry));
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], grabFlag) == 0)
        return grabChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], layoutFlag) == 0)
        return layoutChild(argc, argv);
    QApplication app(argc, argv);
    TestUserRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userrun.moc"
