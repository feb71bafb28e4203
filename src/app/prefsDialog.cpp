#include "prefsDialog.h"
#include "ui_prefsDialog.h"

#include "Settings.h"

prefsDialog::prefsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::prefsDialog)
{
    ui->setupUi(this);
    ui->checkBoxMaximize->setChecked(Settings::instance()->maximizeOnStartup());
    ui->checkBox->setChecked(Settings::instance()->multiWindowMode());
    ui->spinBoxJpegQuality->setValue(Settings::instance()->jpegQuality());
}

prefsDialog::~prefsDialog()
{
    delete ui;
}

void prefsDialog::on_buttonBox_accepted()
{
    Settings *settings = Settings::instance();
    if (settings->maximizeOnStartup() != ui->checkBoxMaximize->isChecked())
        settings->setMaximizeOnStartup(ui->checkBoxMaximize->isChecked());
    // The main window follows this at once: tabs or free sub-windows.
    if (settings->multiWindowMode() != ui->checkBox->isChecked())
        settings->setMultiWindowMode(ui->checkBox->isChecked());
    if (settings->jpegQuality() != ui->spinBoxJpegQuality->value())
        settings->setJpegQuality(ui->spinBoxJpegQuality->value());
}
