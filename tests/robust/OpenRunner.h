#pragma once

// Opens files in a child process the way the editor does (MainWindow::openFile, the code path of
// Open, Recent Files and the command line) and reports what the user saw and how much memory the
// process needed at its peak. A crash or a hang costs the child, not the test.
//
// The test program calls OpenRunner::runChildIfAsked first thing in main(); the parent calls
// OpenRunner::open. Paths travel in a JSON file, so that any name survives the trip.

#include "DialogDriver.h"
#include "MainWindow.h"
#include "PaintWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/resource.h>

class OpenRunner
{
public:
    struct Seen
    {
        // "opened", "damaged", "refused", or what went wrong: "crashed", "hung", or a mix such
        // as "refused without a message".
        QString outcome;
        QStringList dialogs;  // "Class: title" of each dialog shown
        QStringList messages; // texts of the message boxes
        QString windowTitle;  // of the document opened
        QSize imageSize;
        qint64 baselineKb = 0; // peak memory with the main window up, before opening
        qint64 peakKb = 0;     // peak memory after opening
        QString childOutput;
    };

    static qint64 peakMemoryKb()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    // Opens each path in turn in one child process.
    static QVector<Seen> open(const QStringList &paths)
    {
        QTemporaryDir work;
        const QString job = work.filePath(QStringLiteral("job.json"));
        QJsonObject request{{"settings", work.filePath(QStringLiteral("settings"))},
                            {"paths", QJsonArray::fromStringList(paths)}};
        QFile file(job);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(request).toJson());
        file.close();

        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-child"), job});
        QVector<Seen> results(paths.size());
        const bool ended = child.waitForStarted() && child.waitForFinished(120000);
        const QString output = QString::fromUtf8(child.readAllStandardOutput()) +
                               QString::fromLocal8Bit(child.readAllStandardError());
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const bool crashed = child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0;
        QJsonArray reported;
        QFile answer(job + QStringLiteral(".out"));
        if (answer.open(QIODevice::ReadOnly))
            reported = QJsonDocument::fromJson(answer.readAll()).array();
        for (int i = 0; i < paths.size(); ++i) {
            Seen &seen = results[i];
            seen.childOutput = output;
            if (i >= reported.size()) {
                seen.outcome = !ended ? QStringLiteral("hung") : QStringLiteral("crashed");
                continue;
            }
            const QJsonObject one = reported.at(i).toObject();
            seen.outcome = one.value("outcome").toString();
            for (const QJsonValue &value : one.value("dialogs").toArray())
                seen.dialogs << value.toString();
            for (const QJsonValue &value : one.value("messages").toArray())
                seen.messages << value.toString();
            seen.windowTitle = one.value("title").toString();
            seen.imageSize = QSize(one.value("width").toInt(), one.value("height").toInt());
            seen.baselineKb = qint64(one.value("baselineKb").toDouble());
            seen.peakKb = qint64(one.value("peakKb").toDouble());
            if (crashed && i == reported.size() - 1 && reported.size() < paths.size())
                seen.outcome += QStringLiteral(", then crashed");
        }
        if (crashed && reported.size() == paths.size())
            results.last().outcome = QStringLiteral("crashed after the last file");
        return results;
    }

    // In the child: runs the job named on the command line and returns the exit code; returns -1
    // in the test process itself.
    static int runChildIfAsked(int argc, char **argv)
    {
        if (argc < 3 || qstrcmp(argv[1], "--open-child") != 0)
            return -1;
        const QString job = QString::fromLocal8Bit(argv[2]);
        QFile file(job);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QJsonObject request = QJsonDocument::fromJson(file.readAll()).object();

        // The child's own store: the user's settings and recent files stay untouched.
        QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
        QCoreApplication::setApplicationName(QStringLiteral("OpenRunner"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           request.value("settings").toString());

        MainWindow window;
        window.show();
        QApplication::processEvents();
        auto *area = window.findChild<QMdiArea *>(QStringLiteral("mdiArea"));
        const qint64 baseline = peakMemoryKb();

        QJsonArray results;
        QFile out(job + QStringLiteral(".out"));
        for (const QJsonValue &value : request.value("paths").toArray()) {
            QJsonObject one;
            {
                DialogDriver driver; // closes every message box, noting what it said
                const bool opened = window.openFile(value.toString());
                QApplication::processEvents();
                one.insert("dialogs", QJsonArray::fromStringList(driver.seen));
                one.insert("messages", QJsonArray::fromStringList(driver.texts));
                one.insert("outcome", outcomeOf(opened, driver.seen));
            }
            if (QMdiSubWindow *sub = area->currentSubWindow()) {
                one.insert("title", sub->windowTitle());
                if (PaintWidget *canvas = window.activeCanvas()) {
                    one.insert("width", canvas->image().width());
                    one.insert("height", canvas->image().height());
                }
            }
            one.insert("baselineKb", double(baseline));
            one.insert("peakKb", double(peakMemoryKb()));
            results.append(one);
            window.closeAllDocuments();
            QApplication::processEvents();
            // Written after every file, so that a crash on the next still leaves these.
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                out.write(QJsonDocument(results).toJson());
                out.close();
            }
        }
        return 0;
    }

private:
    static QString outcomeOf(bool opened, const QStringList &dialogs)
    {
        const bool error = dialogs == QStringList{QStringLiteral("QMessageBox: Error")};
        const bool warning = dialogs == QStringList{QStringLiteral("QMessageBox: Warning")};
        if (opened && dialogs.isEmpty())
            return QStringLiteral("opened");
        if (opened && warning)
            return QStringLiteral("damaged");
        if (!opened && error)
            return QStringLiteral("refused");
        return QStringLiteral("%1 with the dialogs [%2]")
            .arg(opened ? QStringLiteral("opened") : QStringLiteral("refused"),
                 dialogs.join(QStringLiteral(", ")));
    }
};
