#include "prefsDialog.h"
#include "ui_prefsDialog.h"

#include "Settings.h"

namespace {
// The interval in whole minutes, rounded up: a few seconds (set outside the dialog) still shows
// as an interval rather than as Never.
int shownMinutes(int seconds)
{
    return (seconds + 59) / 60;
}
} // namespace

prefsDialog::prefsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::prefsDialog)
{
    ui->setupUi(this);
    ui->checkBoxMaximize->setChecked(Settings::instance()->maximizeOnStartup());
    ui->checkBox->setChecked(Settings::instance()->multiWindowMode());
    ui->spinBoxJpegQuality->setValue(Settings::instance()->jpegQuality());
    // A stored interval longer than the box's hour shows as the hour, and stays unless changed.
    ui->spinBoxAutosave->setValue(shownMinutes(Settings::instance()->autosaveSeconds()));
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
    const int minutes = ui->spinBoxAutosave->value();
    if (qMin(shownMinutes(settings->autosaveSeconds()), ui->spinBoxAutosave->maximum()) != minutes)
        settings->setAutosaveSeconds(minutes * 60);
}
