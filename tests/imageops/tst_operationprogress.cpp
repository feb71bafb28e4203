// Progress and cancel of the image operations: with a progress an operation gives the same result
// as without, its progress rises to 1; cancelled, before or while it runs, it ends with
// OperationCancelled and gives nothing; other threads' operations are not disturbed.

#include "Fixtures.h"
#include "FloodFill.h"
#include "ImageResize.h"
#include "MagickBridge.h"
#include "OperationProgress.h"

#include <Magick++.h>
#include <QElapsedTimer>
#include <QPainter>
#include <QtTest>

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace {

using Operation = MagickBridge::Operation;

struct OperationCase
{
    const char *name;
    Operation operation;
};

// cancelMidwayStopsTheLibrary_data() picks entries by position (1 blur, 5 charcoalDrawing, 7
// swirl, 9 implode), so a new entry belongs at the end, or those numbers have to change with it.
const OperationCase operationCases[] = {
    {"soften", &MagickBridge::soften},
    {"blur", &MagickBridge::blur},
    {"sharpen", &MagickBridge::sharpen},
    {"reinforce", &MagickBridge::reinforce},
    {"oilPaint", &MagickBridge::oilPaint},
    {"charcoalDrawing", &MagickBridge::charcoalDrawing},
    {"solarize", &MagickBridge::solarize},
    {"swirl", &MagickBridge::swirl},
    {"wave", &MagickBridge::wave},
    {"implode", &MagickBridge::implode},
    {"grayScale", &MagickBridge::grayScale},
    {"flipHorizontal", &MagickBridge::flipHorizontal},
    {"flipVertical", &MagickBridge::flipVertical},
    {"rotateClockwise", &MagickBridge::rotateClockwise},
    {"rotateCounterClockwise", &MagickBridge::rotateCounterClockwise},
};

// A photo-sized picture with some structure, for operations long enough to cancel midway.
const QImage &bigImage()
{
    // Built once, on the first call, by whichever thread makes it; other callers wait until it is
    // ready. They share the one image of 48 million bytes by reference.
    static const QImage image = [] {
        QImage result(4000, 3000, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < result.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
            // qRgb() sets alpha to 255, for which premultiplied and straight values are equal.
            // Pixel (300, 5) gets red 300 & 255 = 44, green 5 and blue (300 ^ 5) & 255 = 41.
            for (int x = 0; x < result.width(); ++x)
                line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        return result;
    }();
    return image;
}

enum class Outcome
{
    Finished,
    Cancelled,
    OtherError
};

// Turns the ending of a call into a value, which a worker thread can hand back. The cancel type is
// caught first: were it derived from std::exception, the general handler would otherwise take it.
// Anything else thrown passes through, and on a worker thread that ends the program.
template <typename Call> Outcome outcomeOf(Call call)
{
    try {
        call();
        return Outcome::Finished;
    } catch (const OperationProgress::OperationCancelled &) {
        return Outcome::Cancelled;
    } catch (const std::exception &) {
        return Outcome::OtherError;
    }
}

// Runs `call` on another thread; meanwhile samples the progress every millisecond, and cancels
// once it passes `cancelAt` (never when above 1). Returns the outcome; `samples` receives the
// fractions seen.
template <typename Call>
Outcome runWatched(OperationProgress &progress, Call call, double cancelAt,
                   std::vector<double> *samples, double *fractionAtCancel = nullptr)
{
    std::atomic<bool> done{false};
    // Not atomic: the worker writes it before it sets done, and it is read here only after join(),
    // which orders the two.
    Outcome outcome = Outcome::Finished;
    std::thread worker([&] {
        outcome = outcomeOf(call);
        done = true;
    });
    bool cancelled = false;
    while (!done) {
        const double fraction = progress.fraction();
        samples->push_back(fraction);
        // The cancel is sent once, so the fraction noted is the first one seen at or above the
        // threshold. With 0.1, samples of 0.04, 0.12 and 0.15 cancel at 0.12; before the operation
        // reports anything the fraction is negative and cancels nothing.
        if (!cancelled && fraction >= cancelAt) {
            if (fractionAtCancel)
                *fractionAtCancel = fraction;
            progress.cancel();
            cancelled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    // Taken after the join, so the last sample is the final state even when the worker ended
    // before the loop first looked. The vector is therefore never empty, and callers may use
    // back().
    samples->push_back(progress.fraction());
    return outcome;
}

// Tells whether the known fractions never fall. Equal neighbours are fine, and a negative value is
// skipped without resetting the comparison: -1, 0.2, 0.2, 0.5 passes, and 0.5, -1, 0.4 fails.
bool nonDecreasing(const std::vector<double> &samples)
{
    double last = -1;
    for (double value : samples) {
        if (value < 0)
            continue; // unknown amounts (before the operation reports) are allowed
        if (value < last)
            return false;
        last = value;
    }
    return true;
}

} // namespace

class TestOperationProgress : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order declared here. This one has to stay first, because it
    // needs a process in which no other test has called MagickBridge::instance() yet.
    void instanceIsMadeOnceAcrossThreads();
    void sameResultWithProgress_data();
    void sameResultWithProgress();
    void scopeRoutesOnlyItsThread();
    void preCancelledOperationGivesNothing_data();
    void preCancelledOperationGivesNothing();
    void preCancelledFillAndRegionGiveNothing();
    void fillAndRegionWithProgress();
    void progressRisesDuringLongFilter();
    void cancelMidwayStopsTheLibrary_data();
    void cancelMidwayStopsTheLibrary();
    void libraryStillWorksAfterCancel();
    void otherThreadsOperationsAreUndisturbed();
    void libraryErrorStaysLibraryError();
    void resizeWithProgress();
};

void TestOperationProgress::instanceIsMadeOnceAcrossThreads()
{
    // The first calls in this process, from several threads at once.
    std::vector<MagickBridge *> seen(8, nullptr);
    // Holds the threads back until all eight exist, so that their first calls fall close together.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector is never resized, so the writes need
    // no lock. The index is captured by value, as the loop changes it while threads run.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = MagickBridge::instance();
        });
    go = true;
    for (std::thread &t : threads)
        t.join();
    for (MagickBridge *bridge : seen)
        QCOMPARE(bridge, MagickBridge::instance());
    // And an operation run on another thread works.
    QImage result;
    std::thread([&] { result = MagickBridge::instance()->blur(sampleImage()); }).join();
    QCOMPARE(result, MagickBridge::instance()->blur(sampleImage()));
}

