// The batch engine: recipes, steps, names and clashes, damaged inputs, cancel, and the command
// line that runs a recipe without a window; and the recipes and inputs that try to turn a batch
// against its user.

#include "BatchRecipe.h"
#include "BatchRunner.h"
#include "BatchSteps.h"
#include "ImageLoader.h"
#include "MagickBridge.h"
#include "OperationProgress.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
// The same arguments give the same pixels, so tests can build an image again and compare. The seed
// shifts every channel, and the mask wraps values into 0 to 255. With seed 3, pixel (0, 0) is (93,
// 3, 39) and pixel (39, 29) is (110, 148, 97), so a turned image differs from its source.
QImage pattern(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y,
                qRgb((x * 7 + seed * 31) & 255, (y * 5 + seed) & 255, ((x ^ y) + seed * 13) & 255));
    return image;
}

// The extension of the path picks the file format. A failed check here returns from this helper
// alone: QtTest records the failure, but the calling test runs on.
void writeImage(const QString &path, int width = 40, int height = 30, int seed = 1)
{
    QVERIFY2(pattern(width, height, seed).save(path), qPrintable(path));
}

// A PNG cut short in its pixel data: it opens as damaged.
void writeDamaged(const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pattern(200, 200, 9).save(&buffer, "PNG");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first half keeps the PNG's header, so the file is still recognised as an image and fails
    // only while its pixels are read.
    file.write(bytes.left(bytes.size() / 2));
}

// Hidden files are listed too, so a leftover temporary file shows up whatever its name. Paths are
// relative to the folder, such as "sub/c.jpg".
QStringList filesIn(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the list is sorted and expected lists must be sorted the
    // same way. "a-2.png" comes before "a.png" because "-" sorts before ".".
    names.sort();
    return names;
}

QVector<BatchRunner::Result> runToEnd(BatchRunner &runner)
{
    // The spy has to be attached before the start, or a signal sent during start() would be
    // missed.
    QSignalSpy finished(&runner, &BatchRunner::finished);
    runner.start();
    // If the signal has already come, waiting would sit out the full two minutes for a second one.
    // The wait runs the event loop, so queued signals from workers are delivered.
    if (finished.isEmpty())
        finished.wait(120000);
    return runner.results();
}

// As root the batch would read any file; without these two capabilities it meets the permissions
// that a user's batch meets.
class UserProcess : public QProcess
{
protected:
    // Qt calls this in the child between fork and exec, so the test process keeps its own
    // capabilities. Dropping them from the bounding set means that a root's exec can no longer
    // gain them.
    void setupChildProcess() override
    {
        if (geteuid() == 0) {
            prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        }
    }
};

struct Run
{
    // Stays -1 when the program crashed or was killed at the timeout, so it matches none of the
    // exit codes 0, 1 and 2 that the tests expect.
    int status = -1;
    QString messages;
};

// The editor's batch as a user runs it from a terminal: no display, and `home` for its home and
// its settings.
Run runBatch(const QStringList &arguments, const QString &home)
{
    UserProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tester's own session may offer a display. With these variables gone the program has to
    // manage without one, as on a bare terminal.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("HOME", home);
    // XDG_CONFIG_HOME takes precedence over HOME for settings, so setting HOME alone could let the
    // tester's real settings into the run.
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    program.setProcessEnvironment(environment);
    program.start(CANVARO_BINARY_DIR "/canvaro-studio", arguments);
    if (!program.waitForFinished(120000)) {
        // The second wait collects the killed child, so that it has ended before the QProcess is
        // destroyed.
        program.kill();
        program.waitForFinished();
    }
    Run run;
    if (program.exitStatus() == QProcess::NormalExit)
        run.status = program.exitCode();
    run.messages = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// Whether `path`, made unreadable, is out of the batch's reach (not so for a root that keeps its
// capabilities).
bool lockedAway(const QString &path)
{
    UserProcess probe;
    // The probe drops the same capabilities as runBatch's child, so its answer holds for the
    // batch. Opening the file in this process would only show what the test itself may read.
    probe.start("cat", {path});
    probe.waitForFinished();
    return probe.exitStatus() == QProcess::NormalExit && probe.exitCode() != 0;
}

// Decoder processes of this one that ended and were not waited for.
int zombieChildren()
{
    int zombies = 0;
    const QString parent = QString::number(getpid());
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        // A process may end between the listing and this open, and some folders in /proc belong to
        // no process, so a failed open is simply passed over.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so the fields are counted from
        // its closing bracket.
        const QByteArray line = stat.readAll();
        // "42 (my prog) Z 17 ..." becomes "Z 17 ...", so field 0 is the state and field 1 the
        // parent. The last bracket is searched for because the name may hold one as well.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == parent.toLatin1())
            ++zombies;
    }
    return zombies;
}

// Steps, name pattern and clash policy stay at the defaults of BatchRecipe. A test that depends on
// one of these sets it on the returned recipe.
BatchRecipe recipeFor(const QString &inputFolder, const QString &outputFolder)
{
    BatchRecipe recipe;
    recipe.folder = inputFolder;
    recipe.outputFolder = outputFolder;
    recipe.format = QStringLiteral("png");
    return recipe;
}
} // namespace

