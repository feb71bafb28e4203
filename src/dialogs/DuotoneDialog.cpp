/*
 * Feeds two colour buttons into the base's live preview; a change of either asks work() for a new
 * function.
 */
#include "DuotoneDialog.h"

#include "ui_DuotoneDialog.h"

#include "Adjustments.h"
DuotoneDialog::DuotoneDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::DuotoneDialog>())
{
    ui->setupUi(this);
    ui->buttonDark->setAlphaShown(false);
    ui->buttonLight->setAlphaShown(false);
    ui->buttonDark->setColour(QColor(58, 31, 4));
    ui->buttonLight->setColour(QColor(255, 242, 208));
    // Connected after the starting colours are set, so those do not each ask for a preview; the
    // one call below does.
    connect(ui->buttonDark, &ColourButton::colourChanged, this, &DuotoneDialog::updatePreview);
    connect(ui->buttonLight, &ColourButton::colourChanged, this, &DuotoneDialog::updatePreview);
    // The colours are the setting here, so the preview shows them from the start.
    updatePreview();
}

DuotoneDialog::~DuotoneDialog() = default;

AdjustDialog::Work DuotoneDialog::work() const
{
    const QColor dark = ui->buttonDark->colour();
    const QColor light = ui->buttonLight->colour();
    // Captures copies of the two colours, so the function does not depend on the buttons.
    return [=](const QImage &image, OperationProgress *progress) {
        return Adjustments::duotone(image, dark, light, progress);
    };
}
