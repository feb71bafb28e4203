/*
 * Drives a BatchRunner from the command line: the recipe is loaded, the arguments override its
 * inputs and output folder, and a local event loop runs until the last file is reported. Each
 * result arrives through a signal and becomes one line on standard error. The closing tally and
 * the exit status are taken from the runner once the loop has ended.
 */
#include "BatchConsole.h"

#include "BatchRecipe.h"
#include "BatchRunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

namespace {
void printLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}
} // namespace

int BatchConsole::run(const QString &recipePath, const QString &outputFolder,
                      const QStringList &files, int threads)
{
    BatchRecipe recipe;
    QString error;
    if (!recipe.load(recipePath, &error)) {
        printLine(tr("Cannot read the recipe %1: %2").arg(recipePath, error));
        return NotRun;
    }
    // The folder goes too, or its images would be run along with the files given.
    if (!files.isEmpty()) {
        recipe.files = files;
        recipe.folder.clear();
    }
    if (!outputFolder.isEmpty())
        recipe.outputFolder = QFileInfo(outputFolder).absoluteFilePath();
    // Without this check targetPath() would put the results beside the inputs.
    if (recipe.outputFolder.isEmpty()) {
        printLine(tr("No output folder: give one with --output."));
        return NotRun;
    }

    BatchRunner runner(recipe);
    if (threads > 0)
        runner.setThreadCount(threads);
    QEventLoop loop;
    QObject::connect(
        &runner, &BatchRunner::fileFinished, &runner,
        [](const BatchRunner::Result &result, int done, int total) {
            const QString input = QDir::toNativeSeparators(result.input);
            QString line;
            switch (result.outcome) {
            case BatchRunner::Result::Written:
                // Both paths go in by one arg() call, so a "%4" inside a file name is not taken
                // for a placeholder.
                line = tr("[%1/%2] %3 -> %4")
                           .arg(done)
                           .arg(total)
                           .arg(input, QDir::toNativeSeparators(result.output));
                break;
            case BatchRunner::Result::Skipped:
                line = tr("[%1/%2] %3 skipped: %4").arg(done).arg(total).arg(input, result.reason);
                break;
            case BatchRunner::Result::Failed:
                line = tr("[%1/%2] %3 FAILED: %4").arg(done).arg(total).arg(input, result.reason);
                break;
            case BatchRunner::Result::Cancelled:
                line = tr("[%1/%2] %3 cancelled").arg(done).arg(total).arg(input);
                break;
            }
            printLine(line);
        });
    QObject::connect(&runner, &BatchRunner::finished, &loop, &QEventLoop::quit);
    runner.start();
    // The runner drops its running flag only in a queued call, so even a batch of no files enters
    // the loop and is ended by finished().
    if (runner.isRunning())
        loop.exec();

    const int failed = runner.failures().size();
    int written = 0;
    for (const BatchRunner::Result &result : runner.results())
        written += result.outcome == BatchRunner::Result::Written;
    printLine(
        tr("%1 of %2 files written, %3 failed.").arg(written).arg(runner.total()).arg(failed));
    // Skipped files do not count against the batch; only a Failed result changes the status.
    return failed > 0 ? SomeFailed : AllWritten;
}
