/*
 * Sets up Qt, registers the benchmarks of every group, completes the command line with defaults
 * and runs what it selects through a GoalReporter, which collects the figures that the goals are
 * then checked against. Registration has to come before the run. An unknown argument ends the
 * program with 1 before anything is measured, while a missed goal leaves the exit status at 0.
 */
#include "GoalReporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

void registerCanvasBenchmarks();
void registerImageOpsBenchmarks();
void registerImageMenuBenchmarks();
void registerFileBenchmarks();
void registerWorkerBenchmarks();
void registerAdjustBenchmarks();
void registerFilterBenchmarks();
void registerSelectionBenchmarks();
void registerBatchBenchmarks();

int main(int argc, char **argv)
{
    // The canvas benchmarks paint real widgets; without a display they paint off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removes Qt's own options from argc and argv, so the argument list below is copied only
    // afterwards.
    QApplication app(argc, argv);

    registerCanvasBenchmarks();
    registerImageOpsBenchmarks();
    registerImageMenuBenchmarks();
    registerFileBenchmarks();
    registerWorkerBenchmarks();
    registerAdjustBenchmarks();
    registerFilterBenchmarks();
    registerSelectionBenchmarks();
    registerBatchBenchmarks();

    // Medians of five repetitions, without colours, unless the command line says otherwise.
    std::vector<char *> args(argv, argv + argc);
    // Compares only the beginning, so "--benchmark_repetitions=3" counts as given.
    auto given = [&](const char *flag) {
        for (char *arg : args)
            if (std::strncmp(arg, flag, std::strlen(flag)) == 0)
                return true;
        return false;
    };
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    static char plain[] = "--benchmark_color=false";
    if (!given("--benchmark_color"))
        args.push_back(plain);
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_report_aggregates_only") && !given("--benchmark_display_aggregates"))
        args.push_back(aggregatesOnly);
    // Counted before the closing null pointer is added: the program name and three defaults make
    // 4.
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
    return 0;
}
