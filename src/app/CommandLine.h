#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// The editor's command line: --help, --version and one optional image, named by a path or by a
// file:// URL as some file managers pass it. Further arguments are ignored.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    static void addOptions(QCommandLineParser &parser);
    // Whether the arguments ask only for text (--help, --version), which needs no display.
    static bool asksForTextOnly(const QStringList &arguments);
    // The absolute path of the image the first positional argument names, or an empty string when
    // there is none or it names no existing file.
    static QString imagePath(const QStringList &positionalArguments);
};
