/*
 * Turns the program's arguments into work: it declares the options, prints the operation list,
 * starts a batch and resolves image names. The two asksFor functions scan the raw argument list,
 * so they give their answer without a parser. runBatch instead reads a parser that must already
 * have been set up by addOptions and have parsed the arguments.
 */
#include "CommandLine.h"

#include "BatchConsole.h"
#include "ImageLoader.h"
#include "LocalPath.h"
#include "OperationRegistry.h"
#include "Settings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

#include <cstdio>

void CommandLine::addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(tr("A raster image editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("image"),
                                 tr("The image files to open, one document each."),
                                 tr("[image...]"));
    parser.addOption({QStringLiteral("batch"),
                      tr("Run the batch recipe <recipe> over the images named (or the recipe's "
                         "own) without a window, and exit."),
                      tr("recipe")});
    parser.addOption({QStringLiteral("output"), tr("With --batch: the folder the results go to."),
                      tr("folder")});
    parser.addOption({QStringLiteral("threads"),
                      tr("With --batch: how many files are worked on at once, at most one per "
                         "core (every core unless given)."),
                      tr("count")});
    // Without a value name this is a plain flag; the three options above each take a value.
    parser.addOption({QStringLiteral("list-operations"),
                      tr("Print every image operation with its parameters as JSON, one a line, "
                         "and exit.")});
}

int CommandLine::listOperations()
{
    for (const OperationType &type : OperationRegistry::all()) {
        // Compact output has no line breaks inside an object, which is what keeps each operation
        // on one line.
        const QByteArray line = QJsonDocument(type.describe()).toJson(QJsonDocument::Compact);
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
    }
    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed earlier in the loop.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

bool CommandLine::asksForBatch(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        // After "--" everything is positional: in "-- --batch" the second word names an image.
        if (argument == QLatin1String("--"))
            break;
        // The equals sign is part of the prefix, so a longer word such as "--batches" does not
        // match.
        if (argument == QLatin1String("--batch") || argument.startsWith(QLatin1String("--batch=")))
            return true;
    }
    return false;
}

int CommandLine::runBatch(const QCommandLineParser &parser)
{
    // 0 means that no count was given.
    int threads = 0;
    if (parser.isSet(QStringLiteral("threads"))) {
        bool whole = false;
        threads = parser.value(QStringLiteral("threads")).toInt(&whole);
        // "4" passes; "0", "-2", "2.5" and "abc" are refused before any image is touched.
        if (!whole || threads < 1) {
            std::fputs(
                qPrintable(tr("--threads takes a whole number above 0.") + QLatin1Char('\n')),
                stderr);
            return BatchConsole::NotRun;
        }
    }
    // The sizes a batch opens and makes keep to the preferences' limits, as Open's do.
    const Settings *settings = Settings::instance();
    ImageLoader::setDefaultLimits(settings->maximumImageSide(), settings->maximumImagePixels());
    return BatchConsole::run(parser.value(QStringLiteral("batch")),
                             parser.value(QStringLiteral("output")),
                             imagePaths(parser.positionalArguments()), threads);
}

bool CommandLine::asksForTextOnly(const QStringList &arguments)
{
    // Matched as whole arguments and kept by hand: a text-only option added in addOptions needs an
    // entry here too.
    static const QStringList textOptions = {QStringLiteral("-h"),
                                            QStringLiteral("--help"),
                                            QStringLiteral("-?"),
                                            QStringLiteral("--help-all"),
                                            QStringLiteral("-v"),
                                            QStringLiteral("--version"),
                                            QStringLiteral("--list-operations")};
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (textOptions.contains(argument))
            return true;
    }
    return false;
}

QStringList CommandLine::imagePaths(const QStringList &positionalArguments)
{
    QStringList paths;
    // Taken by value, because a file URL is replaced by its path below.
    for (QString path : positionalArguments) {
        if (path.isEmpty())
            continue;
        // A file URL names a local file. Any other address is no file here and is kept as typed,
        // so that the message about it reads well; anything else, "a:b.png" too, is a path.
        if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(path);
            if (url.isLocalFile())
                path = LocalPath::fromUrl(url);
        }
        // A relative name is resolved against the current folder: "a.png" in /home/u becomes
        // "/home/u/a.png", whether or not it exists.
        paths << (path.contains(QLatin1String("://")) ? path : QFileInfo(path).absoluteFilePath());
    }
    return paths;
}
