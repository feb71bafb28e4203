#pragma once

// Answers the modal dialogs a test provokes: each dialog that opens is handed to the next queued
// handler, or rejected when none is left. Every dialog seen is recorded as "Class: title".

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <functional>

class DialogDriver : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;

    DialogDriver()
    {
        connect(&timer, &QTimer::timeout, this, &DialogDriver::poll);
        timer.start(10);
    }

    void then(Handler handler) { handlers.enqueue(std::move(handler)); }

    // Presses one button of the next message box.
    void answer(QMessageBox::StandardButton button)
    {
        then([button](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->button(button))
                box->button(button)->click();
            else if (auto *dialog = qobject_cast<QDialog *>(widget))
                dialog->reject();
        });
    }

    QStringList seen;
    QStringList texts;
    int pending() const { return handlers.size(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == last || !modal->isVisible())
            return;
        last = modal;
        seen << QStringLiteral("%1: %2").arg(QString::fromLatin1(modal->metaObject()->className()),
                                             modal->windowTitle());
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            texts << box->text();
        // Handle after this poll returns, so the dialog's own exec() is fully running.
        QPointer<QWidget> target = modal;
        Handler handler = handlers.isEmpty() ? Handler() : handlers.dequeue();
        QTimer::singleShot(0, this, [target, handler] {
            if (!target)
                return;
            if (handler)
                handler(target);
            else if (auto *dialog = qobject_cast<QDialog *>(target.data()))
                dialog->reject();
            else
                target->close();
        });
    }

    QTimer timer;
    QQueue<Handler> handlers;
    QPointer<QWidget> last;
};