void TestOperationProgress::sameResultWithProgress_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(operationCases)); ++i)
        QTest::newRow(operationCases[i].name) << i;
}

void TestOperationProgress::sameResultWithProgress()
{
    QFETCH(int, index);
    const Operation operation = operationCases[index].operation;
    MagickBridge *bridge = MagickBridge::instance();
    const QImage source = sampleImage();
    const QImage plain = (bridge->*operation)(source);
    OperationProgress progress;
    const QImage withProgress = bridge->apply(operation, source, &progress);
    QCOMPARE(withProgress.format(), plain.format());
    QCOMPARE(withProgress, plain);
    QCOMPARE(progress.fraction(), 1.0);
    QVERIFY(!MagickBridge::currentProgress());
}

void TestOperationProgress::scopeRoutesOnlyItsThread()
{
    OperationProgress outer;
    OperationProgress inner;
    QVERIFY(!MagickBridge::currentProgress());
    {
        MagickBridge::ProgressScope a(&outer);
        QCOMPARE(MagickBridge::currentProgress(), &outer);
        {
            MagickBridge::ProgressScope b(&inner);
            QCOMPARE(MagickBridge::currentProgress(), &inner);
            // Starts as non-null, so the null checked below can only come from the other thread,
            // where no scope was opened.
            OperationProgress *elsewhere = &outer;
            std::thread([&] { elsewhere = MagickBridge::currentProgress(); }).join();
            QCOMPARE(elsewhere, nullptr);
            // A direct call without apply(): it finds its progress through the innermost scope of
            // this thread, so inner reaches 1 and outer stays negative.
            MagickBridge::instance()->blur(sampleImage(40, 30));
        }
        QCOMPARE(MagickBridge::currentProgress(), &outer);
    }
    QVERIFY(!MagickBridge::currentProgress());
    QCOMPARE(inner.fraction(), 1.0);
    QVERIFY(outer.fraction() < 0); // nothing ran in the outer scope itself
}

void TestOperationProgress::preCancelledOperationGivesNothing_data()
{
    sameResultWithProgress_data();
}

// Covers the whole table, since even the short flips must notice the cancel. The result starts out
// null and the exception leaves before the assignment, so it stays null.
void TestOperationProgress::preCancelledOperationGivesNothing()
{
    QFETCH(int, index);
    const Operation operation = operationCases[index].operation;
    OperationProgress progress;
    progress.cancel();
    QImage result;
    const Outcome outcome = outcomeOf(
        [&] { result = MagickBridge::instance()->apply(operation, sampleImage(), &progress); });
    QCOMPARE(int(outcome), int(Outcome::Cancelled));
    QVERIFY(result.isNull());
}

