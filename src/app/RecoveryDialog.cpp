/*
 * Shows one checkable row per recovery entry and records which button ended the dialog. Rows are
 * added in the order of the entries, so a row number doubles as an index into the caller's vector,
 * and isChecked() relies on that. The choice stays Later unless Recover or Discard is clicked.
 */
#include "RecoveryDialog.h"
#include "ui_RecoveryDialog.h"

#include "PlainText.h"

#include <QDir>
#include <QLocale>
#include <QPushButton>

RecoveryDialog::RecoveryDialog(const QVector<RecoveryStore::Entry> &entries, QWidget *parent)
    : QDialog(parent), ui(new Ui::RecoveryDialog)
{
    ui->setupUi(this);
    for (const RecoveryStore::Entry &entry : entries) {
        const QString name = entry.documentPath.isEmpty()
                                 ? tr("Untitled")
                                 : QDir::toNativeSeparators(entry.documentPath);
        auto *item = new QListWidgetItem(
            tr("%1 (changes up to %2)")
                .arg(name, QLocale().toString(entry.savedAt.toLocalTime(), QLocale::ShortFormat)),
            ui->listDocuments);
        item->setToolTip(PlainText::toolTip(name));
        // Setting the flags afresh leaves out selecting and editing: a row can only be ticked or
        // unticked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    recoverButton = ui->buttonBox->addButton(tr("&Recover"), QDialogButtonBox::AcceptRole);
    discardButton = ui->buttonBox->addButton(tr("&Discard"), QDialogButtonBox::DestructiveRole);
    static_cast<QPushButton *>(recoverButton)->setDefault(true);
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &RecoveryDialog::onButtonClicked);
}

RecoveryDialog::~RecoveryDialog()
{
    delete ui;
}

bool RecoveryDialog::isChecked(int index) const
{
    const QListWidgetItem *item = ui->listDocuments->item(index);
    return item && item->checkState() == Qt::Checked;
}

void RecoveryDialog::onButtonClicked(QAbstractButton *button)
{
    if (button == recoverButton) {
        chosen = Recover;
        accept();
    } else if (button == discardButton) {
        // Discard accepts the dialog just as Recover does, so the result of exec() cannot tell
        // them apart; callers must read choice().
        chosen = Discard;
        accept();
    }
}
