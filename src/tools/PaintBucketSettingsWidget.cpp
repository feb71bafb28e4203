/*
 * Announces each change of the tolerance box through settingsChanged(), which carries no value;
 * the listener fetches it with tolerance().
 */
#include "PaintBucketSettingsWidget.h"

#include "ui_PaintBucketSettingsWidget.h"

PaintBucketSettingsWidget::PaintBucketSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::PaintBucketSettingsWidget)
{
    ui->setupUi(this);
    connect(ui->toleranceSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &PaintBucketSettingsWidget::settingsChanged);
}

PaintBucketSettingsWidget::~PaintBucketSettingsWidget()
{
    // Frees the pointer holder; the controls themselves are children that QWidget deletes.
    delete ui;
}

int PaintBucketSettingsWidget::tolerance() const
{
    return ui->toleranceSpinBox->value();
}