void TestOperationProgress::preCancelledFillAndRegionGiveNothing()
{
    OperationProgress progress;
    progress.cancel();
    // The fill and the region take more than an image, so they do not fit apply(); the scope hands
    // them the progress instead. The lambdas must run on this thread, where the scope is set.
    MagickBridge::ProgressScope scope(&progress);
    QCOMPARE(int(outcomeOf([] {
                 MagickBridge::instance()->floodFill(sampleImage(), QPoint(5, 5), Qt::blue);
             })),
             int(Outcome::Cancelled));
    QCOMPARE(int(outcomeOf([] {
                 MagickBridge::instance()->selectColorRegion(sampleImage(), QPoint(5, 5), 10, true);
             })),
             int(Outcome::Cancelled));
}

void TestOperationProgress::fillAndRegionWithProgress()
{
    const QImage source = sampleImage();
    MagickBridge *bridge = MagickBridge::instance();
    const QImage filled = bridge->floodFill(source, QPoint(150, 150), Qt::blue);
    const QPolygon outline = bridge->selectColorRegion(source, QPoint(150, 150), 20, true);
    OperationProgress fillProgress;
    OperationProgress regionProgress;
    QCOMPARE(FloodFill::fill(source, QPoint(150, 150), Qt::blue, &fillProgress), filled);
    QCOMPARE(FloodFill::selectRegion(source, QPoint(150, 150), 20, true, &regionProgress), outline);
    QCOMPARE(fillProgress.fraction(), 1.0);
    QCOMPARE(regionProgress.fraction(), 1.0);

    // Cancelled midway through a large fill of a comb of one-pixel teeth: millions of segments.
    QImage comb(4000, 3000, QImage::Format_ARGB32);
    comb.fill(Qt::white);
    // Row 0 stays white and joins the teeth, which are the even columns below it. A fill from (0,
    // 0) has to go down 2000 separate teeth of 2999 rows each, 5998000 pixels in runs of one.
    for (int y = 1; y < comb.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(comb.scanLine(y));
        for (int x = 1; x < comb.width(); x += 2)
            line[x] = qRgb(0, 0, 0);
    }
    QElapsedTimer whole;
    whole.start();
    FloodFill::fill(comb, QPoint(0, 0), Qt::red);
    const qint64 wholeTime = whole.elapsed();
    OperationProgress combProgress;
    std::thread canceller([&] {
        // A tenth of the time just measured on this machine, so the delay follows its speed: a
        // fill that took 500 ms is cancelled after 50.
        std::this_thread::sleep_for(std::chrono::milliseconds(wholeTime / 10));
        combProgress.cancel();
    });
    QElapsedTimer cancelled;
    cancelled.start();
    const Outcome outcome =
        outcomeOf([&] { FloodFill::fill(comb, QPoint(0, 0), Qt::red, &combProgress); });
    const qint64 cancelledTime = cancelled.elapsed();
    // Joined ahead of the comparison, because a failing QCOMPARE returns at once and a std::thread
    // destroyed while still joinable ends the program.
    canceller.join();
    QCOMPARE(int(outcome), int(Outcome::Cancelled));
    qInfo("whole fill %lld ms, cancelled after %lld ms", wholeTime, cancelledTime);
}

void TestOperationProgress::progressRisesDuringLongFilter()
{
    OperationProgress progress;
    std::vector<double> samples;
    QImage result;
    const Outcome outcome = runWatched(
        progress,
        [&] {
            result = MagickBridge::instance()->apply(&MagickBridge::blur, bigImage(), &progress);
        },
        2.0, &samples);
    QCOMPARE(int(outcome), int(Outcome::Finished));
    QCOMPARE(result.size(), bigImage().size());
    QVERIFY(nonDecreasing(samples));
    QCOMPARE(samples.back(), 1.0);
    // Counts samples well inside the range. A progress that jumped from 0 to 1 would pass the
    // checks above but not this one.
    int between = 0;
    for (double value : samples)
        between += value > 0.05 && value < 0.95;
    QVERIFY2(between >= 3, qPrintable(QStringLiteral("only %1 samples in between").arg(between)));
}

void TestOperationProgress::cancelMidwayStopsTheLibrary_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("blur") << 1;
    QTest::newRow("charcoalDrawing") << 5;
    QTest::newRow("swirl") << 7;
    QTest::newRow("implode") << 9;
}

