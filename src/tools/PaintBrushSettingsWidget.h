#pragma once

#include <QWidget>

namespace Ui {
class PaintBrushSettingsWidget;
}

// Settings panel of the paint brush: tip shape, width and anti-aliasing. It only reports changes;
// the main window copies the values into the tool.
class PaintBrushSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PaintBrushSettingsWidget(QWidget *parent = nullptr);
    ~PaintBrushSettingsWidget() override;

    // The slider value, which is the pen width in pixels.
    int brushWidth() const;
    bool antialias() const;
    // Qt::RoundCap for the round tip, Qt::SquareCap for the square one.
    Qt::PenCapStyle capStyle() const;

signals:
    void settingsChanged();

private slots:
    void on_buttonRoundCap_clicked();
    void on_buttonSquareCap_clicked();

private:
    Ui::PaintBrushSettingsWidget *ui;
};
