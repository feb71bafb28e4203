#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class PaintBrushAdvSettingsWidget;
}

// Settings panel of the advanced paint brush: brush picture, pressure, step and fade.
class PaintBrushAdvSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PaintBrushAdvSettingsWidget(QWidget *parent = nullptr);
    ~PaintBrushAdvSettingsWidget() override;

    // The brush's stamp width: the height of the picture box, which is fixed at 32.
    int brushWidth() const;
    QPixmap brushPixmap() const;
    int pressure() const;
    bool fade() const;
    int step() const;

signals:
    void settingsChanged();

private:
    Ui::PaintBrushAdvSettingsWidget *ui;
};