// QtTest runs each private slot as a test, in the order declared, and a slot ending in _data fills
// the rows for the test of the same name. Tests that write files do so in temporary folders of
// their own, but the size limits and the list of steps are shared by the whole process.
class TestBatch : public QObject
{
    Q_OBJECT

private slots:
    void aRecipeSurvivesItsFile();
    void aRecipeWithAnUnknownStepIsRefused();
    void stepsChangeTheImage_data();
    void stepsChangeTheImage();
    void aDamagedFileIsListedAndTheOthersWritten();
    void namesFollowThePattern_data();
    void namesFollowThePattern();
    void clashesFollowThePolicy_data();
    void clashesFollowThePolicy();
    void twoInputsOfOneNameBothSurvive();
    void workersInParallelGiveTheSerialResult();
    void cancelLeavesNoHalfFile();
    void commandLineExitsNonZeroForAFailure();
    void hostileRecipesAndInputsCannotHarm_data();
    void hostileRecipesAndInputsCannotHarm();
    void recipesOfTodayKeepTheirMeaning_data();
    void recipesOfTodayKeepTheirMeaning();
    void aStepFromElsewhereMeetsOpensLimits();
    // This one runs last, and zombieChildren counts every child of the process, so a decoder left
    // behind by an earlier test would show here as well.
    void workersKeepToTheMachineAndEveryDecoderIsReaped();
};

// Saves a recipe with every part filled in, loads it into a fresh object and compares the two,
// then loads a sparse file into that same object to see what the gaps become.
void TestBatch::aRecipeSurvivesItsFile()
{
    QTemporaryDir dir;
    BatchRecipe recipe;
    recipe.files = QStringList{"/a/b.png", "/c/d.jpg"};
    recipe.folder = "/photos";
    recipe.subfolders = true;
    recipe.steps = {{"fit", {{"width", 800}, {"height", 600}, {"enlarge", true}}},
                    {"sharpen", {}},
                    {"rotate", {{"degrees", 270}}}};
    recipe.outputFolder = "/out";
    recipe.format = "webp";
    recipe.quality = 77;
    recipe.pngCompression = 2;
    recipe.tiffCompression = "none";
    recipe.namePattern = "{name}-small-{n}";
    recipe.clashPolicy = BatchRecipe::Rename;
    recipe.overwriteInputs = true;
    const QString path = dir.filePath("recipe.json");
    QString error;
    QVERIFY2(recipe.save(path, &error), qPrintable(error));
    BatchRecipe loaded;
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    // The comparison goes through toJson, so a field added to the recipe is covered here once it
    // is set above and written by toJson.
    QCOMPARE(loaded.toJson(), recipe.toJson());

    // A step saved without its parameters takes their defaults.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file leaves out the resize parameters, the clash policy and the overwrite flag, each of
    // which must then come from a default.
    file.write(R"({"version":1,"steps":[{"name":"resize"}],"output":{"folder":"/o"}})");
    file.close();
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    QCOMPARE(loaded.steps.size(), 1);
    QCOMPARE(loaded.steps[0].parameters, BatchSteps::find("resize")->defaults);
    // The object still held Rename and true from the first load. Finding Skip and false shows that
    // a load resets what the file does not mention instead of keeping old values.
    QCOMPARE(loaded.clashPolicy, BatchRecipe::Skip);
    QVERIFY(!loaded.overwriteInputs);
}

void TestBatch::aRecipeWithAnUnknownStepIsRefused()
{
    BatchRecipe recipe;
    // A marker: all three refused recipes below go into this object, and the last check finds the
    // folder unchanged, so a refused recipe leaves the object's output folder as it was.
    recipe.outputFolder = "/kept";
    QString error;
    QVERIFY(!recipe.fromJson(
        QJsonObject{{"version", 1}, {"steps", QJsonArray{QJsonObject{{"name", "teleport"}}}}},
        &error));
    QVERIFY2(error.contains("teleport"), qPrintable(error));
    // A known key with an unknown word is refused rather than replaced by the default policy.
    QVERIFY(!recipe.fromJson(
        QJsonObject{{"version", 1}, {"output", QJsonObject{{"whenExists", "sometimes"}}}}, &error));
    // A recipe without a version is refused even though the rest of it is well formed.
    QVERIFY(!recipe.fromJson(QJsonObject{{"steps", QJsonArray()}}, &error));
    QCOMPARE(recipe.outputFolder, QString("/kept"));
}

// The sizes are worked out for the 40 x 30 source that stepsChangeTheImage builds. An empty QSize,
// which is invalid, marks a row whose step must throw.
void TestBatch::stepsChangeTheImage_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QJsonObject>("parameters");
    QTest::addColumn<QSize>("size");
    QTest::newRow("resize") << "resize" << QJsonObject{{"width", 10}, {"height", 70}}
                            << QSize(10, 70);
    // The smaller of the two scales wins: 20/40 is 0.5 and 20/30 is about 0.67, so 40 x 30 becomes
    // 20 x 15.
    QTest::newRow("fit keeps the proportions")
        << "fit" << QJsonObject{{"width", 20}, {"height", 20}} << QSize(20, 15);
    // The scale would be 10, but without "enlarge" the image keeps its own size.
    QTest::newRow("fit leaves a small image")
        << "fit" << QJsonObject{{"width", 400}, {"height", 400}} << QSize(40, 30);
    // The scales are 80/40 = 2 and 80/30 = 2.67. The smaller gives 80 x 60, which stays inside the
    // box.
    QTest::newRow("fit may enlarge")
        << "fit" << QJsonObject{{"width", 80}, {"height", 80}, {"enlarge", true}} << QSize(80, 60);
    QTest::newRow("rotate 90") << "rotate" << QJsonObject{{"degrees", 90}} << QSize(30, 40);
    QTest::newRow("rotate 180") << "rotate" << QJsonObject{{"degrees", 180}} << QSize(40, 30);
    QTest::newRow("flip") << "flip" << QJsonObject{{"direction", "vertical"}} << QSize(40, 30);
    QTest::newRow("sharpen") << "sharpen" << QJsonObject() << QSize(40, 30);
    QTest::newRow("zero width is refused")
        << "resize" << QJsonObject{{"width", 0}, {"height", 5}} << QSize();
    QTest::newRow("an odd angle is refused") << "rotate" << QJsonObject{{"degrees", 45}} << QSize();
}

