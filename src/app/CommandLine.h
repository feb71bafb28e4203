#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// The editor's command line: --help, --version and the images to open, each named by a path or by
// a file:// URL as some file managers pass it.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    static void addOptions(QCommandLineParser &parser);
    // Whether the arguments ask only for text (--help, --version, --list-operations), which needs
    // no display.
    static bool asksForTextOnly(const QStringList &arguments);
    // Whether they ask for a batch (--batch recipe.json), which runs without a window.
    static bool asksForBatch(const QStringList &arguments);
    // Runs the batch the parsed arguments ask for; returns the exit status.
    static int runBatch(const QCommandLineParser &parser);
    // Prints every image operation's id, title and parameters as JSON, one a line; returns the
    // exit status.
    static int listOperations();
    // The images the positional arguments name, in their order, one document each: absolute
    // paths, kept also when no such file exists, so that opening it tells the user why it failed.
    // A URL that names no local file is kept as given, for the same reason; empty arguments are
    // dropped.
    static QStringList imagePaths(const QStringList &positionalArguments);
};
