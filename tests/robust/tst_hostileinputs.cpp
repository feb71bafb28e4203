// Every hostile input opened as the user would open it: each in a child process running the main
// window, so that a crash counts as an outcome, and with the child's peak memory measured.

#include "HostileCorpus.h"
#include "OpenRunner.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A refusal must be decided from the header: decoding any of these inputs needs gigabytes.
constexpr qint64 refusalMemoryLimitKb = 200 * 1024;

const char *const outcomeNames[] = {"opened", "damaged", "refused"};

// Installed by Debian's golang-1.19-src; used when present, never copied into the repository.
const char *const pngSuiteFolder = "/usr/share/go-1.19/src/image/png/testdata";

// Files that once crashed or hung the editor (found by the fuzz targets) are kept here, named
// "<outcome>-<what>.<suffix>".
QString regressionFolder()
{
    return QStringLiteral(CANVARO_SOURCE_DIR "/tests/robust/regressions");
}

struct Figures
{
    int inputs = 0;
    int counts[3] = {0, 0, 0};
    int crashes = 0;
    qint64 refusalPeakKb = 0;

    void count(const OpenRunner::Seen &seen)
    {
        ++inputs;
        for (int i = 0; i < 3; ++i)
            if (seen.outcome == QLatin1String(outcomeNames[i]))
                ++counts[i];
        if (seen.outcome.contains(QLatin1String("crashed")) ||
            seen.outcome.contains(QLatin1String("hung")))
            ++crashes;
        if (seen.outcome == QLatin1String("refused"))
            refusalPeakKb = qMax(refusalPeakKb, seen.peakKb);
    }

    void report(const char *what) const
    {
        qInfo("%s: %d, opened %d, opened-damaged %d, refused %d, crashes %d; peak memory of a "
              "refusal %lld MB",
              what, inputs, counts[0], counts[1], counts[2], crashes, refusalPeakKb / 1024);
    }
};
Figures table;
Figures pngSuite;
} // namespace

class TestHostileInputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachInputHasItsOutcome_data();
    void eachInputHasItsOutcome();
    void pngSuiteFilesOpen();

private:
    QTemporaryDir corpus;
};

void TestHostileInputs::initTestCase()
{
    QVERIFY(corpus.isValid());
}

void TestHostileInputs::cleanupTestCase()
{
    table.report("hostile inputs");
    if (pngSuite.inputs)
        pngSuite.report("PngSuite and invalid PNGs of golang-1.19-src");
}

void TestHostileInputs::eachInputHasItsOutcome_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("mention");
    for (const HostileCorpus::Input &input : HostileCorpus::write(corpus.path()))
        QTest::newRow(qPrintable(input.name))
            << input.path << QString::fromLatin1(outcomeNames[input.expected]) << input.mustMention;
    QDirIterator regressions(regressionFolder(), QDir::Files);
    while (regressions.hasNext()) {
        const QString path = regressions.next();
        const QString name = regressions.fileName();
        QTest::newRow(qPrintable(QStringLiteral("regression ") + name))
            << path << name.section(QLatin1Char('-'), 0, 0) << QString();
    }
}

void TestHostileInputs::eachInputHasItsOutcome()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(QString, mention);
    const OpenRunner::Seen seen = OpenRunner::open({path}).first();
    table.count(seen);
    QVERIFY2(
        seen.outcome == expected,
        qPrintable(QStringLiteral("expected %1, got %2\nmessages: %3\n%4")
                       .arg(expected, seen.outcome, seen.messages.join(" | "), seen.childOutput)));

    if (expected == QLatin1String("opened") || expected == QLatin1String("damaged")) {
        QCOMPARE(seen.windowTitle, QFileInfo(path).fileName() + QStringLiteral(" [*]"));
        QVERIFY(!seen.imageSize.isEmpty());
    }
    if (expected != QLatin1String("opened")) {
        // The message names the file and says what is wrong with it.
        QCOMPARE(seen.messages.size(), 1);
        QVERIFY2(seen.messages.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(seen.messages.first()));
        QVERIFY2(seen.messages.first().contains(mention), qPrintable(seen.messages.first()));
    }
    if (expected == QLatin1String("refused") && !mention.contains(QLatin1String(" x "))) {
        // Not a size refusal; the reason is still more than the headline.
        QVERIFY2(seen.messages.first().section(QLatin1Char('\n'), 1).trimmed().size() > 0,
                 qPrintable(seen.messages.first()));
    }
    if (mention.contains(QLatin1String(" x "))) {
        // A size refusal names the limit too.
        QVERIFY2(seen.messages.first().contains(QLatin1String("16384")),
                 qPrintable(seen.messages.first()));
    }
    if (expected == QLatin1String("refused")) {
#ifdef CANVARO_SANITIZE
        // The sanitizers' own bookkeeping inflates every figure; only the growth means anything.
        const qint64 used = seen.peakKb - seen.baselineKb;
#else
        const qint64 used = seen.peakKb;
#endif
        QVERIFY2(used < refusalMemoryLimitKb,
                 qPrintable(QStringLiteral("peak memory %1 kB").arg(used)));
    }
}

void TestHostileInputs::pngSuiteFilesOpen()
{
    const QDir folder(QString::fromLatin1(pngSuiteFolder));
    if (!folder.exists())
        QSKIP("Debian's golang-1.19-src is not installed; its PngSuite files are extra inputs");
    QStringList valid;
    for (const QString &name : QDir(folder.filePath("pngsuite")).entryList({"*.png"}, QDir::Files))
        valid << folder.filePath("pngsuite/" + name);
    QStringList invalid;
    for (const QString &name : folder.entryList({"invalid-*.png"}, QDir::Files))
        invalid << folder.filePath(name);
    QVERIFY(!valid.isEmpty());

    const QVector<OpenRunner::Seen> seen = OpenRunner::open(valid + invalid);
    for (int i = 0; i < seen.size(); ++i) {
        pngSuite.count(seen[i]);
        const QString &path = i < valid.size() ? valid[i] : invalid[i - valid.size()];
        const QString what = path + QStringLiteral(": ") + seen[i].outcome + QStringLiteral(" ") +
                             seen[i].messages.join(" | ");
        if (i < valid.size())
            QVERIFY2(seen[i].outcome == QLatin1String("opened"), qPrintable(what));
        else
            QVERIFY2(QStringList({"opened", "damaged", "refused"}).contains(seen[i].outcome),
                     qPrintable(what));
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int child = OpenRunner::runChildIfAsked(argc, argv);
    if (child >= 0)
        return child;
    TestHostileInputs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostileinputs.moc"