void TestBatch::stepsChangeTheImage()
{
    QFETCH(QString, step);
    QFETCH(QJsonObject, parameters);
    QFETCH(QSize, size);
    // Steps are called directly here, without a recipe or runner, so this covers the checks that
    // apply() makes for itself.
    const BatchSteps::Step *found = BatchSteps::find(step);
    QVERIFY(found);
    const QImage source = pattern(40, 30, 3);
    OperationProgress progress;
    if (!size.isValid()) {
        QVERIFY_EXCEPTION_THROWN(found->apply(source, parameters, progress), std::invalid_argument);
        return;
    }
    const QImage result = found->apply(source, parameters, progress);
    QCOMPARE(result.size(), size);
    // A half turn keeps the size, so the size alone would not show that anything happened. The
    // last pixel of the 40 x 30 source, at (39, 29), has to arrive at (0, 0).
    if (step == "rotate" && parameters.value("degrees").toInt() == 180)
        QCOMPARE(result.pixel(0, 0), source.pixel(39, 29));
}

void TestBatch::aDamagedFileIsListedAndTheOthersWritten()
{
    QTemporaryDir in, out;
    writeImage(in.filePath("a.png"), 40, 30, 1);
    writeDamaged(in.filePath("b.png"));
    QDir(in.path()).mkdir("sub");
    writeImage(in.filePath("sub/c.png"), 40, 30, 2);
    // A real PNG under a name that is not an image's. The three results counted below are a.png,
    // b.png and sub/c.png, so this copy is passed over without being listed as a failure.
    QFile::copy(in.filePath("a.png"), in.filePath("notes.txt"));

    BatchRecipe recipe = recipeFor(in.path(), out.path());
    recipe.subfolders = true;
    recipe.format = "jpg";
    recipe.steps = {{"resize", {{"width", 20}, {"height", 10}}}};
    BatchRunner runner(recipe);
    const QVector<BatchRunner::Result> results = runToEnd(runner);
    QCOMPARE(results.size(), 3);
    // The subfolder is repeated in the output folder, the extension follows the recipe's format,
    // and the damaged file leaves nothing behind.
    QCOMPARE(filesIn(out.path()), (QStringList{"a.jpg", "sub/c.jpg"}));
    QCOMPARE(QImage(out.filePath("sub/c.jpg")).size(), QSize(20, 10));
    const QVector<BatchRunner::Result> failures = runner.failures();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(QFileInfo(failures[0].input).fileName(), QString("b.png"));
    QVERIFY(!failures[0].reason.isEmpty());
}

// The inputs are p1.png and p2.bmp. The expected names are in sorted order because filesIn sorts
// what it finds.
void TestBatch::namesFollowThePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("names");
    // An empty format keeps each input's own, so the BMP stays a BMP.
    QTest::newRow("name") << "{name}"
                          << "" << QStringList{"p1.png", "p2.bmp"};
    // {n} is the position of the input in the batch, counted from 1.
    QTest::newRow("numbered") << "{name}-{n}"
                              << "png" << QStringList{"p1-1.png", "p2-2.png"};
    // {ext} is the input's old extension, and the extension of the new format is still added after
    // it: p2.bmp gives "p2-web.bmp.jpg".
    QTest::newRow("suffix and old extension")
        << "{name}-web.{ext}"
        << "jpg" << QStringList{"p1-web.png.jpg", "p2-web.bmp.jpg"};
}

void TestBatch::namesFollowThePattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, format);
    QFETCH(QStringList, names);
    QTemporaryDir in, out;
    writeImage(in.filePath("p1.png"));
    writeImage(in.filePath("p2.bmp"));
    BatchRecipe recipe = recipeFor(in.path(), out.path());
    recipe.format = format;
    recipe.namePattern = pattern;
    BatchRunner runner(recipe);
    runToEnd(runner);
    QCOMPARE(filesIn(out.path()), names);
    QVERIFY(runner.failures().isEmpty());
}

