// The editor's texts in German, Qt's own with them, and the translation kept complete.

#include "AppTestSupport.h"
#include "MainWindow.h"
#include "Translations.h"
#include "XvfbSession.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Tests the German texts on three levels. The translation file is read as XML, checked entry by
// entry and compared with a fresh extraction from the sources; Translations::install is then tried
// inside this process; and finally the built editor runs as a child process whose language comes
// from environment variables. Test order matters, because an installed translation affects the
// whole process and is not removed here: the English check has to run before the German one, and
// Qt Test runs the slots in the order of their declaration.
const QString tsFile = QStringLiteral(CANVARO_SOURCE_DIR "/translations/canvaro_de.ts");
const QString editor = QStringLiteral(CANVARO_BINARY_DIR "/canvaro-studio");

struct Message
{
    QString context;
    QString source;
    QString translation;
    // The type attribute of the translation element: empty for a finished text, and for example
    // "unfinished" for one still to be done.
    QString type;
};

// Collects the messages in file order, relying on the format's own order: the context name comes
// before its messages, and a source before its translation, which completes the entry. If the file
// cannot be opened the list is empty; if the XML is broken it holds what was read so far. In both
// cases error is set. On success error is left untouched, so one string can serve several calls.
QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts from empty fields, so nothing of the previous message can carry over.
            message = Message();
            message.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes have to be read before the text, because readElementText moves the
            // reader on to the end tag.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Sorted, because a translation may change the order: "%1 of %2" and "%2: %1" both give %1, %2.
// Repeats are kept, so a text using %1 twice does not match one using it once. Only a percent sign
// followed by digits counts.
QStringList placeholders(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

// The mnemonic letters of a text: "&" before anything but another "&".
int mnemonicCount(const QString &text)
{
    // The look-behind and look-ahead skip both halves of "&&", which Qt shows as a plain
    // ampersand: "Cut && &Paste" counts as 1.
    return text.count(QRegularExpression(QStringLiteral("(?<!&)&(?!&)")));
}

// Returns the first mnemonic in lower case, so that "&Datei" and "&datei" would clash; "B&ild"
// gives "i". A text without a mnemonic gives a null QChar, which callers have to skip.
QChar mnemonic(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?<!&)&([^&])")).match(text);
    return match.hasMatch() ? match.captured(1).at(0).toLower() : QChar();
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void translationIsComplete();
    void translationCoversEveryText();
    void englishNeedsNoTranslation();
    void germanInterface();
    void commandLineHelpInGerman();
    void editorStartsInTheUsersLanguage_data();
    void editorStartsInTheUsersLanguage();

private:
    QTemporaryDir settingsFolder;
};

void TestTranslation::initTestCase()
{
    useTemporarySettings(settingsFolder, QStringLiteral("tst_translation"));
}

void TestTranslation::translationIsComplete()
{
    QString error;
    const QList<Message> messages = readTs(tsFile, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    // Problems are collected and reported together, so one run shows every entry that needs work.
    // Each entry is listed with the first problem found only.
    QStringList faults;
    for (const Message &m : messages) {
        const QString where = m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
        if (!m.type.isEmpty() || m.translation.isEmpty())
            faults << where + QStringLiteral(" is not translated (") + m.type + QLatin1Char(')');
        else if (placeholders(m.source) != placeholders(m.translation))
            faults << where + QStringLiteral(" loses or adds a %n placeholder");
        else if (mnemonicCount(m.source) != mnemonicCount(m.translation))
            faults << where + QStringLiteral(" needs exactly as many & mnemonics");
        // The names place the settings store: a translated one would hide the user's settings.
        else if (m.context == QLatin1String("main") && m.translation != m.source)
            faults << where + QStringLiteral(" must stay as it is");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Has lupdate extract the current texts into a scratch file, leaving the real translation file
// alone, and looks up each of them there. The comparison goes one way: an entry that the sources
// no longer contain is not reported by this test.
void TestTranslation::translationCoversEveryText()
{
    const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    QVERIFY2(!lupdate.isEmpty(), "lupdate is needed (Debian package qttools5-dev-tools)");
    QTemporaryDir scratch;
    const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
    QProcess run;
    // The src argument below is a relative path, so lupdate has to start in the source root.
    run.setWorkingDirectory(QStringLiteral(CANVARO_SOURCE_DIR));
    run.start(lupdate,
              {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
               QStringLiteral("src"), QStringLiteral("-ts"), fresh});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);

    QString error;
    QSet<QString> known;
    // The separator character keeps context and source apart in the key: without it, "ab" with "c"
    // and "a" with "bc" would be the same.
    for (const Message &m : readTs(tsFile, &error))
        known << m.context + QLatin1Char('\x1f') + m.source;
    QStringList missing;
    for (const Message &m : readTs(fresh, &error)) {
        if (!known.contains(m.context + QLatin1Char('\x1f') + m.source))
            missing << m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
    }
    // Covers both files, as a successful second read does not reset an error left by the first.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("texts without a German translation; run "
                                       "'cmake --build build --target canvaro_lupdate' and "
                                       "translate them in translations/canvaro_de.ts:\n") +
                        missing.join(QLatin1Char('\n'))));
}

