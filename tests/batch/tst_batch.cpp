// The batch engine: recipes, steps, names and clashes, damaged inputs, cancel, and the command
// line that runs a recipe without a window.

#include "BatchRecipe.h"
#include "BatchRunner.h"
#include "BatchSteps.h"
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

namespace {
// The same arguments give the same image, so tests can tell by size and content which input an
// output came from. Each channel wraps at 256: at x = 39 with seed 1, red is 273 + 31 = 304, which
// becomes 48.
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

// The extension of the path selects the format. A failed save marks the test as failed, but only
// this helper returns early; the caller goes on.
void writeImage(const QString &path, int width = 40, int height = 30, int seed = 1)
{
    QVERIFY2(pattern(width, height, seed).save(path), qPrintable(path));
}

// A PNG cut short in its pixel data: it opens as damaged.
void writeDamaged(const QString &path)
{
    // Encoded in memory first, so that the length is known and the file can be cut at half of it.
    // The PNG header stands at the start and survives the cut.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pattern(200, 200, 9).save(&buffer, "PNG");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.left(bytes.size() / 2));
}

// Lists paths relative to the folder, at any depth. Hidden files are included, so a temporary file
// left behind would show up in the comparisons.
QStringList filesIn(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // Expected lists must follow this order: "a-2.png" comes before "a.png" because the hyphen
    // sorts before the dot.
    names.sort();
    return names;
}

// Runs the batch to its finished signal and returns one result list for the tests to check.
QVector<BatchRunner::Result> runToEnd(BatchRunner &runner)
{
    QSignalSpy finished(&runner, &BatchRunner::finished);
    runner.start();
    // A batch may already be over when start() returns. Waiting then would sit out the whole time
    // limit for a second signal.
    if (finished.isEmpty())
        finished.wait(120000);
    return runner.results();
}

// The usual starting point: a whole folder in, PNG out, no steps. Tests change just the fields
// they are about.
BatchRecipe recipeFor(const QString &inputFolder, const QString &outputFolder)
{
    BatchRecipe recipe;
    recipe.folder = inputFolder;
    recipe.outputFolder = outputFolder;
    recipe.format = QStringLiteral("png");
    return recipe;
}
} // namespace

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
};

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
    // Compared as JSON, so a field that is written but not read back would return to its default
    // and show as a difference.
    QCOMPARE(loaded.toJson(), recipe.toJson());

    // A step saved without its parameters takes their defaults.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"version":1,"steps":[{"name":"resize"}],"output":{"folder":"/o"}})");
    file.close();
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    QCOMPARE(loaded.steps.size(), 1);
    QCOMPARE(loaded.steps[0].parameters, BatchSteps::find("resize")->defaults);
    // The object still held Rename and an allowed overwrite from the first load. Finding Skip and
    // false here shows that loading starts from the defaults and does not merge into the old
    // recipe.
    QCOMPARE(loaded.clashPolicy, BatchRecipe::Skip);
    QVERIFY(!loaded.overwriteInputs);
}

void TestBatch::aRecipeWithAnUnknownStepIsRefused()
{
    BatchRecipe recipe;
    recipe.outputFolder = "/kept";
    QString error;
    // Three refusals follow: an unknown step, an unknown word for the clash policy, and a recipe
    // with no version.
    QVERIFY(!recipe.fromJson(
        QJsonObject{{"version", 1}, {"steps", QJsonArray{QJsonObject{{"name", "teleport"}}}}},
        &error));
    QVERIFY2(error.contains("teleport"), qPrintable(error));
    QVERIFY(!recipe.fromJson(
        QJsonObject{{"version", 1}, {"output", QJsonObject{{"whenExists", "sometimes"}}}}, &error));
    QVERIFY(!recipe.fromJson(QJsonObject{{"steps", QJsonArray()}}, &error));
    // The refused recipes left the object as it was; a half-applied one would have lost this
    // folder.
    QCOMPARE(recipe.outputFolder, QString("/kept"));
}