// Policies and outcomes travel as int, which QFETCH can read without the enums being registered as
// meta types.
void TestBatch::clashesFollowThePolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("names");
    // "a.png" is in the output folder before the batch; "a.png" is also the input.
    QTest::newRow("skip") << int(BatchRecipe::Skip) << false << int(BatchRunner::Result::Skipped)
                          << QStringList{"a.png"};
    QTest::newRow("rename") << int(BatchRecipe::Rename) << false
                            << int(BatchRunner::Result::Written) << QStringList{"a-2.png", "a.png"};
    QTest::newRow("overwrite") << int(BatchRecipe::Overwrite) << false
                               << int(BatchRunner::Result::Written) << QStringList{"a.png"};
    // The recipe leaves overwriteInputs unset, so the Overwrite policy covers other files but not
    // the input itself. The file fails and the input stays as it was.
    QTest::newRow("overwrite never takes the input")
        << int(BatchRecipe::Overwrite) << true << int(BatchRunner::Result::Failed)
        << QStringList{"a.png"};
    QTest::newRow("rename beside the input")
        << int(BatchRecipe::Rename) << true << int(BatchRunner::Result::Written)
        << QStringList{"a-2.png", "a.png"};
}

void TestBatch::clashesFollowThePolicy()
{
    QFETCH(int, policy);
    QFETCH(bool, sameFolder);
    QFETCH(int, outcome);
    QFETCH(QStringList, names);
    QTemporaryDir in, out;
    const QString output = sameFolder ? in.path() : out.path();
    writeImage(in.filePath("a.png"), 40, 30, 1);
    // The file in the way is 5 x 5 and the input 40 x 30, so the size tells afterwards which of
    // the two is in the folder.
    if (!sameFolder)
        writeImage(out.filePath("a.png"), 5, 5, 2);
    // Has to be read before the run. When both folders are the same, this is the input itself.
    const QImage before(QDir(output).filePath("a.png"));

    BatchRecipe recipe;
    recipe.files = QStringList{in.filePath("a.png")};
    recipe.outputFolder = output;
    // The flip changes the pixels, so writing over the input would be noticed when before and
    // after are compared. Without a step, a rewritten input would look untouched.
    recipe.steps = {{"flip", {{"direction", "horizontal"}}}};
    recipe.clashPolicy = BatchRecipe::ClashPolicy(policy);
    BatchRunner runner(recipe);
    const QVector<BatchRunner::Result> results = runToEnd(runner);
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].outcome), outcome);
    QCOMPARE(filesIn(output), names);
    const QImage after(QDir(output).filePath("a.png"));
    // Just one row of the table replaces the file: Overwrite with a separate output folder. In the
    // others a.png must come through pixel for pixel.
    const bool replaced = policy == BatchRecipe::Overwrite && !sameFolder;
    QCOMPARE(after == before, !replaced);
    if (replaced)
        QCOMPARE(after.size(), QSize(40, 30));
}

// With PNG as the format, a.png and a.bmp both want the name a.png. The clash policy speaks of
// files that were there before the batch, so under Skip and Overwrite alike the second result gets
// a new name and neither is lost.
void TestBatch::twoInputsOfOneNameBothSurvive()
{
    QTemporaryDir in, out;
    writeImage(in.filePath("a.png"), 10, 10, 1);
    writeImage(in.filePath("a.bmp"), 12, 12, 2);
    for (int policy : {BatchRecipe::Skip, BatchRecipe::Overwrite}) {
        // Results of the first round would count as existing files in the second and bring the
        // policy into play. The removal takes the folder itself too, hence the mkpath.
        QDir(out.path()).removeRecursively();
        QDir().mkpath(out.path());
        BatchRecipe recipe = recipeFor(in.path(), out.path());
        recipe.clashPolicy = BatchRecipe::ClashPolicy(policy);
        BatchRunner runner(recipe);
        runToEnd(runner);
        QCOMPARE(filesIn(out.path()), (QStringList{"a-2.png", "a.png"}));
        // The widths 10 and 12 tell the inputs apart. A set is used because the test does not care
        // which of the two got the plain name.
        QSet<int> widths{QImage(out.filePath("a.png")).width(),
                         QImage(out.filePath("a-2.png")).width()};
        QCOMPARE(widths, (QSet<int>{10, 12}));
    }
}

void TestBatch::workersInParallelGiveTheSerialResult()
{
    QTemporaryDir in, serialOut, parallelOut;
    for (int i = 0; i < 8; ++i)
        writeImage(in.filePath(QString("p%1.png").arg(i)), 120, 90, i);
    BatchRecipe recipe = recipeFor(in.path(), serialOut.path());
    recipe.steps = {{"sharpen", {}}, {"swirl", {}}, {"grayScale", {}}};
    BatchRunner serial(recipe);
    serial.setThreadCount(1);
    runToEnd(serial);
    // The second runner gets the same recipe with only the output folder changed, so any
    // difference in the images comes from the number of workers.
    recipe.outputFolder = parallelOut.path();
    BatchRunner parallel(recipe);
    parallel.setThreadCount(4);
    runToEnd(parallel);
    QVERIFY(serial.failures().isEmpty());
    QVERIFY(parallel.failures().isEmpty());
    const QStringList names = filesIn(serialOut.path());
    QCOMPARE(names.size(), 8);
    QCOMPARE(filesIn(parallelOut.path()), names);
    // Decoded pixels are compared rather than the bytes of the files.
    for (const QString &name : names)
        QVERIFY2(QImage(serialOut.filePath(name)) == QImage(parallelOut.filePath(name)),
                 qPrintable(name));
}

