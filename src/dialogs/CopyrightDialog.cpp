/*
 * Fills the notice from the year and name, and keeps it following the name until the user types in
 * it.
 */
#include "CopyrightDialog.h"
#include "ui_CopyrightDialog.h"

CopyrightDialog::CopyrightDialog(const QString &name, int year, QWidget *parent)
    : QDialog(parent), ui(new Ui::CopyrightDialog), year(year)
{
    ui->setupUi(this);
    const auto defaultText = [this] {
        // Trimming removes the space left behind the year by an empty name.
        return QStringLiteral("© %1 %2").arg(this->year).arg(ui->nameEdit->text()).trimmed();
    };
    ui->nameEdit->setText(name);
    ui->textEdit->setText(defaultText());
    // textEdited fires for typing but not for setText(), so the automatic updates below do not
    // count as the user's edits.
    connect(ui->textEdit, &QLineEdit::textEdited, this, [this] { textEdited = true; });
    connect(ui->nameEdit, &QLineEdit::textChanged, this, [this, defaultText] {
        if (!textEdited)
            ui->textEdit->setText(defaultText());
    });
}

CopyrightDialog::~CopyrightDialog()
{
    delete ui;
}

QString CopyrightDialog::name() const
{
    return ui->nameEdit->text().trimmed();
}

QString CopyrightDialog::text() const
{
    return ui->textEdit->text();
}

int CopyrightDialog::corner() const
{
    return ui->cornerCombo->currentIndex();
}

int CopyrightDialog::pixelSize() const
{
    return ui->sizeBox->value();
}

double CopyrightDialog::opacity() const
{
    return ui->opacityBox->value() / 100.0;
}
