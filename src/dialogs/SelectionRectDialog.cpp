/*
 * Edits a rectangle in four spin boxes whose limits keep it inside the image. Moving the left or
 * top edge runs keepInside(), which tightens or widens the room left for the size.
 */
#include "SelectionRectDialog.h"
#include "ui_SelectionRectDialog.h"

#include <QSpinBox>

SelectionRectDialog::SelectionRectDialog(const QSize &imageSize, const QRect &start,
                                         QWidget *parent)
    : QDialog(parent), ui(new Ui::SelectionRectDialog), image(imageSize)
{
    ui->setupUi(this);
    // Ranges come before values, because a spin box clamps what it is given to its current range.
    ui->spinX->setRange(0, imageSize.width() - 1);
    ui->spinY->setRange(0, imageSize.height() - 1);
    ui->spinWidth->setRange(1, imageSize.width());
    ui->spinHeight->setRange(1, imageSize.height());
    const QRect area = start.isEmpty() ? QRect(QPoint(0, 0), imageSize) : start;
    ui->spinX->setValue(area.x());
    ui->spinY->setValue(area.y());
    ui->spinWidth->setValue(area.width());
    ui->spinHeight->setValue(area.height());
    keepInside();
    for (QSpinBox *box : {ui->spinX, ui->spinY})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &SelectionRectDialog::keepInside);
}

SelectionRectDialog::~SelectionRectDialog()
{
    delete ui;
}

// In an image 100 wide, a left edge of 30 allows a width of 70, so 80 is cut to 70. Moving back
// left raises the limit but does not restore the 80.
void SelectionRectDialog::keepInside()
{
    // The size can reach the image's edge from where the rectangle starts, no further.
    ui->spinWidth->setMaximum(image.width() - ui->spinX->value());
    ui->spinHeight->setMaximum(image.height() - ui->spinY->value());
}

QRect SelectionRectDialog::rect() const
{
    return QRect(ui->spinX->value(), ui->spinY->value(), ui->spinWidth->value(),
                 ui->spinHeight->value());
}
