/*
 * Shows the one option row that fits the chosen format, filled from the settings. Only accept()
 * writes a value back, so cancelling leaves the settings as they were.
 */
#include "FormatOptionsDialog.h"
#include "ui_FormatOptionsDialog.h"

#include "Settings.h"

namespace {
// The index is the combo box's row, both when reading and when storing, so the order must match
// the entries in the form.
const char *const tiffMethods[] = {"none", "lzw", "deflate"};
}

FormatOptionsDialog::FormatOptionsDialog(SaveFileNames::Options options, const QString &formatName,
                                         const QString &suffix, QWidget *parent)
    : QDialog(parent), ui(new Ui::FormatOptionsDialog), shown(options),
      format(suffix.toLower().toLatin1())
{
    ui->setupUi(this);
    setWindowTitle(tr("%1 Options").arg(formatName));
    const Settings *settings = Settings::instance();
    // Hides the label along with its field, or it would stay behind alone.
    const auto showRow = [this](QWidget *field, bool visible) {
        field->setVisible(visible);
        if (QWidget *label = ui->formLayout->labelForField(field))
            label->setVisible(visible);
    };
    showRow(ui->qualityBox, options == SaveFileNames::Quality);
    showRow(ui->levelBox, options == SaveFileNames::PngCompression);
    showRow(ui->compressionCombo, options == SaveFileNames::TiffCompression);
    if (options == SaveFileNames::Quality)
        ui->qualityBox->setValue(settings->formatQuality(format));
    ui->levelBox->setValue(settings->pngCompression());
    // A stored method that is not in the table leaves the combo box at the form's own choice.
    for (int i = 0; i < 3; ++i)
        if (settings->tiffCompression() == QLatin1String(tiffMethods[i]))
            ui->compressionCombo->setCurrentIndex(i);
    adjustSize();
}

FormatOptionsDialog::~FormatOptionsDialog()
{
    delete ui;
}

bool FormatOptionsDialog::asks(SaveFileNames::Options options)
{
    return options != SaveFileNames::NoOptions;
}

void FormatOptionsDialog::accept()
{
    Settings *settings = Settings::instance();
    if (shown == SaveFileNames::Quality)
        settings->setFormatQuality(format, ui->qualityBox->value());
    else if (shown == SaveFileNames::PngCompression)
        settings->setPngCompression(ui->levelBox->value());
    else if (shown == SaveFileNames::TiffCompression)
        settings->setTiffCompression(
            QString::fromLatin1(tiffMethods[qBound(0, ui->compressionCombo->currentIndex(), 2)]));
    QDialog::accept();
}