void TestBatch::cancelLeavesNoHalfFile()
{
    QTemporaryDir in, out;
    // The numbers are padded to two digits, p00 to p23. Large images and a slow step keep work
    // waiting when the cancel comes.
    for (int i = 0; i < 24; ++i)
        writeImage(in.filePath(QString("p%1.png").arg(i, 2, 10, QChar('0'))), 1200, 900, i);
    BatchRecipe recipe = recipeFor(in.path(), out.path());
    recipe.steps = {{"oilPaint", {}}};
    BatchRunner runner(recipe);
    runner.setThreadCount(3);
    connect(&runner, &BatchRunner::fileFinished, &runner,
            [&runner](const BatchRunner::Result &, int done, int) {
                // The count is compared for equality, so cancel() is called once, while other
                // workers may be in the middle of a file.
                if (done == 2)
                    runner.cancel();
            });
    const QVector<BatchRunner::Result> results = runToEnd(runner);
    // Inputs that the cancel kept from being done still get a result, so the count stays at 24.
    QCOMPARE(results.size(), 24);
    QStringList written;
    int cancelled = 0;
    for (const BatchRunner::Result &result : results) {
        if (result.outcome == BatchRunner::Result::Written)
            written << QFileInfo(result.output).fileName();
        cancelled += result.outcome == BatchRunner::Result::Cancelled;
    }
    // A lower bound, since a file that is nearly done when the cancel arrives may still be
    // written. The next check makes sure that the cancel did stop something, without which the
    // test would prove nothing.
    QVERIFY(written.size() >= 2);
    QVERIFY(cancelled > 0);
    written.sort();
    // Every file in the folder is a written one, whole; no temporary file is left.
    QCOMPARE(filesIn(out.path()), written);
    // Each image is decoded in full, because a cut-off file could still have a name and a readable
    // header.
    for (const QString &name : written) {
        QImageReader reader(out.filePath(name));
        QVERIFY2(!reader.read().isNull(), qPrintable(name));
    }
}

void TestBatch::commandLineExitsNonZeroForAFailure()
{
    QTemporaryDir in, out;
    writeImage(in.filePath("good.png"));
    writeDamaged(in.filePath("bad.png"));
    BatchRecipe recipe;
    recipe.steps = {{"rotate", {{"degrees", 90}}}};
    recipe.format = "png";
    QString error;
    QVERIFY(recipe.save(in.filePath("recipe.json"), &error));

    // The recipe names no output folder, so --output supplies it. The input folder doubles as the
    // home, which keeps the tester's settings out.
    auto run = [&](const QStringList &files) {
        const Run ran = runBatch(
            QStringList{"--batch", in.filePath("recipe.json"), "--output", out.path()} + files,
            in.path());
        return std::make_pair(ran.status, ran.messages);
    };
    auto [status, messages] = run({in.filePath("good.png"), in.filePath("bad.png")});
    // One failed file is enough for status 1, although the good one was written.
    QCOMPARE(status, 1);
    QVERIFY2(messages.contains("bad.png"), qPrintable(messages));
    QCOMPARE(filesIn(out.path()), QStringList{"good.png"});
    QCOMPARE(QImage(out.filePath("good.png")).size(), QSize(30, 40));

    std::tie(status, messages) = run({in.filePath("good.png")});
    // The file written before is skipped, which is no failure.
    QCOMPARE(status, 0);
    QVERIFY2(messages.contains("skipped"), qPrintable(messages));

    // Neither the command line nor the recipe names an input, so the batch has nothing to do and
    // says so.
    std::tie(status, messages) = run({});
    QVERIFY2(messages.contains("0 of 0"), qPrintable(messages));
}

namespace {
// A recipe of `steps` writing as `output` says; files come from the command line unless `inputs`
// names a folder. "@IN@" stands for the input folder.
QByteArray recipeText(const QByteArray &steps, const QByteArray &output = R"("format":"png")",
                      const QByteArray &inputs = QByteArray())
{
    // recipeText("") gives {"version":1,"inputs":{},"steps":[],"output":{"format":"png"}}. The
    // arguments are pasted in as they are, so several steps need their own commas, and an output
    // passed in replaces the default format altogether.
    return R"({"version":1,"inputs":{)" + inputs + R"(},"steps":[)" + steps + R"(],"output":{)" +
           output + "}}";
}

const QByteArray wholeFolder = R"("folder":"@IN@","subfolders":true)";
} // namespace

