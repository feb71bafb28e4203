/*
 * Presents the stamp's controls as plain getters and reports each user change through a single
 * settingsChanged() without arguments, so a listener reads back whatever it needs. The fixed check
 * box has a second job: it also switches the step slider on and off.
 */
#include "StampSettingsWidget.h"
#include "ui_StampSettingsWidget.h"

StampSettingsWidget::StampSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::StampSettingsWidget)
{
    ui->setupUi(this);
    connect(ui->radiusSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &StampSettingsWidget::settingsChanged);
    connect(ui->pressureSlider, &QSlider::valueChanged, this,
            &StampSettingsWidget::settingsChanged);
    connect(ui->stepSlider, &QSlider::valueChanged, this, &StampSettingsWidget::settingsChanged);
    // The tool takes the new mode first; the step slider follows it.
    connect(ui->fixedCheckBox, &QCheckBox::clicked, this, &StampSettingsWidget::settingsChanged);
    // Qt calls directly connected slots in the order of connection, so this has to stay after the
    // connection above.
    connect(ui->fixedCheckBox, &QCheckBox::clicked, this, &StampSettingsWidget::onFixedChanged);
    connect(ui->preciseCheckBox, &QCheckBox::clicked, this, &StampSettingsWidget::settingsChanged);
    connect(ui->diffuseCheckBox, &QCheckBox::clicked, this, &StampSettingsWidget::settingsChanged);
}

StampSettingsWidget::~StampSettingsWidget()
{
    // Frees only the struct of pointers; the controls are children of this widget and go with it.
    delete ui;
}

int StampSettingsWidget::radius() const
{
    return ui->radiusSpinBox->value();
}

int StampSettingsWidget::pressure() const
{
    return ui->pressureSlider->value();
}

int StampSettingsWidget::step() const
{
    return ui->stepSlider->value();
}

bool StampSettingsWidget::fixed() const
{
    return ui->fixedCheckBox->isChecked();
}

bool StampSettingsWidget::precise() const
{
    return ui->preciseCheckBox->isChecked();
}

bool StampSettingsWidget::diffuse() const
{
    return ui->diffuseCheckBox->isChecked();
}

// The step only means something in fixed mode.
void StampSettingsWidget::onFixedChanged()
{
    // Disabling keeps the slider's value, so step() still returns it and no valueChanged follows.
    ui->stepSlider->setEnabled(ui->fixedCheckBox->isChecked());
}
