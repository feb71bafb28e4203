#include "PaintBrushSettingsWidget.h"
#include "ui_PaintBrushSettingsWidget.h"

PaintBrushSettingsWidget::PaintBrushSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::PaintBrushSettingsWidget)
{
    ui->setupUi(this);

    // Made after setupUi, so the tip buttons have settled their states before the change is told.
    connect(ui->buttonRoundCap, &QToolButton::clicked, this,
            &PaintBrushSettingsWidget::settingsChanged);
    connect(ui->buttonSquareCap, &QToolButton::clicked, this,
            &PaintBrushSettingsWidget::settingsChanged);
    connect(ui->sliderRadius, &QSlider::valueChanged, this, [this](int value) {
        ui->labelRadiusValue->setText(QString::number(value));
        emit settingsChanged();
    });
    connect(ui->cbAntialias, &QCheckBox::clicked, this, &PaintBrushSettingsWidget::settingsChanged);

    ui->labelRadiusValue->setText(QString::number(ui->sliderRadius->value()));
}

PaintBrushSettingsWidget::~PaintBrushSettingsWidget()
{
    delete ui;
}

int PaintBrushSettingsWidget::brushWidth() const
{
    return ui->sliderRadius->value();
}

bool PaintBrushSettingsWidget::antialias() const
{
    return ui->cbAntialias->isChecked();
}

Qt::PenCapStyle PaintBrushSettingsWidget::capStyle() const
{
    return ui->buttonRoundCap->isChecked() ? Qt::RoundCap : Qt::SquareCap;
}

// The two tip buttons behave as a pair in which a click always selects, never deselects.
void PaintBrushSettingsWidget::on_buttonRoundCap_clicked()
{
    ui->buttonRoundCap->setChecked(true);
    ui->buttonSquareCap->setChecked(false);
}

void PaintBrushSettingsWidget::on_buttonSquareCap_clicked()
{
    ui->buttonRoundCap->setChecked(false);
    ui->buttonSquareCap->setChecked(true);
}
