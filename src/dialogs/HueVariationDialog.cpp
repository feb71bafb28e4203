/*
 * Holds one angle, in the slider, and offers thumbnails as a quick way to set it. A click on a
 * thumbnail moves the slider, and each change of the slider marks the button with its angle.
 * work() takes the angle from the slider and applies the same hue adjustment that made the
 * thumbnails.
 */
#include "HueVariationDialog.h"

#include "Adjustments.h"
#include "PaintWidget.h"
#include "ui_HueVariationDialog.h"

#include <QToolButton>

namespace {
constexpr int thumbnailSide = 56;

// A small copy of the image, cheap to turn a dozen times.
QImage thumbnailOf(const QImage &image)
{
    // The constructor tests for a null result and then gives the buttons text alone.
    if (image.isNull())
        return image;
    const QSize box(thumbnailSide, thumbnailSide);
    // A fast reduction first: smoothing all of a large photo would take longer than the rest.
    QImage small = image;
    // The limit is 224 pixels a side: 4000 x 3000 first becomes 224 x 168 and then 56 x 42, while
    // a smaller image is smoothed directly.
    if (image.width() > 4 * thumbnailSide || image.height() > 4 * thumbnailSide)
        small = image.scaled(box * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
    return small.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

HueVariationDialog::HueVariationDialog(PaintWidget *canvas, QWidget *parent)
    : AdjustDialog(canvas, parent), ui(std::make_unique<Ui::HueVariationDialog>())
{
    ui->setupUi(this);
    link(ui->sliderAngle, ui->spinAngle);
    const QChar degrees(0x00b0);
    ui->spinAngle->setSuffix(degrees);
    const QImage small = canvas ? thumbnailOf(canvas->image()) : QImage();
    for (int angle : thumbnailAngles()) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("thumbnail%1").arg(angle));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIconSize(QSize(thumbnailSide, thumbnailSide));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setText(QString::number(angle) + degrees);
        button->setToolTip(tr("Turn the hue by %1 degrees").arg(angle));
        if (!small.isNull()) {
            const QImage turned = Adjustments::hueSaturation(small, angle, 0, 0, nullptr);
            button->setIcon(QIcon(QPixmap::fromImage(turned)));
        }
        connect(button, &QToolButton::clicked, this,
                [this, angle] { ui->sliderAngle->setValue(angle); });
        ui->thumbnailLayout->addWidget(button);
        thumbnails.append(button);
    }
    connect(ui->sliderAngle, &QSlider::valueChanged, this, &HueVariationDialog::markThumbnail);
    // The signal reports changes only, so the starting angle is marked by a direct call.
    markThumbnail(ui->sliderAngle->value());
}

HueVariationDialog::~HueVariationDialog() = default;

QVector<int> HueVariationDialog::thumbnailAngles()
{
    return {-150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150, 180};
}

void HueVariationDialog::markThumbnail(int angle)
{
    // The buttons were added in the order of this list, so one index serves both. Only an exact
    // match is marked: 45 leaves the whole row unmarked.
    const QVector<int> angles = thumbnailAngles();
    for (int i = 0; i < thumbnails.size(); ++i)
        thumbnails[i]->setChecked(angles[i] == angle);
}

AdjustDialog::Work HueVariationDialog::work() const
{
    const int angle = ui->sliderAngle->value();
    return [angle](const QImage &image, OperationProgress *progress) {
        return Adjustments::hueSaturation(image, angle, 0, 0, progress);
    };
}