void TestBatch::stepsChangeTheImage_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QJsonObject>("parameters");
    // The expected size for a source of 40 x 30. An invalid size means that the step must refuse
    // its parameters.
    QTest::addColumn<QSize>("size");
    QTest::newRow("resize") << "resize" << QJsonObject{{"width", 10}, {"height", 70}}
                            << QSize(10, 70);
    // The smaller ratio decides: 20/40 is 0.5 and 20/30 is 0.67, so the result is 20 x 15.
    QTest::newRow("fit keeps the proportions")
        << "fit" << QJsonObject{{"width", 20}, {"height", 20}} << QSize(20, 15);
    QTest::newRow("fit leaves a small image")
        << "fit" << QJsonObject{{"width", 400}, {"height", 400}} << QSize(40, 30);
    // Here the ratios are 2 and 2.67, so the image grows to 80 x 60. Without the enlarge flag, the
    // row above keeps 40 x 30.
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
    const BatchSteps::Step *found = BatchSteps::find(step);
    QVERIFY(found);
    const QImage source = pattern(40, 30, 3);
    OperationProgress progress;
    // A default QSize is -1 x -1 and therefore invalid, which separates the refusal rows from the
    // others.
    if (!size.isValid()) {
        QVERIFY_EXCEPTION_THROWN(found->apply(source, parameters, progress), std::invalid_argument);
        return;
    }
    const QImage result = found->apply(source, parameters, progress);
    QCOMPARE(result.size(), size);
    // A half turn keeps the size, so only a pixel can prove it: the top left corner must come from
    // the bottom right one at 39, 29.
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
    // Holds real PNG data under a text name. It must not appear among the results, so inputs are
    // chosen by their extension and not by their content.
    QFile::copy(in.filePath("a.png"), in.filePath("notes.txt"));

    BatchRecipe recipe = recipeFor(in.path(), out.path());
    recipe.subfolders = true;
    recipe.format = "jpg";
    recipe.steps = {{"resize", {{"width", 20}, {"height", 10}}}};
    BatchRunner runner(recipe);
    const QVector<BatchRunner::Result> results = runToEnd(runner);
    // Two good images and the damaged one: a file that fails still has its entry.
    QCOMPARE(results.size(), 3);
    // The subfolder is repeated in the output, and the damaged input leaves nothing there, not
    // even a partial file.
    QCOMPARE(filesIn(out.path()), (QStringList{"a.jpg", "sub/c.jpg"}));
    QCOMPARE(QImage(out.filePath("sub/c.jpg")).size(), QSize(20, 10));
    const QVector<BatchRunner::Result> failures = runner.failures();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(QFileInfo(failures[0].input).fileName(), QString("b.png"));
    QVERIFY(!failures[0].reason.isEmpty());
}

void TestBatch::namesFollowThePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("names");
    // An empty format keeps the format of each input, so the bitmap stays a bitmap.
    QTest::newRow("name") << "{name}"
                          << "" << QStringList{"p1.png", "p2.bmp"};
    // Numbers start at 1 and follow the order of the inputs, here p1 before p2.
    QTest::newRow("numbered") << "{name}-{n}"
                              << "png" << QStringList{"p1-1.png", "p2-2.png"};
    // {ext} stands for the extension of the input, and the output format still adds its own, so
    // p1.png becomes p1-web.png.jpg.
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

