/*
 * Runs a batch recipe from the command line and reports on standard error. The recipe is loaded,
 * the command line's files and output folder override its own, and a BatchRunner does the work
 * while a local event loop waits for it. Each finished file gives one line, and a summary and the
 * exit value follow.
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

// Names and reasons come from files and recipes: a control character in one (a line break, a
// terminal's escape) is shown, not obeyed, so that no line of the report can be forged. A byte
// that was no UTF-8 in a file name shows as itself too.
QString shown(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const ushort code = c.unicode();
        // A byte that was not UTF-8 is held as a lone low surrogate, 0xdc00 plus the byte: 0xdce9
        // prints as \xe9. After a high surrogate the same code is half of an ordinary character
        // and stays as it is.
        const bool loneByte =
            code >= 0xdc80 && code <= 0xdcff && (i == 0 || !text[i - 1].isHighSurrogate());
        if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            result += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control)
            result += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else if (loneByte)
            result += QStringLiteral("\\x%1").arg(code - 0xdc00, 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}
} // namespace

int BatchConsole::run(const QString &recipePath, const QString &outputFolder,
                      const QStringList &files, int threads)
{
    BatchRecipe recipe;
    QString error;
    if (!recipe.load(recipePath, &error)) {
        printLine(tr("Cannot read the recipe %1: %2").arg(shown(recipePath), shown(error)));
        return NotRun;
    }
    // Files on the command line replace the recipe's list and its folder alike, so the two sources
    // never add up.
    if (!files.isEmpty()) {
        recipe.files = files;
        recipe.folder.clear();
    }
    if (!outputFolder.isEmpty())
        recipe.outputFolder = QFileInfo(outputFolder).absoluteFilePath();
    if (recipe.outputFolder.isEmpty()) {
        printLine(tr("No output folder: give one with --output."));
        return NotRun;
    }

    BatchRunner runner(recipe);
    // Zero or a negative number keeps the runner's own thread count.
    if (threads > 0)
        runner.setThreadCount(threads);
    QEventLoop loop;
    QObject::connect(
        &runner, &BatchRunner::fileFinished, &runner,
        [](const BatchRunner::Result &result, int done, int total) {
            const QString input = shown(QDir::toNativeSeparators(result.input));
            const QString reason = shown(result.reason);
            QString line;
            switch (result.outcome) {
            case BatchRunner::Result::Written:
                // Both names go into a single arg() call, which fills its places in one pass: a
                // file called a%4.png keeps its %4 instead of having the output path put there.
                line = tr("[%1/%2] %3 -> %4")
                           .arg(done)
                           .arg(total)
                           .arg(input, shown(QDir::toNativeSeparators(result.output)));
                break;
            case BatchRunner::Result::Skipped:
                line = tr("[%1/%2] %3 skipped: %4").arg(done).arg(total).arg(input, reason);
                break;
            case BatchRunner::Result::Failed:
                line = tr("[%1/%2] %3 FAILED: %4").arg(done).arg(total).arg(input, reason);
                break;
            case BatchRunner::Result::Cancelled:
                line = tr("[%1/%2] %3 cancelled").arg(done).arg(total).arg(input);
                break;
            }
            printLine(line);
        });
    QObject::connect(&runner, &BatchRunner::finished, &loop, &QEventLoop::quit);
    runner.start();
    // A run that is already over after start() has sent its finished signal, and a quit before
    // exec() has no effect; entering the loop then would wait forever.
    if (runner.isRunning())
        loop.exec();

    const int failed = runner.failures().size();
    int written = 0;
    for (const BatchRunner::Result &result : runner.results())
        written += result.outcome == BatchRunner::Result::Written;
    printLine(
        tr("%1 of %2 files written, %3 failed.").arg(written).arg(runner.total()).arg(failed));
    // The failures alone decide the exit value, not whether the written files reach the total.
    return failed > 0 ? SomeFailed : AllWritten;
}
