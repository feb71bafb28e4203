/*
 * Collects benchmark results while they are being printed and afterwards judges them against
 * performance goals. ReportRuns files each usable result under its registered name and passes
 * everything on to the console reporter; printGoals then looks the names up and prints one row per
 * goal. Time goals compare two benchmarks as a ratio, amount goals compare one counter with a
 * fixed limit. Goals come from tables in printGoals and from two lists shared by the whole
 * process, which registration code fills through addTimeGoal and addAmountGoal. Those calls and
 * the benchmark runs have to come before printGoals, since it sees only what has been recorded by
 * then.
 */
#include "GoalReporter.h"

#include <QThread>

#include <cmath>
#include <cstdio>

// Called by the benchmark library with batches of finished runs, so figures build up over several
// calls. A name reported again overwrites the earlier seconds and the counters of the same name.
void GoalReporter::ReportRuns(const std::vector<Run> &reports)
{
    for (const Run &run : reports) {
        // With repetitions, the individual runs, the mean and the deviation are passed over and
        // the median alone is kept. Without repetitions there is no median, so the single run
        // stands in for it.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        // Figures are known by their registered names, without what the run options add
        // ("/iterations:20", "/repeats:1", "/real_time").
        std::string name;
        // The name is taken apart at its slashes and rebuilt from the parts worth keeping:
        // "Op/blur/4000x3000/real_time" becomes "Op/blur/4000x3000". Goals have to be written in
        // this shortened form to be found.
        std::string rest = run.run_name.str();
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            const std::string part = rest.substr(0, slash);
            // The last part needs its own case: npos + 1 wraps round to 0, so substr would return
            // the whole rest again and the loop would not end.
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            // Any part with a colon is dropped, so a registered name must not carry meaning in
            // such a part: two benchmarks differing only there would share one figure.
            if (part == "real_time" || part.find(':') != std::string::npos)
                continue;
            name += (name.empty() ? "" : "/") + part;
        }
        Figure &f = figures[name];
        // The adjusted time is per iteration in the run's own unit. Dividing by the unit's
        // multiplier gives seconds, so 12 ms becomes 12 / 1000 = 0.012, and benchmarks registered
        // with different units can be compared.
        f.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto &counter : run.counters)
            f.counters[counter.first] = counter.second.value;
    }
    // The base class gets the full batch, including the runs skipped above, so the console table
    // is the usual one.
    ConsoleReporter::ReportRuns(reports);
}

// Returns null for a benchmark that was not run, for instance because a filter on the command line
// left it out. The pointer leads into the map itself and is owned by the reporter.
const GoalReporter::Figure *GoalReporter::figure(const std::string &name) const
{
    const auto found = figures.find(name);
    return found == figures.end() ? nullptr : &found->second;
}

namespace {

// A goal on the ratio measured / (factor * baseline), which holds up to and including the limit.
// Both names must be in the shortened form that ReportRuns stores.
struct TimeGoal
{
    std::string what;
    std::string measured;
    // The measured time is compared with `factor` times this baseline.
    std::string baseline;
    // Weighs the baseline when the measured work equals several of it. With factor 2, a 10 ms copy
    // and a 30 ms undo + redo give 30 / (2 * 10) = 1.5.
    double factor;
    double limit;
    // A figure for comparison, not a goal.
    bool informational = false;
};

// A goal on one user counter of one benchmark, in absolute terms and without a baseline. The unit
// is only printed; no conversion follows from it.
struct AmountGoal
{
    std::string what;
    std::string benchmark;
    std::string counter;
    std::string unit;
    double limit;
};

// A static inside the function is built on first use, so goals can be added at any point of
// start-up, whatever the order in which other globals are initialised. Callers get the list itself
// and append to it.
std::vector<TimeGoal> &addedTimeGoals()
{
    static std::vector<TimeGoal> goals;
    return goals;
}

std::vector<AmountGoal> &addedAmountGoals()
{
    static std::vector<AmountGoal> goals;
    return goals;
}

} // namespace

