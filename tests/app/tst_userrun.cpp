// A new user's first session, on a private X server: start the editor with a photo from the
// command line, draw a stroke with the paint brush, rotate clockwise, undo, save as a JPEG in a new
// folder, quit, start again and open the saved photo from the Recent Files menu.
//
// The editor is started as the run command starts it (the build folder first on PATH), with a
// home of its own and no settings. This same program, run as a child on the X server, measures
// where the main window puts its controls and takes the screenshots. With CANVARO_SCREENSHOT_DIR
// set, the screenshots of the main window at start and after the stroke are kept there.
//
// The editor answers each input in its own time, so every step waits for what the screen shows:
// a window, a menu, the picture, a change that the last input made.

#include "AppTestSupport.h"
#include "EventLoopWaits.h"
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
const char layoutFlag[] = "--layout";

// Child: shows a main window as the editor does at its first start and prints where its controls
// are, relative to the window.
int layoutChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir settings;
    useTemporarySettings(settings, QStringLiteral("tst_userrun_layout"));
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !EventLoopWaits::layoutsSettled())
        return 2;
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
    if (!EventLoopWaits::layoutsSettled())
        return 2;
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

// Whether the screenshot shows much of the light photo: light, coloured pixels, where those of the
// window itself are grey or few.
bool showsPhoto(const QImage &shot)
{
    int photo = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            const int low = qMin(qRed(p), qMin(qGreen(p), qBlue(p)));
            const int high = qMax(qRed(p), qMax(qGreen(p), qBlue(p)));
            photo += low >= 150 && high - low >= 24;
        }
    return photo >= 50000;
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
    // Waits until the window shows something other than `before`, and then until it is at rest.
    void waitForChange(const QString &windowId, const QImage &before);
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
    const QImage shot = x.grab(windowId);
    const QString keepFolder = qEnvironmentVariable("CANVARO_SCREENSHOT_DIR");
    if (!keepAs.isEmpty() && !keepFolder.isEmpty())
        shot.save(QDir(keepFolder).filePath(keepAs));
    return shot;
}

void TestUserRun::waitForChange(const QString &windowId, const QImage &before)
{
    x.waitForShot(windowId, [&before](const QImage &shot) { return shot != before; });
    x.waitForStillShot(windowId);
}

// The pointer goes there first: the server clicks where it is.
void TestUserRun::click(const QString &windowId, const QPoint &pos)
{
    QVERIFY(x.moveMouse(windowId, pos));
    x.xdotool({QStringLiteral("click"), QStringLiteral("1")});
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
    // The photo is read once the window is up.
    QVERIFY2(x.waitForShot(window, showsPhoto), "the photo was not shown");
    x.waitForStillShot(window);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    const QImage atStart = grab(window, QStringLiteral("main-window.png"));
    QCOMPARE(atStart.size(), layout.window);

    // The paint brush, made wider with its radius slider, and a stroke across the photo. The
    // slider is clicked once the brush's settings show, where the layout put it.
    click(window, layout.brush);
    waitForChange(window, atStart);
    const QImage brushChosen = grab(window);
    click(window, layout.radiusHandle);
    for (int step = 0; step < 7; ++step)
        x.key(QStringLiteral("Right"));
    waitForChange(window, brushChosen);
    const QImage widened = grab(window);
    const QPoint from(layout.area.x() + layout.area.width() * 3 / 10,
                      layout.area.y() + layout.area.height() * 11 / 20);
    const QPoint to(layout.area.x() + layout.area.width() * 7 / 10, from.y() + 20);
    QVERIFY(x.moveMouse(window, from));
    x.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // Each step of the hand once the server has the pointer there.
    for (int step = 1; step <= 20; ++step)
        QVERIFY(x.moveMouse(window, from + (to - from) * step / 20));
    x.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    waitForChange(window, widened);
    const QImage afterStroke = grab(window, QStringLiteral("after-stroke.png"));
    QVERIFY(!afterStroke.isNull());
    QVERIFY2(afterStroke != atStart, "the stroke changed nothing on screen");

    // Rotate CW from the filter bar, then undo it.
    click(window, layout.rotate);
    waitForChange(window, afterStroke);
    const QImage rotated = grab(window);
    QVERIFY2(rotated != afterStroke, "Rotate CW changed nothing on screen");
    x.key(QStringLiteral("ctrl+z"));
    waitForChange(window, rotated);

    // Save As a JPEG in a folder made for it.
    const QString folder = work.filePath(QStringLiteral("Edited photos"));
    QVERIFY(QDir().mkpath(folder));
    const QString saved = folder + QStringLiteral("/holiday-edited.jpg");
    x.key(QStringLiteral("ctrl+shift+s"));
    const QString dialog = x.waitForWindow(QStringLiteral("^Save File$"));
    QVERIFY2(!dialog.isEmpty(), "the Save As dialog did not appear");
    // Drawn and at rest, its folder read.
    const QImage dialogShown = x.waitForStillShot(dialog);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog});
    x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), saved});
    // The name shows in the dialog.
    waitForChange(dialog, dialogShown);
    x.key(QStringLiteral("Return"));
    // The JPEG quality comes next; its default is kept.
    const QString options = x.waitForWindow(QStringLiteral("^JPEG image Options$"));
    QVERIFY2(!options.isEmpty(), "the JPEG options did not appear");
    x.waitForStillShot(options);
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

    // The editor shows the document saved once the write it waited for has ended.
    x.waitForStillShot(window);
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
    QVERIFY2(x.waitForShot(window, XvfbSession::isDrawn), "the main window was not drawn");
    x.waitForStillShot(window);
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    const QImage empty = grab(window);
    // File menu: New, Open, (Revert is disabled), Recent Files; then its first entry.
    x.key(QStringLiteral("alt+f"));
    QVERIFY2(x.waitForOpenMenus(second.processId(), 1), "the File menu did not open");
    x.key(QStringLiteral("Down"));
    x.key(QStringLiteral("Down"));
    x.key(QStringLiteral("Right"));
    QVERIFY2(x.waitForOpenMenus(second.processId(), 2), "Recent Files did not open");
    x.key(QStringLiteral("Return"));
    x.waitForShot(window, showsPhoto);
    x.waitForStillShot(window);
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
    // The window takes its size once it is mapped, which a busy machine may take a while to get
    // to.
    QString geometry;
    const auto doubled = [&] {
        geometry =
            dense.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        return geometry.contains(QLatin1String("WIDTH=2164")) &&
               geometry.contains(QLatin1String("HEIGHT=1290"));
    };
    if (!QTest::qWaitFor(doubled, 30000))
        qWarning("the window did not take the size looked for");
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
    if (XvfbSession::isScreenshotChild(argc, argv))
        return XvfbSession::screenshotChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], layoutFlag) == 0)
        return layoutChild(argc, argv);
    QApplication app(argc, argv);
    TestUserRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userrun.moc"