// Status 2 goes with a recipe or option that is refused as a whole, with nothing written. Status 1
// means that at least one input failed while the others were still written, and 0 that none
// failed.
void TestBatch::hostileRecipesAndInputsCannotHarm_data()
{
    QTest::addColumn<QByteArray>("recipe");
    // Made in the input folder: an image for "name.png", a cut-off JPEG for "damaged.jpg", a folder
    // for "name/"; "locked:" makes it unreadable once everything is there.
    QTest::addColumn<QStringList>("inputs");
    // After --batch recipe.json --output a/b/out; "@IN@" is the input folder.
    QTest::addColumn<QStringList>("arguments");
    // The settings file the batch finds, when not empty.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Every file in the output folder afterwards; nothing else is written anywhere.
    QTest::addColumn<QStringList>("written");
    // Below the scratch folder, where an escape would have written.
    QTest::addColumn<QStringList>("absent");

    const QStringList one{"a.png"};
    const QStringList oneFile{"@IN@/a.png"};
    // The order of the values streamed in must match the order of the columns above. The settings
    // come last among the parameters because few rows need them.
    auto row = [&](const char *name, const QByteArray &recipe, const QStringList &inputs,
                   const QStringList &arguments, int status, const QString &message,
                   const QStringList &written = {}, const QStringList &absent = {},
                   const QByteArray &settings = {}) {
        QTest::newRow(name) << recipe << inputs << arguments << settings << status << message
                            << written << absent;
    };

    // Added to "a." in a/b/out, this format would lead up three times, once out of "a." and twice
    // more, and end in a/elsewhere. That is why that folder must be absent.
    row("a format that climbs out of the output folder",
        recipeText("", R"("format":"/../../../elsewhere/evil.png")"), one, oneFile, 2,
        "The output format must be one that this machine writes: ", {}, {"a/elsewhere"});
    row("a format whose writer runs an interpreter", recipeText("", R"("format":"eps")"), one,
        oneFile, 2, "The output format must be one that this machine writes: ");
    row("a format that is no text", recipeText("", R"("format":7)"), one, oneFile, 2,
        "The recipe's output.format must be text.");
    // From a/b/out the two steps up lead to "a", so the file would have been a/a.png.
    row("a name pattern that climbs out",
        recipeText("", R"("format":"png","namePattern":"../../{name}")"), one, oneFile, 2,
        "The name pattern must be a file name", {}, {"a/a.png"});
    // System calls end a path at the NUL, so the file would have been called just "a", without its
    // extension.
    row("a NUL in the name pattern",
        recipeText("", R"("format":"png","namePattern":"{name}\u0000.exe")"), one, oneFile, 2,
        "The name pattern must be a file name", {}, {"a/b/out/a"});
    row("a line break in the name pattern",
        recipeText("", R"("format":"png","namePattern":"{name}\n[2/2] forged")"), one, oneFile, 2,
        "The name pattern must be a file name");
    // The message must show the line break as a backslash and an n, which keeps one file's report
    // on one line. The other image in the folder is still written.
    row("a line break in an input's name", recipeText("", R"("format":"png")", wholeFolder),
        {"a.png", "evil\nname.png"}, {}, 1,
        "evil\\nname.png FAILED: The name made for the result holds", {"a.png"});
    row("two dots in an input's name", recipeText("", R"("format":"png")", wholeFolder),
        {"a.png", "b..c.png"}, {}, 1, "b..c.png FAILED: The name made for the result holds",
        {"a.png"});
    row("a terminal's escape in an input's name is shown, not obeyed",
        recipeText("", R"("format":"png")", wholeFolder), {"\x1b]0;owned\x07.png"}, {}, 0,
        "\\u001b]0;owned\\u0007.png -> ", {"\x1b]0;owned\x07.png"});
    row("an unreadable file in the folder", recipeText("", R"("format":"png")", wholeFolder),
        {"a.png", "locked:secret.png"}, {}, 1, "secret.png FAILED: Permission denied", {"a.png"});
    // sub/b.png is made first and the folder is locked afterwards. The folder itself is reported
    // as failed, because its contents cannot be listed.
    row("an unreadable subfolder", recipeText("", R"("format":"png")", wholeFolder),
        {"a.png", "sub/b.png", "locked:sub/"}, {}, 1,
        "sub FAILED: The folder cannot be read: Permission denied.", {"a.png"});
    row("a missing input folder", recipeText("", R"("format":"png")", R"("folder":"@IN@/missing")"),
        {}, {}, 1, "missing FAILED: The folder cannot be read: No such file or directory.");
    // Both limits are passed: 20000 is above 16384, and the product of 400,000,000 is above
    // 268,435,456.
    row("a resize beyond Open's limits",
        recipeText(R"({"name":"resize","parameters":{"width":20000,"height":20000}})"), one,
        oneFile, 1,
        "a.png FAILED: The image is 20000 x 20000 pixels; the largest image that opens has 16384 "
        "pixels per side and 268435456 pixels in all.");
    // The scale is the smaller of 20000/40 = 500 and 20000/30 = 667, giving 20000 x 15000. The
    // message names this computed size, not the box that the recipe asked for.
    row("a fit enlarged beyond Open's limits",
        recipeText(R"({"name":"fit","parameters":{"width":20000,"height":20000,"enlarge":true}})"),
        one, oneFile, 1, "a.png FAILED: The image is 20000 x 15000 pixels; the largest image");
    // The settings lower the largest side to 50. The 40 x 30 input still opens, but the 60 x 60
    // result is refused.
    row("a resize beyond the preferences' limit",
        recipeText(R"({"name":"resize","parameters":{"width":60,"height":60}})"), one, oneFile, 1,
        "The image is 60 x 60 pixels; the largest image that opens has 50 pixels per side", {}, {},
        "[General]\nMaximumImageSide=50\n");
    // Steps are counted from 1 in the message, so the faulty second step is called "Step 2".
    row("degrees as text",
        recipeText(R"({"name":"sharpen"},{"name":"rotate","parameters":{"degrees":"180"}})"), one,
        oneFile, 2, "Step 2 (rotate): The parameter degrees must be a whole number.");
    // A valid JSON number, but far outside the range of an integer, so it must be refused rather
    // than converted.
    row("degrees beyond any whole number",
        recipeText(R"({"name":"rotate","parameters":{"degrees":1e300}})"), one, oneFile, 2,
        "Step 1 (rotate): The parameter degrees must be a whole number.");
    row("degrees with a fraction", recipeText(R"({"name":"rotate","parameters":{"degrees":45.5}})"),
        one, oneFile, 2, "Step 1 (rotate): The parameter degrees must be a whole number.");
    row("degrees that are no quarter turn",
        recipeText(R"({"name":"rotate","parameters":{"degrees":45}})"), one, oneFile, 2,
        "Step 1 (rotate): The parameter degrees must be a multiple of 90.");
    row("enlarge as text", recipeText(R"({"name":"fit","parameters":{"enlarge":"yes"}})"), one,
        oneFile, 2, "Step 1 (fit): The parameter enlarge must be true or false.");
    row("a flip that is no direction",
        recipeText(R"({"name":"flip","parameters":{"direction":"diagonal"}})"), one, oneFile, 2,
        "Step 1 (flip): The parameter direction must be one of these: horizontal, vertical.");
    // Calling the step directly with a zero width throws, as stepsChangeTheImage shows. In a
    // recipe the same value is refused up front with status 2.
    row("a width of nothing",
        recipeText(R"({"name":"resize","parameters":{"width":0,"height":5}})"), one, oneFile, 2,
        "Step 1 (resize): The parameter width must be at least 1.");
    row("parameters that are no object", recipeText(R"({"name":"resize","parameters":5})"), one,
        oneFile, 2, "Step 1 (resize): The parameters must be a JSON object.");
    row("a quality that is no number", recipeText("", R"("format":"jpg","quality":"high")"), one,
        oneFile, 2, "The recipe's output.quality must be a whole number from 1 to 100.");
    row("a damaged JPEG", recipeText(""), {"a.png", "damaged.jpg"},
        {"@IN@/a.png", "@IN@/damaged.jpg"}, 1, "damaged.jpg FAILED: Corrupt JPEG data", {"a.png"});
    row("more threads than the machine has", recipeText(""), {"a.png", "b.png", "c.png"},
        {"--threads", "100000", "@IN@/a.png", "@IN@/b.png", "@IN@/c.png"}, 0,
        "3 of 3 files written, 0 failed.", {"a.png", "b.png", "c.png"});
    row("no threads", recipeText(""), one, {"--threads", "0", "@IN@/a.png"}, 2,
        "--threads takes a whole number above 0.");
    row("threads that are no number", recipeText(""), one, {"--threads", "many", "@IN@/a.png"}, 2,
        "--threads takes a whole number above 0.");
}

