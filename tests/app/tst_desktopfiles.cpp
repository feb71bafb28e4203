// The installed tree: `cmake --install` into a temporary prefix gives the editor, the scanning
// helper, a desktop entry and metainfo that the desktop's own validators accept, and the icons,
// all under the one application id.

#include "ApplicationInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Run
{
    // Stays -1 unless the program ends by itself, so a timeout or a crash can't pass for success.
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments)
{
    Run result;
    QProcess process;
    // Errors and normal output share one stream, so the output can serve as the failure message,
    // and an empty one means that neither stream had anything to say.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("timed out");
        return result;
    }
    result.output = QString::fromUtf8(process.readAll()).trimmed();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// The keys of the desktop entry's main group.
QHash<QString, QString> readDesktopEntry(const QString &path)
{
    // An unreadable file gives an empty hash, which the comparisons on its values then report.
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMain = false;
    // Only the first = divides key from value: a line a=b=c gives the key a and the value b=c.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Each group header sets the flag anew, so a key such as Name in another group can't
        // replace the main one.
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QLatin1String("[Desktop Entry]");
        else if (inMain && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void programsAreInstalled();
    void desktopEntryIsValid();
    void desktopEntryDescribesTheEditor();
    void metainfoIsValid();
    void metainfoNamesTheEditor();
    void iconsAtEverySize_data();
    void iconsAtEverySize();
    void scalableIcon();
    void runningProgramUsesTheId();

private:
    QString installed(const QString &relative) const { return prefix.filePath(relative); }

    // The install goes here once, in initTestCase(). When that fails Qt Test skips the tests, so
    // each of them can count on the tree and on the paths below.
    QTemporaryDir prefix;
    QString id;
    QString desktopPath;
    QString metainfoPath;
};

void TestDesktopFiles::initTestCase()
{
    id = ApplicationInfo::id();
    // At least two dots means three parts or more, as in a.b.c, the reverse-domain form of
    // application ids.
    QVERIFY(id.count(QLatin1Char('.')) >= 2);
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    QVERIFY2(!cmake.isEmpty(), "cmake is needed");
    // Copies from the existing build tree and compiles nothing, so the project has to be built
    // first.
    const Run install = run(cmake, {QStringLiteral("--install"), QStringLiteral(CANVARO_BINARY_DIR),
                                    QStringLiteral("--prefix"), prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    desktopPath =
        installed(QStringLiteral("share/applications/") + id + QStringLiteral(".desktop"));
    metainfoPath =
        installed(QStringLiteral("share/metainfo/") + id + QStringLiteral(".metainfo.xml"));
}

void TestDesktopFiles::programsAreInstalled()
{
    const QFileInfo editor(installed(QStringLiteral("bin/canvaro-studio")));
    QVERIFY(editor.isFile());
    QVERIFY(editor.isExecutable());
    // The editor starts the scanning helper from its PATH, so it goes beside the editor.
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/ScanImage.exe"))).isExecutable());
}

void TestDesktopFiles::desktopEntryIsValid()
{
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is needed (Debian package "
                                   "desktop-file-utils)");
    QVERIFY(QFileInfo::exists(desktopPath));
    // Warnings count too: the validator prints nothing for a clean entry.
    const Run check = run(validator, {desktopPath});
    QVERIFY2(check.exitCode == 0 && check.output.isEmpty(), qPrintable(check.output));
}

void TestDesktopFiles::desktopEntryDescribesTheEditor()
{
    const QHash<QString, QString> entry = readDesktopEntry(desktopPath);
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Canvaro Studio"));
    QVERIFY(!entry.value(QStringLiteral("GenericName")).isEmpty());
    QVERIFY(!entry.value(QStringLiteral("Comment")).isEmpty());
    // %F stands for a list of files, so several chosen images arrive as arguments of one start.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("canvaro-studio %F"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), id);
    QCOMPARE(entry.value(QStringLiteral("Categories")),
             QStringLiteral("Qt;Graphics;2DGraphics;RasterGraphics;"));
    // Qt names its windows' X class after the application name.
    ApplicationInfo::apply();
    // Read after apply(): until a name is set, Qt answers with the name of the test's own
    // executable.
    QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());

    // Every type the image reader reads here, the extra plugins' formats among them, but the
    // PostScript ones the editor refuses.
    const QStringList listed = entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'));
    QStringList missing;
    // The supported types depend on the image plugins on this machine, so the entry is held
    // against what is found here.
    for (const QByteArray &type : QImageReader::supportedMimeTypes()) {
        const bool refused = type.contains("postscript") || type.contains("eps");
        // Equal values are the error in both directions: an accepted type that is not listed gives
        // false == false, a refused one that is listed gives true == true. So the list called
        // missing can also hold types that have to go.
        if (listed.contains(QString::fromLatin1(type)) == refused)
            missing << QString::fromLatin1(type);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    // These five are required whichever plugins are installed.
    for (const char *type : {"image/png", "image/jpeg", "image/gif", "image/webp", "image/tiff"})
        QVERIFY2(listed.contains(QLatin1String(type)), type);
}

void TestDesktopFiles::metainfoIsValid()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    QVERIFY2(!validator.isEmpty(), "appstreamcli is needed (Debian package appstream)");
    QVERIFY(QFileInfo::exists(metainfoPath));
    // --no-net keeps the result independent of the network.
    const Run check = run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                      QStringLiteral("--pedantic"), metainfoPath});
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // Searched for besides the exit code, so a pedantic remark fails the test even when the
    // validator ends with 0.
    QVERIFY2(!check.output.contains(QLatin1String("pedantic:")), qPrintable(check.output));
}

