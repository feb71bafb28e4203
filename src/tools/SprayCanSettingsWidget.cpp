/*
 * Funnels four controls into one settingsChanged() signal that carries no value, so a listener has
 * to call the getters, which read the controls directly and cache nothing.
 */
#include "SprayCanSettingsWidget.h"
#include "ui_SprayCanSettingsWidget.h"

SprayCanSettingsWidget::SprayCanSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::SprayCanSettingsWidget)
{
    // Creates the controls, so it has to run before the connections below use their pointers.
    ui->setupUi(this);

    connect(ui->radiusSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SprayCanSettingsWidget::settingsChanged);
    connect(ui->pressureSlider, &QSlider::valueChanged, this,
            &SprayCanSettingsWidget::settingsChanged);
    connect(ui->dispersionSlider, &QSlider::valueChanged, this,
            &SprayCanSettingsWidget::settingsChanged);
    // Emitted by user clicks but not by setChecked(), unlike the valueChanged signals above.
    connect(ui->rainbowCheckBox, &QCheckBox::clicked, this,
            &SprayCanSettingsWidget::settingsChanged);
}

SprayCanSettingsWidget::~SprayCanSettingsWidget()
{
    delete ui;
}

int SprayCanSettingsWidget::radius() const
{
    return ui->radiusSpinBox->value();
}

int SprayCanSettingsWidget::pressure() const
{
    return ui->pressureSlider->value();
}

int SprayCanSettingsWidget::dispersion() const
{
    return ui->dispersionSlider->value();
}

bool SprayCanSettingsWidget::rainbow() const
{
    return ui->rainbowCheckBox->isChecked();
}
