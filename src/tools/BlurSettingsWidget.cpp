/*
 * Passes edits of the radius spin box and the pressure slider on as one settingsChanged() signal,
 * which carries no values, so a listener reads radius() and pressure() back from the controls.
 */
#include "BlurSettingsWidget.h"
#include "ui_BlurSettingsWidget.h"

BlurSettingsWidget::BlurSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::BlurSettingsWidget)
{
    ui->setupUi(this);
    connect(ui->radiusSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &BlurSettingsWidget::settingsChanged);
    connect(ui->pressureSlider, &QSlider::valueChanged, this, &BlurSettingsWidget::settingsChanged);
}

BlurSettingsWidget::~BlurSettingsWidget()
{
    delete ui;
}

int BlurSettingsWidget::radius() const
{
    return ui->radiusSpinBox->value();
}

int BlurSettingsWidget::pressure() const
{
    return ui->pressureSlider->value();
}
