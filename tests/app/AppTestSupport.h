#pragma once

// Helpers shared by the application-shell tests.

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Points the settings store at a folder of the test's own under names of its own, so that the
// user's real preferences are never read or written. Call before the first Settings::instance().
inline void useTemporarySettings(const QTemporaryDir &folder, const QString &testName)
{
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(testName);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

// Answers the next modal dialog of type T that appears, from inside its own event loop.
template <typename T, typename Answer> void answerNextDialog(Answer answer, int attempts = 200)
{
    QTimer::singleShot(10, [answer, attempts] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            answer(dialog);
        else if (attempts > 0)
            answerNextDialog<T>(answer, attempts - 1);
    });
}

// Closes the next message box, reporting its title and text.
struct MessageBoxSeen
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

inline void closeNextMessageBox(MessageBoxSeen *seen)
{
    answerNextDialog<QMessageBox>([seen](QMessageBox *box) {
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        box->accept();
    });
}
