#pragma once

// Helpers shared by the application-shell tests.

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Points the settings store at a folder of the test's own under names of its own, so that the
// user's real preferences are never read or written. Call before the first Settings::instance().
inline void useTemporarySettings(const QTemporaryDir &folder, const QString &testName)
{
    QCoreApplication::setOrganizationName(QStringLiteral("CanvaroTests"));
    QCoreApplication::setApplicationName(testName);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

template <typename T, typename Pending> void pollForDialog(const std::shared_ptr<Pending> &pending)
{
    QTimer::singleShot(10, [pending] {
        if (QTest::currentTestFunction() != pending->function ||
            QTest::currentDataTag() != pending->row)
            return;
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            pending->answer(dialog);
        else
            pollForDialog<T>(pending);
    });
}

// Answers the next modal dialog of type T that appears during the running test function (and data
// row), from inside its own event loop. A dialog that never comes leaves the answer unused: it
// ends with the function, so it can never answer the dialog of another.
template <typename T, typename Answer> void answerNextDialog(Answer answer)
{
    struct Pending
    {
        Answer answer;
        QByteArray function;
        QByteArray row;
    };
    pollForDialog<T>(std::make_shared<Pending>(
        Pending{std::move(answer), QTest::currentTestFunction(), QTest::currentDataTag()}));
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
