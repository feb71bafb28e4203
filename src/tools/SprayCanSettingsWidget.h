#pragma once

#include <QWidget>

namespace Ui {
class SprayCanSettingsWidget;
}

// Settings panel of the spray can: disc size, pressure, dispersion and rainbow mode.
class SprayCanSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SprayCanSettingsWidget(QWidget *parent = nullptr);
    ~SprayCanSettingsWidget() override;

    // Width and height of the disc in pixels.
    int radius() const;
    int pressure() const;
    int dispersion() const;
    bool rainbow() const;

signals:
    void settingsChanged();

private:
    Ui::SprayCanSettingsWidget *ui;
};
