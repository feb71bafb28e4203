/*
 * Offers nine brush pictures in a combo box and merges changes of picture, pressure, step and fade
 * into one settingsChanged(). Nothing is cached: the getters read the controls at the time of the
 * call.
 */
#include "PaintBrushAdvSettingsWidget.h"
#include "ui_PaintBrushAdvSettingsWidget.h"

PaintBrushAdvSettingsWidget::PaintBrushAdvSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::PaintBrushAdvSettingsWidget)
{
    ui->setupUi(this);

    // The picture travels as the item's user data, with icon and text left empty; index 0 holds
    // type_1.png and index 8 type_9.png. brushPixmap() depends on this role.
    for (int i = 1; i <= 9; ++i)
        ui->comboBox->addItem(QIcon(), QString(),
                              QPixmap(QStringLiteral(":/brushes/brushes/type_%1.png").arg(i)));

    // Connected only now, so that filling the picture box announces nothing.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PaintBrushAdvSettingsWidget::settingsChanged);
    connect(ui->preassureSlider, &QSlider::valueChanged, this,
            &PaintBrushAdvSettingsWidget::settingsChanged);
    connect(ui->stepSlider, &QSlider::valueChanged, this,
            &PaintBrushAdvSettingsWidget::settingsChanged);
    connect(ui->fadeCheckBox, &QCheckBox::clicked, this,
            &PaintBrushAdvSettingsWidget::settingsChanged);
}

PaintBrushAdvSettingsWidget::~PaintBrushAdvSettingsWidget()
{
    delete ui;
}

int PaintBrushAdvSettingsWidget::brushWidth() const
{
    return ui->comboBox->height();
}

QPixmap PaintBrushAdvSettingsWidget::brushPixmap() const
{
    // With no current item the data is invalid and the result is a null pixmap.
    return ui->comboBox->currentData(Qt::UserRole).value<QPixmap>();
}

int PaintBrushAdvSettingsWidget::pressure() const
{
    return ui->preassureSlider->value();
}

bool PaintBrushAdvSettingsWidget::fade() const
{
    return ui->fadeCheckBox->isChecked();
}

int PaintBrushAdvSettingsWidget::step() const
{
    return ui->stepSlider->value();
}
