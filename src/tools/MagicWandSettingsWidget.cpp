/*
 * Turns edits of the tolerance box and the colour check box into one settingsChanged() without
 * arguments, so a listener reads both values back through the getters.
 */
#include "MagicWandSettingsWidget.h"

#include "ui_MagicWandSettingsWidget.h"

MagicWandSettingsWidget::MagicWandSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::MagicWandSettingsWidget)
{
    ui->setupUi(this);
    connect(ui->toleranceSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &MagicWandSettingsWidget::settingsChanged);
    // Unlike valueChanged above, clicked stays silent when code sets the box.
    connect(ui->colorCheckBox, &QCheckBox::clicked, this,
            &MagicWandSettingsWidget::settingsChanged);
}

MagicWandSettingsWidget::~MagicWandSettingsWidget()
{
    delete ui;
}

int MagicWandSettingsWidget::tolerance() const
{
    return ui->toleranceSpinBox->value();
}

bool MagicWandSettingsWidget::matchAll() const
{
    return ui->colorCheckBox->isChecked();
}
