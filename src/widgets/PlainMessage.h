#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A message box whose text is shown as it is: messages quote file names, helpers and decoders,
// whose words could look like markup and must never be rendered (an image tag loads a file).
class PlainMessage
{
public:
    static void show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                     const QString &text, const QString &details = QString());
};
