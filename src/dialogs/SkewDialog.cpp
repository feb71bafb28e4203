/*
 * Previews a skew on a reduced copy of the image, redrawn when either angle changes. The spin
 * boxes hold the angles, and the caller reads them from there to skew the real image.
 */
#include "SkewDialog.h"
#include "ui_SkewDialog.h"

#include "ImageGeometry.h"

#include <QPainter>
#include <QPixmap>

SkewDialog::SkewDialog(const QImage &image, QWidget *parent)
    : QDialog(parent), ui(new Ui::SkewDialog)
{
    ui->setupUi(this);
    // Small enough that a skew of it is quick at every step of a spin box.
    const QSize pane = ui->previewLabel->minimumSize();
    // An image that already fits the pane is kept as it is, not enlarged.
    reduced = image.width() > pane.width() || image.height() > pane.height()
                  ? image.scaled(pane, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  : image;
    for (QDoubleSpinBox *box : {ui->horizontalBox, ui->verticalBox})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &SkewDialog::showPreview);
    showPreview();
}

SkewDialog::~SkewDialog()
{
    delete ui;
}

double SkewDialog::horizontalDegrees() const
{
    return ui->horizontalBox->value();
}

double SkewDialog::verticalDegrees() const
{
    return ui->verticalBox->value();
}

// Goes through the spin boxes, so their limits apply and each value that changes redraws the
// preview.
void SkewDialog::setAngles(double horizontal, double vertical)
{
    ui->horizontalBox->setValue(horizontal);
    ui->verticalBox->setValue(vertical);
}

void SkewDialog::showPreview()
{
    const QImage skewed = ImageGeometry::skewed(reduced, horizontalDegrees(), verticalDegrees());
    const QSize pane = ui->previewLabel->minimumSize();
    QPixmap picture(pane);
    // A new pixmap has undefined contents, and the centred picture may not cover it all.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Scaled again, since the skewed picture has a different size from the reduced one.
    const QImage shown = skewed.scaled(pane, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((pane.width() - shown.width()) / 2, (pane.height() - shown.height()) / 2,
                      shown);
    painter.end();
    ui->previewLabel->setPixmap(picture);
}