void TestBatch::clashesFollowThePolicy_data()
{
    // The policy and the outcome travel as plain integers, because a test column needs a type
    // known to the meta-type system.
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
    // With input and output in one folder, the target is the input itself. The recipe does not
    // allow overwriting inputs, so the file fails and stays as it was.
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
    // The older file is 5 x 5 and the input 40 x 30, so the size alone tells later whether it was
    // replaced.
    if (!sameFolder)
        writeImage(out.filePath("a.png"), 5, 5, 2);
    const QImage before(QDir(output).filePath("a.png"));

    BatchRecipe recipe;
    recipe.files = QStringList{in.filePath("a.png")};
    recipe.outputFolder = output;
    // The flip changes the pixels, so writing over the input would be noticed even though its size
    // stays the same.
    recipe.steps = {{"flip", {{"direction", "horizontal"}}}};
    recipe.clashPolicy = BatchRecipe::ClashPolicy(policy);
    BatchRunner runner(recipe);
    const QVector<BatchRunner::Result> results = runToEnd(runner);
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results[0].outcome), outcome);
    QCOMPARE(filesIn(output), names);
    const QImage after(QDir(output).filePath("a.png"));
    // Replacement is expected in one row only: overwriting in a separate folder. In the other
    // rows, a.png must be identical before and after.
    const bool replaced = policy == BatchRecipe::Overwrite && !sameFolder;
    QCOMPARE(after == before, !replaced);
    if (replaced)
        QCOMPARE(after.size(), QSize(40, 30));
}

void TestBatch::twoInputsOfOneNameBothSurvive()
{
    QTemporaryDir in, out;
    writeImage(in.filePath("a.png"), 10, 10, 1);
    writeImage(in.filePath("a.bmp"), 12, 12, 2);
    // Both inputs want to be a.png. The policy covers files that were there before the batch, so
    // even under Skip or Overwrite the second one gets a free name instead of being dropped or
    // replacing the first.
    for (int policy : {BatchRecipe::Skip, BatchRecipe::Overwrite}) {
        // Emptied for each policy, otherwise the files of the first round would count as older
        // files in the second.
        QDir(out.path()).removeRecursively();
        QDir().mkpath(out.path());
        BatchRecipe recipe = recipeFor(in.path(), out.path());
        recipe.clashPolicy = BatchRecipe::ClashPolicy(policy);
        BatchRunner runner(recipe);
        runToEnd(runner);
        QCOMPARE(filesIn(out.path()), (QStringList{"a-2.png", "a.png"}));
        // A set, because it does not matter which input got the plain name. The widths 10 and 12
        // prove that both contents are present.
        QSet<int> widths{QImage(out.filePath("a.png")).width(),
                         QImage(out.filePath("a-2.png")).width()};
        QCOMPARE(widths, (QSet<int>{10, 12}));
    }
}

void TestBatch::workersInParallelGiveTheSerialResult()
{
    QTemporaryDir in, serialOut, parallelOut;
    // Each image has its own seed, so results swapped between workers would be noticed.
    for (int i = 0; i < 8; ++i)
        writeImage(in.filePath(QString("p%1.png").arg(i)), 120, 90, i);
    BatchRecipe recipe = recipeFor(in.path(), serialOut.path());
    recipe.steps = {{"sharpen", {}}, {"swirl", {}}, {"grayScale", {}}};
    BatchRunner serial(recipe);
    serial.setThreadCount(1);
    runToEnd(serial);
    // Only the output folder and the number of threads differ between the two runs.
    recipe.outputFolder = parallelOut.path();
    BatchRunner parallel(recipe);
    parallel.setThreadCount(4);
    runToEnd(parallel);
    QVERIFY(serial.failures().isEmpty());
    QVERIFY(parallel.failures().isEmpty());
    const QStringList names = filesIn(serialOut.path());
    // Guards the comparison below, which would also pass if both folders were empty.
    QCOMPARE(names.size(), 8);
    QCOMPARE(filesIn(parallelOut.path()), names);
    // The decoded pixels are compared, not the bytes of the files.
    for (const QString &name : names)
        QVERIFY2(QImage(serialOut.filePath(name)) == QImage(parallelOut.filePath(name)),
                 qPrintable(name));
}