void TestBatch::hostileRecipesAndInputsCannotHarm()
{
    QFETCH(QByteArray, recipe);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, settings);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    QFETCH(QStringList, absent);

    // Declared before the guard further down, so it is destroyed after it: the permissions are
    // back before the folder is removed.
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    QVERIFY(root.mkpath("in") && root.mkpath("a/b/out") && root.mkpath("home"));
    const QString in = root.filePath("in");
    QStringList locked;
    for (QString input : inputs) {
        if (input.startsWith("locked:")) {
            // "locked:" is seven characters long. The loop works on a copy of each entry, so the
            // prefix can be cut off here.
            input = input.mid(7);
            locked << QDir(in).filePath(input);
        }
        const QString path = QDir(in).filePath(input);
        if (input.endsWith('/')) {
            QVERIFY(QDir().mkpath(path));
        } else if (!QFileInfo::exists(path)) {
            // An entry such as "sub/b.png" needs its parent folder first.
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            if (input.endsWith(".jpg")) {
                QByteArray jpeg;
                QBuffer buffer(&jpeg);
                buffer.open(QIODevice::WriteOnly);
                QVERIFY(pattern(200, 150, 4).save(&buffer, "JPEG"));
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(jpeg.left(jpeg.size() / 2));
            } else {
                writeImage(path);
            }
        }
    }
    // Given back at the end, so that the scratch folder can go.
    const auto unlock = qScopeGuard([&locked] {
        for (const QString &path : locked)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // The guard is in place before the first permission is taken away, so a failed check or a skip
    // that returns from this loop still gives them back.
    for (const QString &path : locked) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        if (!lockedAway(path))
            QSKIP(
                "A file made unreadable is still read here (a root that keeps its capabilities).");
    }
    if (!settings.isEmpty()) {
        // runBatch points the settings folder at home/.config, and the program looks there for
        // this folder and file name. A change to either name in the program has to be made here
        // too.
        QVERIFY(root.mkpath("home/.config/Canvaro"));
        QFile file(root.filePath("home/.config/Canvaro/Canvaro Studio.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    QFile recipeFile(root.filePath("recipe.json"));
    QVERIFY(recipeFile.open(QIODevice::WriteOnly));
    recipeFile.write(recipe.replace("@IN@", in.toUtf8()));
    // Closing writes out the buffered text. Without it the program could find the recipe empty or
    // cut short.
    recipeFile.close();
    arguments.replaceInStrings("@IN@", in);

    const Run run = runBatch(
        QStringList{"--batch", recipeFile.fileName(), "--output", root.filePath("a/b/out")} +
            arguments,
        root.filePath("home"));
    // Checked before the status, so that a failing row prints everything the program said.
    QVERIFY2(run.messages.contains(message), qPrintable(run.messages));
    QCOMPARE(run.status, status);
    written.sort();
    QCOMPARE(filesIn(root.filePath("a/b/out")), written);
    for (const QString &path : absent)
        QVERIFY2(!QFileInfo::exists(root.filePath(path)), qPrintable(path));
    // Nothing but the output folder, the inputs, the recipe and the home holds a file.
    QStringList strays;
    // The scratch folder is searched to the bottom, so a file that landed in "a", "a/b" or the top
    // folder is caught even if the row names no absent path.
    for (const QString &path : filesIn(root.path()))
        if (!path.startsWith("a/b/out/") && !path.startsWith("in/") && !path.startsWith("home/") &&
            path != "recipe.json")
            strays << path;
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join('\n')));
}

// Forms of a recipe that must go on being accepted: the checks that refuse odd parameters must not
// turn these away.
void TestBatch::recipesOfTodayKeepTheirMeaning_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a negative quarter turn")
        << QByteArray(R"({"name":"rotate","parameters":{"degrees":-90}})") << QSize(30, 40);
    // JSON has no separate integer type, so 90.0 is the same number as 90 and passes the check for
    // a whole number.
    QTest::newRow("a whole number written with a point")
        << QByteArray(R"({"name":"rotate","parameters":{"degrees":90.0}})") << QSize(30, 40);
    // 450 is one full turn of 360 plus 90, so the result has the sides of a quarter turn.
    QTest::newRow("a full turn and a quarter")
        << QByteArray(R"({"name":"rotate","parameters":{"degrees":450}})") << QSize(30, 40);
    QTest::newRow("a full turn") << QByteArray(R"({"name":"rotate","parameters":{"degrees":360}})")
                                 << QSize(40, 30);
    QTest::newRow("a key the step does not read")
        << QByteArray(R"({"name":"resize","parameters":{"width":10,"height":20,"note":"web"}})")
        << QSize(10, 20);
    QTest::newRow("a fit without enlarging")
        << QByteArray(R"({"name":"fit","parameters":{"width":80,"height":80,"enlarge":false}})")
        << QSize(40, 30);
}

