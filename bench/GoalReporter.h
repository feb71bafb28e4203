#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual console table and keeps each benchmark's median (the median of the
// repetitions, or the single run without repetitions), so that the goals can be checked as ratios
// of figures measured side by side in this one run.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    GoalReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &reports) override;

    // Prints one line per goal: the measured ratio (or amount), the limit, and whether it holds.
    // Goals whose benchmarks were filtered out are left out.
    void printGoals() const;

    // Goals of a benchmark file's own, added when it registers its benchmarks and printed after
    // the ones above: the median of `measured` against `factor` times that of `baseline`, and a
    // counter of `benchmark` against an amount.
    static void addTimeGoal(const std::string &what, const std::string &measured,
                            const std::string &baseline, double factor, double limit);
    static void addAmountGoal(const std::string &what, const std::string &benchmark,
                              const std::string &counter, const std::string &unit, double limit);

private:
    struct Figure
    {
        double seconds = 0;
        std::map<std::string, double> counters;
    };

    const Figure *figure(const std::string &name) const;

    std::map<std::string, Figure> figures;
};