// Needs no reporter object, so goals can be added while benchmarks are registered. Names are not
// checked here: a misspelt one matches no figure and its row is silently left out of the table.
// Goals added this way are always judged, because informational keeps its default.
void GoalReporter::addTimeGoal(const std::string &what, const std::string &measured,
                               const std::string &baseline, double factor, double limit)
{
    addedTimeGoals().push_back({what, measured, baseline, factor, limit});
}

// The benchmark, counter and unit are all strings, so swapping them still compiles. The counter
// must be spelt as the benchmark sets it in state.counters, such as "ms" in PreviewStep.
void GoalReporter::addAmountGoal(const std::string &what, const std::string &benchmark,
                                 const std::string &counter, const std::string &unit, double limit)
{
    addedAmountGoals().push_back({what, benchmark, counter, unit, limit});
}

// Puts the goals together, then prints those whose figures exist. A partial run therefore gives a
// shorter table instead of failures, and a missing row says nothing about whether its goal holds.
void GoalReporter::printGoals() const
{
    const char *filters[] = {"soften",          "blur",     "sharpen", "reinforce", "oilPaint",
                             "charcoalDrawing", "solarize", "swirl",   "wave",      "implode",
                             "grayScale"};
    // Rows give the text, measured name, baseline name, factor and limit. Where one operation is
    // compared on two image sizes, the limit says that its cost must hardly depend on the image:
    // 4000x3000 has 60 times the pixels of 500x400, yet only 1.5 times the time is allowed.
    std::vector<TimeGoal> goals = {
        {"brush move, 4000x3000 against 500x400", "BrushMove/4000x3000", "BrushMove/500x400", 1,
         1.5},
        {"line preview move, 4000x3000 against 500x400", "LinePreviewMove/4000x3000",
         "LinePreviewMove/500x400", 1, 1.5},
        {"selection frame move, 4000x3000 against 500x400", "SelectionFrameMove/4000x3000",
         "SelectionFrameMove/500x400", 1, 1.5},
        {"spray tick, 4000x3000 against 500x400 (no goal of its own)", "SprayTick/4000x3000",
         "SprayTick/500x400", 1, 1.5},
        {"brush's first move after a whole-image step against a later move",
         "BrushFirstMove/4000x3000", "BrushMove/4000x3000", 1, 3},
        {"brush's release against a move", "BrushRelease/4000x3000", "BrushMove/4000x3000", 1, 3},
        {"line's first move after a whole-image step against a later move",
         "LineFirstMove/4000x3000", "LinePreviewMove/4000x3000", 1, 3},
        {"selection's first move after a whole-image step against a later move",
         "SelectionFirstMove/4000x3000", "SelectionFrameMove/4000x3000", 1, 3},
        {"brush move at 25 % against the same at 100 %", "BrushMoveAt25/4000x3000",
         "BrushMove/4000x3000", 1, 2},
        {"brush move, 10000x10000 against 500x400", "BrushMove/10000x10000", "BrushMove/500x400", 1,
         1.5},
        {"brush's first move on 10000x10000 against a later move", "BrushFirstMove/10000x10000",
         "BrushMove/10000x10000", 1, 3},
        {"brush's release on 10000x10000 against a move", "BrushRelease/10000x10000",
         "BrushMove/10000x10000", 1, 3},
        {"line's first move on 10000x10000 against a later move", "LineFirstMove/10000x10000",
         "LinePreviewMove/10000x10000", 1, 3},
        {"selection's first move on 10000x10000 against a later move",
         "SelectionFirstMove/10000x10000", "SelectionFrameMove/10000x10000", 1, 3},
        {"brush's first move, 10000x10000 against 500x400", "BrushFirstMove/10000x10000",
         "BrushFirstMove/500x400", 1, 1.5},
        {"line's first move, 10000x10000 against 500x400", "LineFirstMove/10000x10000",
         "LineFirstMove/500x400", 1, 1.5},
        {"selection's first move, 10000x10000 against 500x400", "SelectionFirstMove/10000x10000",
         "SelectionFirstMove/500x400", 1, 1.5},
        {"fit-to-view repaint of 10000x10000 against composing it whole at 100 %",
         "FitViewRepaint/10000x10000", "ComposeWholeImage/10000x10000", 1, 0.6},
    };
    // Both names are built from the same filter name, so each entry of the array needs a benchmark
    // under "Op/" and one under "Magick/".
    for (const char *filter : filters)
        goals.push_back({std::string(filter) + " through the bridge against the bare library call",
                         std::string("Op/") + filter + "/4000x3000",
                         std::string("Magick/") + filter + "/4000x3000", 1, 1.5});
    // A limit below 1 asks the measured side to be the faster one: if the library's blur takes 200
    // ms, handing the pixels over and back may take 100 ms.
    for (const char *filter : {"blur", "oilPaint", "charcoalDrawing"})
        goals.push_back(
            {std::string("handing the pixels over and back against the library's ") + filter,
             "HandOver/4000x3000", std::string("Magick/") + filter + "/4000x3000", 1, 0.5});
    goals.push_back({"the project's swirl against the library's blur", "Op/swirl/4000x3000",
                     "Op/blur/4000x3000", 1, 1.2});
    goals.push_back({"blur with a progress and cancel checks against without",
                     "OpWithProgress/blur/4000x3000", "Op/blur/4000x3000", 1, 1.1});
    goals.push_back({"blur run by a worker into the document against the bare bridge call",
                     "WorkerBlur/4000x3000", "Op/blur/4000x3000", 1, 1.1});
    goals.push_back({"flip horizontal against QImage::copy", "Op/flipHorizontal/4000x3000",
                     "ImageCopy/4000x3000", 1, 1.3});
    goals.push_back({"flip vertical against QImage::copy", "Op/flipVertical/4000x3000",
                     "ImageCopy/4000x3000", 1, 1.3});
    goals.push_back({"rotate CW against QImage::copy", "Op/rotateClockwise/4000x3000",
                     "ImageCopy/4000x3000", 1, 2});
    goals.push_back({"rotate CCW against QImage::copy", "Op/rotateCounterClockwise/4000x3000",
                     "ImageCopy/4000x3000", 1, 2});
    // Two image copies are the baseline here, so factor 2 and limit 2 together allow the time of
    // four copies.
    goals.push_back({"whole-image undo + redo against 2 QImage::copy",
                     "WholeImageUndoRedo/4000x3000", "ImageCopy/4000x3000", 2, 2});
    goals.push_back({"undo of a whole-image step from the undo cache file against QImage::copy",
                     "UndoFromCache/4000x3000", "ImageCopy/4000x3000", 1, 3});
    goals.push_back({"stroke undo + redo against copying its pixels and repainting, twice",
                     "StrokeUndoRedo/4000x3000", "StrokeCopyAndRepaint/4000x3000", 1, 2});
    // The names for opening, loading and saving files must match those put together in
    // registerFileBenchmarks: kind, format label, slash, size.
    goals.push_back(
        {"open PNG against QImageReader", "OpenPNG/4000x3000", "ReaderPNG/4000x3000", 1, 1.1});
    goals.push_back({"load PNG through the sandbox against decoding in the editor",
                     "LoadPNG/4000x3000", "DecodePNG/4000x3000", 1, 1.1});
    goals.push_back({"load JPEG through the sandbox against decoding in the editor",
                     "LoadJPEG/4000x3000", "DecodeJPEG/4000x3000", 1, 1.1});
    goals.push_back({"save PNG against QSaveFile + QImageWriter", "SavePNG/4000x3000",
                     "WriterPNG/4000x3000", 1, 1.1});
    goals.push_back(
        {"open JPEG against QImageReader", "OpenJPEG/4000x3000", "ReaderJPEG/4000x3000", 1, 1.1});
    goals.push_back({"save JPEG against QSaveFile + QImageWriter", "SaveJPEG/4000x3000",
                     "WriterJPEG/4000x3000", 1, 1.1});
    goals.push_back(
        {"bucket fill against QImage::fill", "FloodFill/4000x3000", "ImageFill/4000x3000", 1, 10});
    goals.push_back({"wand region search against QImage::fill", "WandSearch/4000x3000",
                     "ImageFill/4000x3000", 1, 15});
    goals.push_back({"bucket fill on an opened RGB32 photo against QImage::fill",
                     "FloodFillPhoto/4000x3000", "ImageFill/4000x3000", 1, 6});
    // The closing true marks the row as informational: its ratio and limit are printed, but no
    // verdict.
    goals.push_back({"  (for comparison: wand on an opened RGB32 photo against QImage::fill)",
                     "WandSearchPhoto/4000x3000", "ImageFill/4000x3000", 1, 15, true});
    goals.push_back({"  (for comparison: bucket fill against QImage::fill of a shared image)",
                     "FloodFill/4000x3000", "ImageFillShared/4000x3000", 1, 10, true});
    goals.push_back({"  (for comparison: wand against QImage::fill of a shared image)",
                     "WandSearch/4000x3000", "ImageFillShared/4000x3000", 1, 15, true});
    goals.push_back({"a filter inside a selection against the same filter on the whole image",
                     "FilterInSelection/4000x3000", "FilterWhole/4000x3000", 1, 1.2});
    goals.push_back({"contract a selection by 20 px against QImage::copy", "ContractBy20/4000x3000",
                     "ImageCopy/4000x3000", 1, 10});
    goals.push_back({"expand a selection by 20 px against QImage::copy", "ExpandBy20/4000x3000",
                     "ImageCopy/4000x3000", 1, 10});
    goals.push_back({"fit-to-view repaint against composing the whole image at 100 %",
                     "FitViewRepaint/4000x3000", "ComposeWholeImage/4000x3000", 1, 0.6});

    // The preview is computed for the fitted view, so a step on the large image is held to 1.5
    // times a step on the small one.
    for (const char *preview : {"PreviewBrightContrast", "PreviewHueSaturation", "PreviewLevels"})
        goals.push_back({std::string(preview) + " step, fitted 4000x3000 against 500x400",
                         std::string(preview) + "/4000x3000", std::string(preview) + "/500x400", 1,
                         1.5});
    goals.push_back(
        {"  (for comparison: the fitted view's repaint alone, 4000x3000 against 500x400)",
         "FittedRepaint/4000x3000", "FittedRepaint/500x400", 1, 1.5, true});
    for (const char *adjustment : {"negative", "brightnessStep", "gammaStep", "levels"})
        goals.push_back({std::string(adjustment) + " against QImage::copy",
                         std::string("Adjust/") + adjustment + "/4000x3000", "ImageCopy/4000x3000",
                         1, 2});
    goals.push_back({"autoLevels against QImage::copy", "Adjust/autoLevels/4000x3000",
                     "ImageCopy/4000x3000", 1, 3});
    // The editor's adjustments and the library's calls go by different names, so they are paired
    // here instead of sharing one list as the filters do.
    const std::pair<const char *, const char *> againstLibrary[] = {{"negative", "negate"},
                                                                    {"gammaStep", "gamma"},
                                                                    {"levels", "level"},
                                                                    {"autoLevels", "normalize"},
                                                                    {"hueSaturation", "modulate"}};
    for (const auto &[mine, theirs] : againstLibrary)
        goals.push_back(
            {std::string("  (for comparison: ") + mine + " against the library's " + theirs + ")",
             std::string("Adjust/") + mine + "/4000x3000",
             std::string("AdjustMagick/") + theirs + "/4000x3000", 1, 1, true});

    // Time per file on every core, times the cores, against one worker's: at most 1 / 0.6.
    const double cores = std::max(1, QThread::idealThreadCount());
    // Rearranged so that the ratio is 1 when the work scales perfectly. On 8 cores the factor is 4
    // / 8 = 0.5: if one worker's batch takes 10 s, the other should ideally take 5 s, and the
    // limit of about 1.67 allows 8.3 s. Keeping cores at 1 or more protects the division.
    goals.push_back({"batch on every core against one worker, per file, times the cores",
                     "BatchAllCores", "BatchOneThread", (64.0 / 16.0) / cores, 1 / 0.6});

    // Rows give the text, benchmark, counter, unit and limit. One benchmark may serve several
    // goals through different counters, as the history of 50 steps does with "MB" and "stall_ms".
    std::vector<AmountGoal> amounts = {
        {"batch heap growth against (workers + 2) decoded images", "BatchAllCores", "of_budget",
         "of the budget", 1},
        {"100 strokes of at most 64x64 add to memory", "HistoryOf100Strokes/4000x3000", "MB", "MB",
         2},
        {"a whole-image step adds to memory", "WholeImageStep/4000x3000", "copies", "image copies",
         1},
        {"RAM held by 50 whole-image steps with a 512 MB budget",
         "HistoryOf50WholeImageSteps/4000x3000", "MB", "MB", 512},
        {"longest stall of the window while 50 whole-image steps go to the undo file",
         "HistoryOf50WholeImageSteps/4000x3000", "stall_ms", "ms", 50},
        {"marching ants' tick with its repaint", "AntsTick/4000x3000", "ms", "ms", 2},
        {"longest stall of the window while a worker blurs", "WorkerBlur/4000x3000", "stall_ms",
         "ms", 50},
        {"longest stall of the window while a worker saves a PNG", "WorkerSavePNG/4000x3000",
         "stall_ms", "ms", 50},
        {"longest stall of the window while a copy for recovery is written",
         "WorkerAutosave/4000x3000", "stall_ms", "ms", 50},
        {"longest stall of the window while the bucket fills nearly all of it",
         "FloodFill/4000x3000", "stall_ms", "ms", 50},
        {"a Bright/Contrast preview step on the fitted 4000x3000",
         "PreviewBrightContrast/4000x3000", "ms", "ms", 30},
        {"a Hue/Saturation preview step on the fitted 4000x3000", "PreviewHueSaturation/4000x3000",
         "ms", "ms", 30},
        {"a Levels preview step on the fitted 4000x3000", "PreviewLevels/4000x3000", "ms", "ms",
         30},
    };

    // The added goals are copied behind the built-in ones, and the shared lists stay unchanged, so
    // printing twice does not double any row.
    goals.insert(goals.end(), addedTimeGoals().begin(), addedTimeGoals().end());
    amounts.insert(amounts.end(), addedAmountGoals().begin(), addedAmountGoals().end());

    std::printf("\nGoals (medians of this run)\n");
    std::printf("%-72s %10s %8s  %s\n", "goal", "measured", "limit", "");
    for (const TimeGoal &goal : goals) {
        const Figure *measured = figure(goal.measured);
        const Figure *baseline = figure(goal.baseline);
        // Besides missing figures, this leaves out a baseline of zero, which would make the
        // division below meaningless.
        if (!measured || !baseline || baseline->seconds <= 0)
            continue;
        const double ratio = measured->seconds / (goal.factor * baseline->seconds);
        // The verdict uses the unrounded ratio, so 1.5004 is printed as 1.500x and still misses a
        // limit of 1.5. The x takes one column, which is why the widths are one less than in the
        // heading.
        std::printf("%-72s %9.3fx %7.2fx  %s\n", goal.what.c_str(), ratio, goal.limit,
                    goal.informational    ? ""
                    : ratio <= goal.limit ? "ok"
                                          : "MISSED");
    }
    for (const AmountGoal &goal : amounts) {
        const Figure *f = figure(goal.benchmark);
        // The counter is looked for first because at() throws when the key is absent.
        if (!f || !f->counters.count(goal.counter))
            continue;
        // For a limit of 1, a value of 1.004 rounds to 100 hundredths and holds, while 1.006
        // rounds to 101 and misses. The row shows three decimals, so the part rounded away can
        // still be seen.
        const double value = f->counters.at(goal.counter);
        // Judged to the two decimals the limit is given in: a step's few bytes of bookkeeping
        // are not a copy of the image.
        const bool holds = std::round(value * 100) <= std::round(goal.limit * 100);
        std::printf("%-72s %10.3f %8.2f  %s (%s)\n", goal.what.c_str(), value, goal.limit,
                    holds ? "ok" : "MISSED", goal.unit.c_str());
    }
}