void TestBatch::recipesOfTodayKeepTheirMeaning()
{
    QFETCH(QByteArray, step);
    QFETCH(QSize, size);
    const QJsonObject json = QJsonDocument::fromJson(recipeText(step)).object();
    // Text that does not parse gives an empty object, so a typing error in a row shows up here and
    // not as a refused recipe.
    QVERIFY(!json.isEmpty());
    BatchRecipe recipe;
    QString error;
    QVERIFY2(recipe.fromJson(json, &error), qPrintable(error));
    QCOMPARE(recipe.steps.size(), 1);
    OperationProgress progress;
    const QImage source = pattern(40, 30, 3);
    const QImage result =
        BatchSteps::find(recipe.steps[0].name)->apply(source, recipe.steps[0].parameters, progress);
    QCOMPARE(result.size(), size);
    // Rows that keep the size must also keep every pixel. Otherwise a half turn in place of a full
    // one would pass.
    if (size == source.size())
        QVERIFY(result == source);
}

void TestBatch::aStepFromElsewhereMeetsOpensLimits()
{
    // The 40 x 30 input is within these limits. The step's 200 x 10 result has only 2,000 pixels,
    // below 10,000, but its side of 200 is above 100.
    ImageLoader::setDefaultLimits(100, 100 * 100);
    // The limits belong to the whole process, so they must go back even when a check below returns
    // early, or later tests would run under them.
    const auto restore = qScopeGuard([] {
        ImageLoader::setDefaultLimits(ImageLoader::defaultMaximumSide,
                                      ImageLoader::defaultMaximumPixels);
    });
    BatchSteps::add(
        {"widen", "Widen", {}, [](const QImage &, const QJsonObject &, OperationProgress &) {
             // The step checks nothing itself, so the refusal must come from the code that runs
             // it. Its pixels are never filled in, which does not matter because the result is not
             // written.
             return QImage(200, 10, QImage::Format_RGB32);
         }});
    QTemporaryDir in, out;
    writeImage(in.filePath("a.png"));
    BatchRecipe recipe = recipeFor(in.path(), out.path());
    recipe.steps = {{"widen", {}}};
    BatchRunner runner(recipe);
    runToEnd(runner);
    QCOMPARE(runner.failures().size(), 1);
    // The reason has to be the very text that ImageLoader gives for a size it refuses, so batch
    // and loader cannot drift apart.
    QCOMPARE(runner.failures()[0].reason, ImageLoader::sizeRefusal(QSize(200, 10)));
    QVERIFY(filesIn(out.path()).isEmpty());
}

void TestBatch::workersKeepToTheMachineAndEveryDecoderIsReaped()
{
    QTemporaryDir in, out;
    for (const char *name : {"a.png", "b.png", "c.png"})
        writeImage(in.filePath(name));
    BatchRunner runner(recipeFor(in.path(), out.path()));
    runner.setThreadCount(100000);
    // A request above what the machine offers is cut down to its ideal thread count, and the
    // request for 0 below is raised to 1.
    QCOMPARE(runner.threadCount(), QThread::idealThreadCount());
    runner.setThreadCount(0);
    QCOMPARE(runner.threadCount(), 1);
    // Set high again so that the run uses as many workers as the machine allows, not the single
    // one left by the check before.
    runner.setThreadCount(100000);
    runToEnd(runner);
    QVERIFY(runner.failures().isEmpty());
    QCOMPARE(filesIn(out.path()), (QStringList{"a.png", "b.png", "c.png"}));
    // A decoder is stopped once it has answered, and waited for aside: none is left behind.
    QTRY_COMPARE(zombieChildren(), 0);
}

// The test runs on a QCoreApplication and so needs no display; QImage works without one.
QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