void TestBatch::cancelLeavesNoHalfFile()
{
    QTemporaryDir in, out;
    // Many large images and a slow step, so that plenty of work is still open when the cancel
    // comes. The numbers are padded to two digits, from p00 to p23.
    for (int i = 0; i < 24; ++i)
        writeImage(in.filePath(QString("p%1.png").arg(i, 2, 10, QChar('0'))), 1200, 900, i);
    BatchRecipe recipe = recipeFor(in.path(), out.path());
    recipe.steps = {{"oilPaint", {}}};
    BatchRunner runner(recipe);
    runner.setThreadCount(3);
    connect(&runner, &BatchRunner::fileFinished, &runner,
            [&runner](const BatchRunner::Result &, int done, int) {
                // Cancels from inside the progress signal, once, as soon as two files are done.
                if (done == 2)
                    runner.cancel();
            });
    const QVector<BatchRunner::Result> results = runToEnd(runner);
    // Cancelling drops no entries: each of the 24 inputs still has an outcome.
    QCOMPARE(results.size(), 24);
    QStringList written;
    int cancelled = 0;
    for (const BatchRunner::Result &result : results) {
        if (result.outcome == BatchRunner::Result::Written)
            written << QFileInfo(result.output).fileName();
        // The comparison counts as 1 or 0, so this adds up the cancelled files.
        cancelled += result.outcome == BatchRunner::Result::Cancelled;
    }
    // Workers that were busy at the time of the cancel may still finish their file, so more than
    // two is allowed.
    QVERIFY(written.size() >= 2);
    // Shows that the cancel arrived in time; had all files been written, the test would prove
    // nothing.
    QVERIFY(cancelled > 0);
    written.sort();
    // Every file in the folder is a written one, whole; no temporary file is left.
    QCOMPARE(filesIn(out.path()), written);
    for (const QString &name : written) {
        QImageReader reader(out.filePath(name));
        // Decodes the picture in full, as the name and header alone would not reveal a truncated
        // file.
        QVERIFY2(!reader.read().isNull(), qPrintable(name));
    }
}

void TestBatch::commandLineExitsNonZeroForAFailure()
{
    QTemporaryDir in, out;
    writeImage(in.filePath("good.png"));
    writeDamaged(in.filePath("bad.png"));
    BatchRecipe recipe;
    // No output folder is set in the recipe; the command line supplies it.
    recipe.steps = {{"rotate", {{"degrees", 90}}}};
    recipe.format = "png";
    QString error;
    QVERIFY(recipe.save(in.filePath("recipe.json"), &error));

    // Runs the program with the recipe and the given files, and returns its exit code with what it
    // wrote to standard error.
    auto run = [&](const QStringList &files) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display: the batch needs none.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // A platform chosen for the test run would be inherited and could hide that the program
        // needs a display.
        environment.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(environment);
        // The directory is a string literal from the build, joined to the program name at compile
        // time.
        program.start(CANVARO_BINARY_DIR "/canvaro-studio",
                      QStringList{"--batch", in.filePath("recipe.json"), "--output", out.path()} +
                          files);
        program.waitForFinished(120000);
        return std::make_pair(program.exitCode(),
                              QString::fromLocal8Bit(program.readAllStandardError()));
    };
    auto [status, messages] = run({in.filePath("good.png"), in.filePath("bad.png")});
    // One failed file sets the exit code, although the good one is still written.
    QCOMPARE(status, 1);
    QVERIFY2(messages.contains("bad.png"), qPrintable(messages));
    QCOMPARE(filesIn(out.path()), QStringList{"good.png"});
    // The source is 40 x 30, so swapped sides show that the step from the recipe file was applied.
    QCOMPARE(QImage(out.filePath("good.png")).size(), QSize(30, 40));

    std::tie(status, messages) = run({in.filePath("good.png")});
    // The file written before is skipped, which is no failure.
    QCOMPARE(status, 0);
    QVERIFY2(messages.contains("skipped"), qPrintable(messages));

    // With no files given and none in the recipe, the program must still end with a summary.
    std::tie(status, messages) = run({});
    QVERIFY2(messages.contains("0 of 0"), qPrintable(messages));
}

// Needs no GUI application object, so the engine itself is tested without a display as well.
QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
