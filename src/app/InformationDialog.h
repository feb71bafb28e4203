#pragma once

#include <QDialog>
#include <QList>

class QAction;

namespace Ui {
class InformationDialog;
}

// ? > Information: the keyboard shortcuts, taken from the actions themselves so that the list is
// never out of date; a line on each tool; the formats this machine reads and writes; where the
// settings and recent files are kept; and the versions of the program and its libraries.
class InformationDialog : public QDialog
{
    Q_OBJECT
public:
    InformationDialog(const QList<QAction *> &actions, QWidget *parent = nullptr);
    ~InformationDialog() override;

    // The whole text, as HTML.
    static QString text(const QList<QAction *> &actions);

private:
    Ui::InformationDialog *ui;
};
