#pragma once

#include "RecoveryStore.h"

#include <QDialog>
#include <QVector>

namespace Ui {
class RecoveryDialog;
}
class QAbstractButton;

// Lists the documents left for recovery, each with its own file's path and the time of its copy,
// all checked. Recover takes the checked ones and discards the others; Discard drops them all;
// closing the dialog decides nothing, so that they are offered again at the next start.
class RecoveryDialog : public QDialog
{
    Q_OBJECT
public:
    enum Choice
    {
        Later,
        Recover,
        Discard
    };

    explicit RecoveryDialog(const QVector<RecoveryStore::Entry> &entries,
                            QWidget *parent = nullptr);
    ~RecoveryDialog() override;

    Choice choice() const { return chosen; }
    // Whether the entry at `index` of the list given is checked.
    bool isChecked(int index) const;

private:
    void onButtonClicked(QAbstractButton *button);

    Ui::RecoveryDialog *ui;
    QAbstractButton *recoverButton;
    QAbstractButton *discardButton;
    Choice chosen = Later;
};