void TestTranslation::englishNeedsNoTranslation()
{
    // For English, install returns an empty name, and the lookup below gives back the source text
    // itself.
    QCOMPARE(Translations::install(QLocale(QLocale::English, QLocale::UnitedKingdom)), QString());
    QCOMPARE(QCoreApplication::translate("MainWindow", "&File"), QStringLiteral("&File"));
}

void TestTranslation::germanInterface()
{
    // Austria is used on purpose as a country variant: it has to lead to the general "de"
    // translation.
    QCOMPARE(Translations::install(QLocale(QLocale::German, QLocale::Austria)),
             QStringLiteral("de"));
    // Qt's own texts, as in its file dialogs and standard buttons, come in German too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Created after the installation, so that its menus are built from German texts.
    MainWindow window;
    QStringList titles;
    for (QAction *action : window.menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"&Datei", "&Bearbeiten", "B&ild", "Aus&wahl", "&Anpassen",
                                  "&Filter", "An&sicht", "&Extras", "&?"}));

    // Keyboard users reach every entry: no two entries of one menu share a mnemonic.
    QList<QWidget *> menus{window.menuBar()};
    for (QMenu *menu : window.findChildren<QMenu *>())
        menus << menu;
    QStringList clashes;
    for (QWidget *menu : menus) {
        // Starts empty for each menu, because the same letter may be used again in another one.
        QHash<QChar, QString> seen;
        for (QAction *action : menu->actions()) {
            const QChar letter = mnemonic(action->text());
            if (letter.isNull())
                continue;
            if (seen.contains(letter))
                clashes << seen.value(letter) + QStringLiteral(" / ") + action->text();
            // Replaces the earlier holder of the letter, so three entries A, B and C sharing one
            // are reported as A / B and B / C.
            seen.insert(letter, action->text());
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
}

void TestTranslation::commandLineHelpInGerman()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    // The "ö" in the expected help text needs UTF-8 output, while the C locale names no language,
    // so German has to come from LANGUAGE.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess help;
    help.setProcessEnvironment(env);
    help.start(editor, {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(15000));
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    // The usage line is Qt's, the rest the editor's own.
    for (const char *expected :
         {"Aufruf:", "[Bild...]", "Die Bilddateien, die geöffnet werden sollen"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
}

void TestTranslation::editorStartsInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QString>("menuKey");
    QTest::addColumn<QString>("entryKey");
    QTest::addColumn<QString>("dialogTitle");
    // Alt+D opens "&Datei" only if the menu bar speaks German; its "Ö&ffnen..." opens the dialog.
    QTest::newRow("German") << "de"
                            << "alt+d"
                            << "f" << QString::fromUtf8("Datei öffnen");
    // The list is in order of preference: French has to be passed over in favour of German here,
    // whereas in the next row English comes first and must not be passed over, although it needs
    // no translation.
    QTest::newRow("French, else German") << "fr:de"
                                         << "alt+d"
                                         << "f" << QString::fromUtf8("Datei öffnen");
    QTest::newRow("English, else German") << "en:de"
                                          << "alt+f"
                                          << "o"
                                          << "Open File";
}

void TestTranslation::editorStartsInTheUsersLanguage()
{
    QFETCH(QString, languages);
    QFETCH(QString, menuKey);
    QFETCH(QString, entryKey);
    QFETCH(QString, dialogTitle);
    // Declared before the process and so destroyed after it: if a check fails early, the editor is
    // ended while its display still exists.
    XvfbSession x;
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QTemporaryDir home;
    QProcessEnvironment env = x.environment(home.path());
    env.insert(QStringLiteral("LANGUAGE"), languages);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("LANG"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(editor, QStringList());
    QVERIFY(process.waitForStarted());

    // The main window's title is the same in each language, so one pattern serves all rows.
    const QString window = x.waitForWindow(QStringLiteral("^Canvaro Studio$"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    // Drawn: the editor is past its start and takes keys.
    QVERIFY2(x.waitForShot(window, XvfbSession::isDrawn), "the main window was not drawn");
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    x.key(menuKey);
    // The entry key may only follow once the menu is open, or it would go to the main window
    // instead.
    QVERIFY2(x.waitForOpenMenus(process.processId(), 1), "no menu opened");
    x.key(entryKey);
    // The title goes into the pattern as it stands, so a new row's title has to be free of
    // characters with a special meaning there.
    const QString dialog = x.waitForWindow(QStringLiteral("^") + dialogTitle + QStringLiteral("$"));
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("no dialog titled ") + dialogTitle));

    // Without a window manager, focus moves only when asked.
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog});
    x.key(QStringLiteral("Escape"));
    QVERIFY2(x.waitForNoWindow(QStringLiteral("^") + dialogTitle + QStringLiteral("$")),
             "Escape did not close the dialog");
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    x.key(QStringLiteral("ctrl+q"));
    if (!process.waitForFinished(10000)) {
        // QFAIL leaves the method, so the editor is killed and waited for first.
        process.kill();
        process.waitForFinished();
        QFAIL("the editor did not quit");
    }
}

int main(int argc, char **argv)
{
    // The program also serves as its own screenshot helper. This has to be decided before the
    // QApplication is created, so that such a child does its one task and runs no tests.
    if (XvfbSession::isScreenshotChild(argc, argv))
        return XvfbSession::screenshotChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestTranslation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_translation.moc"
