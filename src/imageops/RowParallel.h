#pragma once

#include <functional>

class OperationProgress;

// Runs work over the rows of an image in bands, on all cores. Each band is a range of whole rows,
// so work that writes only its own rows needs no lock. With a `progress`, the rows done are
// reported and a cancel is checked between bands; once cancelled, no new band starts and run()
// throws OperationProgress::OperationCancelled after the bands under way have ended.
class RowParallel
{
public:
    using Band = std::function<void(int firstRow, int endRow)>;

    // `band` is called for disjoint ranges covering [0, rows), possibly on several threads at
    // once. `rowCost` is the rough cost of a row's work in table lookups of a pixel (a row of a
    // lookup table costs its width), to keep small work on one thread.
    static void run(int rows, int rowCost, OperationProgress *progress, const Band &band);
};
