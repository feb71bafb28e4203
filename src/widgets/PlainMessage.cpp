/*
 * Runs a one-button modal message box from the stack, so the caller blocks until it closes.
 */
#include "PlainMessage.h"

void PlainMessage::show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                        const QString &text, const QString &details)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details);
    box.exec();
}
