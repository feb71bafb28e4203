#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

void CommandLine::addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(tr("A raster image editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("image"), tr("The image file to open."),
                                 tr("[image]"));
}

bool CommandLine::asksForTextOnly(const QStringList &arguments)
{
    static const QStringList textOptions = {QStringLiteral("-h"), QStringLiteral("--help"),
                                            QStringLiteral("-?"), QStringLiteral("--help-all"),
                                            QStringLiteral("-v"), QStringLiteral("--version")};
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (textOptions.contains(argument))
            return true;
    }
    return false;
}

QString CommandLine::imagePath(const QStringList &positionalArguments)
{
    if (positionalArguments.isEmpty())
        return QString();
    QString path = positionalArguments.first();
    // Only a file URL is taken as a URL; anything else, "a:b.png" too, is a path.
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        if (!url.isLocalFile())
            return QString();
        path = url.toLocalFile();
    }
    const QFileInfo file(path);
    return file.exists() ? file.absoluteFilePath() : QString();
}
