#include "ApplicationInfo.h"
#include "AutoSaver.h"
#include "CommandLine.h"
#include "DocumentArea.h"
#include "LocalPath.h"
#include "MainWindow.h"
#include "RecoveryOffer.h"
#include "Settings.h"
#include "TerminationWatcher.h"
#include "Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {
QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << LocalPath::decode(argv[i]);
    return arguments;
}
} // namespace

int main(int argc, char **argv)
{
    // Scale the interface on high-density screens, and draw icons from their larger pictures there.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // --help and --version answer in a terminal without a display too, and a batch runs there.
    const QStringList arguments = argumentList(argc, argv);
    const bool textOnly =
        CommandLine::asksForTextOnly(arguments) || CommandLine::asksForBatch(arguments);
    std::unique_ptr<QCoreApplication> app(textOnly ? new QCoreApplication(argc, argv)
                                                   : new QApplication(argc, argv));
    Translations::install();
    ApplicationInfo::apply();

    QCommandLineParser parser;
    CommandLine::addOptions(parser);
    // Parsed from the bytes given, so that a file name that is not UTF-8 still names its file.
    parser.process(argumentList(argc, argv));
    if (parser.isSet(QStringLiteral("batch")))
        return CommandLine::runBatch(parser);
    if (parser.isSet(QStringLiteral("list-operations")))
        return CommandLine::listOperations();

    // Installed before the window exists: a logout during start-up is still heard once the event
    // loop runs.
    TerminationWatcher termination;
    MainWindow window;
    window.show();
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &window, [&window] {
        // A logout or shutdown waits for no answer: the changes are kept for recovery instead of
        // asked about, and the program ends.
        window.autoSaver()->preserve();
        QCoreApplication::exit(0);
        // Should a dialog opened after this hold the program up, it ends anyway; nothing is lost.
        QTimer::singleShot(5000, [] { std::_Exit(0); });
    });

    // Opened once the event loop runs, so that a message about a file that cannot be opened has
    // the window under it, and closing the window from that message still ends the program.
    QStringList images = CommandLine::imagePaths(parser.positionalArguments());
    // Files named on the command line are what the user wants now; without any, the documents of
    // the last quit come back if the preferences ask for it.
    if (images.isEmpty() && Settings::instance()->reopenDocuments())
        images = Settings::instance()->openDocuments();
    QTimer::singleShot(0, &window, [&window, images] {
        // What an editor that did not end normally left behind comes first.
        (new RecoveryOffer(window.autoSaver(), window.documents(), window.jobs(), &window))->run();
        window.documents()->openFiles(images);
    });
    return app->exec();
}