void TestDesktopFiles::metainfoNamesTheEditor()
{
    QFile file(metainfoPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QHash<QString, QString> values;
    bool caption = false;
    bool description = false;
    // atEnd() is also true after a parse error, so the loop stops there and hasError() below tells
    // a broken file from a complete one.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // readElementText() in the last branch moves the reader on to the end tag. A child element
        // inside id, launchable or binary is an error to it, which hasError() also shows.
        const QString name = xml.name().toString();
        if (name == QLatin1String("caption"))
            caption = true;
        else if (name == QLatin1String("description"))
            description = true;
        else if (name == QLatin1String("content_rating"))
            values.insert(name, xml.attributes().value(QLatin1String("type")).toString());
        else if (name == QLatin1String("release"))
            values.insert(name, xml.attributes().value(QLatin1String("version")).toString());
        else if (name == QLatin1String("id") || name == QLatin1String("launchable") ||
                 name == QLatin1String("binary"))
            values.insert(name, xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(values.value(QStringLiteral("id")), id);
    QCOMPARE(values.value(QStringLiteral("launchable")), id + QStringLiteral(".desktop"));
    QCOMPARE(values.value(QStringLiteral("binary")), QStringLiteral("canvaro-studio"));
    // Ties the release in the metainfo to the version the program reports, so both have to be
    // raised together.
    QCOMPARE(values.value(QStringLiteral("release")), ApplicationInfo::version());
    QCOMPARE(values.value(QStringLiteral("content_rating")), QStringLiteral("oars-1.1"));
    QVERIFY(caption);
    QVERIFY(description);
}

void TestDesktopFiles::iconsAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

void TestDesktopFiles::iconsAtEverySize()
{
    QFETCH(int, size);
    // arg() replaces both %1 marks with the size, as in 16x16.
    const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) +
                                   id + QStringLiteral(".png"));
    QImageReader reader(path);
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
    QCOMPARE(icon.size(), QSize(size, size));
    // Drawn to the middle, with see-through corners as the logo's rounded square has.
    QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) == 255);
    // Below half opacity, not exactly zero, so a slightly tinted corner pixel still passes.
    QVERIFY(qAlpha(icon.pixel(0, 0)) < 128);
}

void TestDesktopFiles::scalableIcon()
{
    const QString path = installed(QStringLiteral("share/icons/hicolor/scalable/apps/") + id +
                                   QStringLiteral(".svg"));
    // Reading SVG takes Qt's SVG image plugin; without it the image is null and the test fails
    // with the reader's error text.
    QImageReader reader(path, "svg");
    // Set before read(), so the reader delivers the drawing at 512 pixels directly.
    reader.setScaledSize(QSize(512, 512));
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(512, 512));
}

void TestDesktopFiles::runningProgramUsesTheId()
{
    // Checks this process, not the installed program: the id that apply() sets must be the one the
    // installed files are named after, which is how a desktop matches a window to its entry.
    ApplicationInfo::apply();
    QCOMPARE(QGuiApplication::desktopFileName(), id);
    QCOMPARE(QCoreApplication::applicationVersion(), ApplicationInfo::version());
}

QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