void TestOperationProgress::cancelMidwayStopsTheLibrary()
{
    QFETCH(int, index);
    const Operation operation = operationCases[index].operation;
    OperationProgress progress;
    std::vector<double> samples;
    // Stays at -1 when no cancel was sent, and the range check below then fails.
    double atCancel = -1;
    QImage result;
    // Cancelled once the library has reported its first progress (beyond handing the pixels over).
    const Outcome outcome = runWatched(
        progress,
        [&] { result = MagickBridge::instance()->apply(operation, bigImage(), &progress); }, 0.1,
        &samples, &atCancel);
    QCOMPARE(int(outcome), int(Outcome::Cancelled));
    QVERIFY(result.isNull());
    QVERIFY(atCancel >= 0.1 && atCancel < 1.0);
    // It stopped early: the progress never got to the end.
    QVERIFY2(samples.back() < 0.9, qPrintable(QString::number(samples.back())));
    qInfo("cancelled at %.3f, stopped at %.3f", atCancel, samples.back());
}

// Runs after the cancel tests in declaration order, so a state they left behind in the library
// would show here, first in calls without a progress and then in one with.
void TestOperationProgress::libraryStillWorksAfterCancel()
{
    const QImage source = sampleImage();
    for (const OperationCase &c : operationCases) {
        const QImage result = (MagickBridge::instance()->*c.operation)(source);
        QVERIFY2(!result.isNull(), c.name);
    }
    OperationProgress progress;
    QCOMPARE(MagickBridge::instance()->apply(&MagickBridge::swirl, source, &progress),
             MagickBridge::instance()->swirl(source));
}

void TestOperationProgress::otherThreadsOperationsAreUndisturbed()
{
    const QImage small = sampleImage(120, 80);
    const QImage expected = MagickBridge::instance()->blur(small);
    OperationProgress progress;
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> runs{0};
    // Without a progress, on another thread, while an operation with one is cancelled.
    std::thread other([&] {
        while (!stop) {
            // A wrong picture and an early end each count once: a mismatch still leaves the
            // outcome at Finished, and an exception skips the increment inside the lambda.
            if (outcomeOf([&] {
                    if (MagickBridge::instance()->blur(small) != expected)
                        ++wrong;
                }) != Outcome::Finished)
                ++wrong;
            ++runs;
        }
    });
    std::vector<double> samples;
    const Outcome outcome = runWatched(
        progress,
        [&] { MagickBridge::instance()->apply(&MagickBridge::blur, bigImage(), &progress); }, 0.1,
        &samples);
    // A few more after the cancel.
    const int after = runs + 3;
    // The first run to finish may have begun before the cancel took effect, so waiting for three
    // guarantees two that began after it.
    while (runs < after)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    other.join();
    QCOMPARE(int(outcome), int(Outcome::Cancelled));
    QCOMPARE(wrong.load(), 0);
    QVERIFY(runs > 0);
}

void TestOperationProgress::libraryErrorStaysLibraryError()
{
    MagickBridge::instance();
    const auto previous = MagickLib::GetMagickResourceLimit(MagickLib::WidthResource);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, 10);
    OperationProgress progress;
    const Outcome outcome = outcomeOf([&] {
        MagickBridge::instance()->apply(&MagickBridge::blur, sampleImage(40, 30), &progress);
    });
    // Restored before the comparison, which returns from the function on failure; the limit holds
    // for the whole process and would break the tests that follow.
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, previous);
    QCOMPARE(int(outcome), int(Outcome::OtherError));
}

void TestOperationProgress::resizeWithProgress()
{
    const QImage source = sampleImage();
    OperationProgress progress;
    const QImage resized = ImageResize::resized(source, QSize(517, 93), &progress);
    // From 300 x 200 the width grows and the height shrinks, neither by a whole factor, and the
    // result must still equal Qt's nearest neighbour pixel for pixel.
    QCOMPARE(resized, source.scaled(QSize(517, 93), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QCOMPARE(progress.fraction(), 1.0);

    OperationProgress cancelled;
    cancelled.cancel();
    QImage result;
    QCOMPARE(
        int(outcomeOf([&] { result = ImageResize::resized(source, QSize(50, 50), &cancelled); })),
        int(Outcome::Cancelled));
    QVERIFY(result.isNull());
}

QTEST_GUILESS_MAIN(TestOperationProgress)
#include "tst_operationprogress.moc"
