#pragma once

// Shared by the scanning tests: a private SANE set-up whose only devices are those of SANE's
// "test" backend, a fresh folder that is the editor's working folder, control over which
// ScanImage.exe the PATH finds, and a watcher that answers the dialogs a scanning run opens.
//
// The editor runs the helper in a private folder of each run's own, so a stand-in helper that
// wants to leave traces for the test writes them to absolute paths (workFile()).

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QtTest>

#include <functional>

class ScanSandbox
{
public:
    // testConf, when given, becomes the test backend's test.conf (options such as mode or depth).
    explicit ScanSandbox(const QByteArray &testConf = QByteArray())
        : oldPath(qgetenv("PATH")), oldSaneDir(qgetenv("SANE_CONFIG_DIR")),
          oldWorkDir(QDir::currentPath())
    {
        writeFile(config.filePath("dll.conf"), "test\n");
        if (!testConf.isEmpty())
            writeFile(config.filePath("test.conf"), testConf);
        qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
        useBuiltHelper();
        QDir::setCurrent(work.path());
    }

    ~ScanSandbox()
    {
        QDir::setCurrent(oldWorkDir);
        qputenv("PATH", oldPath);
        if (oldSaneDir.isNull())
            qunsetenv("SANE_CONFIG_DIR");
        else
            qputenv("SANE_CONFIG_DIR", oldSaneDir);
    }

    // The project's helper, found through the build folder on the PATH as the run script does.
    void useBuiltHelper() { setPathFirst(CANVARO_BINARY_DIR); }

    // A stand-in helper, a shell script, for outputs and failures SANE cannot be made to give.
    void useFakeHelper(const QByteArray &script)
    {
        const QString path = fakeBin.filePath("ScanImage.exe");
        writeFile(path, "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setPathFirst(fakeBin.path());
    }

    // No ScanImage.exe anywhere on the PATH.
    void hideHelper() { qputenv("PATH", emptyBin.path().toLocal8Bit()); }

    void setDevices(const QByteArray &dllConf) { writeFile(config.filePath("dll.conf"), dllConf); }

    QString workFile(const QString &name) const { return work.filePath(name); }

    static void writeFile(const QString &path, const QByteArray &contents)
    {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write(contents);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void setPathFirst(const QString &dir) { qputenv("PATH", dir.toLocal8Bit() + ":" + oldPath); }

    QByteArray oldPath;
    QByteArray oldSaneDir;
    QString oldWorkDir;
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir fakeBin;
    QTemporaryDir emptyBin;
};

// A word for a stand-in helper's script that the shell takes as it is.
inline QByteArray shellQuoted(const QString &text)
{
    return "'" + text.toLocal8Bit().replace("'", "'\\''") + "'";
}

// Answers message boxes and error-message dialogs as they appear, keeping their texts, and hands
// any other dialog to a callback.
class DialogWatcher
{
public:
    std::function<void(QWidget *)> onOtherDialog;
    QStringList messageBoxes;               // "title|text"
    QVector<Qt::TextFormat> messageFormats; // one per message box
    QStringList messageDetails;             // one per message box, "Show Details"
    QStringList errorMessages;

    DialogWatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
        timer.start();
    }

private:
    void answer()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || !widget->isModal())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                messageBoxes << box->windowTitle() + "|" + box->text();
                messageFormats << box->textFormat();
                messageDetails << box->detailedText();
                box->done(QMessageBox::Ok);
            } else if (auto *error = qobject_cast<QErrorMessage *>(widget)) {
                const QTextEdit *text = error->findChild<QTextEdit *>();
                errorMessages << (text ? text->toPlainText() : QString());
                error->reject();
            } else if (auto *dialog = qobject_cast<QDialog *>(widget)) {
                if (onOtherDialog)
                    onOtherDialog(dialog);
                else
                    dialog->reject();
            }
        }
    }

    QTimer timer;
};
