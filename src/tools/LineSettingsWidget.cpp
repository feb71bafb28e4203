/*
 * Gathers the line options from the form's controls and announces each user change through a
 * single settingsChanged() without values. The getters read the controls directly, so no copy of
 * the settings exists here. The two arrow boxes act as one three-way choice, which arrowStyle()
 * turns into a number.
 */
#include "LineSettingsWidget.h"
#include "ui_LineSettingsWidget.h"

#include <QPixmap>

LineSettingsWidget::LineSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::LineSettingsWidget)
{
    ui->setupUi(this);

    for (int i = 1; i <= 6; ++i)
        ui->styleComboBox->addItem(QIcon(), QString(),
                                   QPixmap(QStringLiteral(":/lines/lines/type_%1.png").arg(i)));

    // Connected only now, so that filling the style box announces nothing.
    connect(ui->styleComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LineSettingsWidget::settingsChanged);
    connect(ui->widthSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &LineSettingsWidget::settingsChanged);
    connect(ui->opacitySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &LineSettingsWidget::settingsChanged);
    connect(ui->antialiasCheckBox, &QCheckBox::clicked, this, &LineSettingsWidget::settingsChanged);
    // setupUi() has already connected the on_..._clicked slots by name, and slots run in
    // connection order, so the other arrow box is cleared before listeners hear of the change.
    connect(ui->arrowCheckBox, &QCheckBox::clicked, this, &LineSettingsWidget::settingsChanged);
    connect(ui->arrowCheckBox2, &QCheckBox::clicked, this, &LineSettingsWidget::settingsChanged);
}

LineSettingsWidget::~LineSettingsWidget()
{
    delete ui;
}

int LineSettingsWidget::lineWidth() const
{
    return ui->widthSpinBox->value();
}

int LineSettingsWidget::lineOpacity() const
{
    return ui->opacitySpinBox->value();
}

bool LineSettingsWidget::antialias() const
{
    return ui->antialiasCheckBox->isChecked();
}

int LineSettingsWidget::lineStyle() const
{
    // Zero-based: the picture type_1 is index 0, type_6 is index 5.
    return ui->styleComboBox->currentIndex();
}

int LineSettingsWidget::arrowStyle() const
{
    if (ui->arrowCheckBox2->isChecked())
        return 2;
    if (ui->arrowCheckBox->isChecked())
        return 1;
    return 0;
}

// The two arrow options exclude each other.
void LineSettingsWidget::on_arrowCheckBox_clicked(bool)
{
    // setChecked() does not emit clicked(), so clearing the other box triggers neither its slot
    // nor a second settingsChanged().
    ui->arrowCheckBox2->setChecked(false);
}

void LineSettingsWidget::on_arrowCheckBox2_clicked(bool)
{
    ui->arrowCheckBox->setChecked(false);
}
