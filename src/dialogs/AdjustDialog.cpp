/*
 * Drives the live preview for the adjustment dialogs. link() ties a slider to its box and to
 * updatePreview(), which asks the subclass's work() for a function of the present settings and
 * hands it to the LivePreview together with a reusable buffer.
 */
#include "AdjustDialog.h"

#include "LivePreview.h"
#include "PixelMapper.h"

#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>

AdjustDialog::AdjustDialog(PaintWidget *canvas, QWidget *parent)
    : QDialog(parent), document(canvas), preview(new LivePreview(canvas, this)),
      previewBuffer(std::make_shared<QImage>())
{
}

AdjustDialog::~AdjustDialog() = default;

void AdjustDialog::done(int result)
{
    // accept() and reject() both end in done(), so this one place covers OK and Cancel.
    preview->clear();
    QDialog::done(result);
}

void AdjustDialog::updatePreview()
{
    // work() runs now, while the settings are current; the shared pointer keeps the buffer alive
    // as long as the function.
    preview->show([adjust = work(), buffer = previewBuffer](const QImage &pixels) {
        // Every repaint maps pixels of the same size again, into the memory of the last.
        const PixelMapper::Recycling recycling(buffer.get());
        return adjust(pixels, nullptr);
    });
}

void AdjustDialog::link(QSlider *slider, QSpinBox *box)
{
    // The range goes first, or the box would clamp the value to its old range.
    box->setRange(slider->minimum(), slider->maximum());
    box->setValue(slider->value());
    connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
    connect(box, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    connect(slider, &QSlider::valueChanged, this, &AdjustDialog::updatePreview);
}

void AdjustDialog::link(QSlider *slider, QDoubleSpinBox *box)
{
    box->setRange(slider->minimum() / 100.0, slider->maximum() / 100.0);
    box->setValue(slider->value() / 100.0);
    connect(slider, &QSlider::valueChanged, box,
            [box](int value) { box->setValue(value / 100.0); });
    // Rounding matters: 1.15 * 100 comes out just below 115 and would be cut to 114.
    connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), slider,
            [slider](double value) { slider->setValue(qRound(value * 100)); });
    connect(slider, &QSlider::valueChanged, this, &AdjustDialog::updatePreview);
}
